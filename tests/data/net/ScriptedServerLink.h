#pragma once

#include "data/net/ServerLink.h"
#include "platform/net/TcpCallbacks.h"
#include "platform/net/TcpOptions.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace bingo::test {

// A link without traffic: a connect to kRefusingHost is refused at once, one to kNamelessHost finds no
// address, one to any other host never completes by itself (as toward a host that never answers). Closing a
// pending connect fails it, as a closed TcpConnection does.
class ScriptedServerLink final : public ServerLink {
public:
    static constexpr std::string_view kRefusingHost = "refusing.test";
    static constexpr std::string_view kNamelessHost = "nameless.test";

    explicit ScriptedServerLink(plat::net::TcpCallbacks callbacks);
    ~ScriptedServerLink() override;

    [[nodiscard]] static std::unique_ptr<ServerLink> Make(plat::net::TcpCallbacks callbacks);
    // Links made and not yet destroyed.
    [[nodiscard]] static int LiveLinks() { return live_.load(); }

    void Connect(const std::string& host, std::uint16_t port, const plat::net::TcpOptions& options) override;
    [[nodiscard]] bool Write(std::span<const std::uint8_t> bytes) override;
    void Close() override;
    [[nodiscard]] bool IsConnected() const override { return false; }

private:
    static inline std::atomic<int> live_{0};

    plat::net::TcpCallbacks callbacks_;
    bool connecting_ = false;
};

} // namespace bingo::test
