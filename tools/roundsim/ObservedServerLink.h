#pragma once

#include "data/net/FrameAssembler.h"
#include "data/net/ServerLink.h"
#include "tools/roundsim/SentMessageLog.h"

#include <memory>
#include <mutex>

namespace bingo::tools {

// A server link that forwards everything to the game's own TCP link and writes down each string message
// the client writes into a log.
class ObservedServerLink final : public ServerLink {
public:
    // The network's link maker for links that log into log.
    [[nodiscard]] static Maker MakerFor(std::shared_ptr<SentMessageLog> log);

    ObservedServerLink(std::unique_ptr<ServerLink> link, std::shared_ptr<SentMessageLog> log);

    void Connect(const std::string& host, std::uint16_t port, const plat::net::TcpOptions& options) override;
    [[nodiscard]] bool Write(std::span<const std::uint8_t> bytes) override;
    void Close() override;
    [[nodiscard]] bool IsConnected() const override;

private:
    std::unique_ptr<ServerLink> link_;
    std::shared_ptr<SentMessageLog> log_;
    std::mutex assemblerMutex_;
    FrameAssembler assembler_;
};

} // namespace bingo::tools
