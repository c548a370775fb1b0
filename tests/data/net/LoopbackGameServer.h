#pragma once

#include "data/net/FrameAssembler.h"
#include "platform/net/TcpCallbacks.h"
#include "platform/net/TcpListener.h"
#include "platform/net/TcpPeer.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bingo::test {

// An in-process game server on loopback speaking the client's frames and string payloads: it answers every
// heartbeat (unless told to go silent), answers requests with scripted replies, pushes on demand, sends raw
// bytes and drops its latest connection. Thread-safe.
class LoopbackGameServer {
public:
    // Far above any loopback round trip; reached only when the awaited message never comes.
    static constexpr std::chrono::seconds kWaitLimit{30};

    struct Message {
        int id = 0;
        std::uint8_t flag = 0;
        std::string text;
    };

    // Listens on a free port of the numeric address; throws std::system_error when it cannot be bound.
    explicit LoopbackGameServer(const std::string& address = "127.0.0.1");

    [[nodiscard]] std::uint16_t Port() const { return port_; }

    // Every request with the id is answered with these texts, each as a message with the same id.
    void ReplyTo(int id, std::vector<std::string> texts);
    // Every new connection gets this message at once.
    void GreetWith(int id, std::string text);
    void AnswerHeartbeats(bool answer);

    // To the latest connection.
    void Push(int id, std::string_view text);
    void SendRaw(std::span<const std::uint8_t> bytes);
    void Drop();

    [[nodiscard]] bool WaitForMessages(int id, std::size_t count);
    [[nodiscard]] bool WaitForConnections(std::size_t count);
    [[nodiscard]] std::vector<Message> MessagesOf(int id) const;

    // The frame of a string message, as either side sends it.
    [[nodiscard]] static std::vector<std::uint8_t> Frame(int id, std::string_view text);
    [[nodiscard]] static std::vector<std::uint8_t> FrameOfPayload(int id, std::vector<std::uint8_t> payload);

private:
    [[nodiscard]] plat::net::TcpCallbacks OnAccept(const std::shared_ptr<plat::net::TcpPeer>& peer);
    void OnBytes(plat::net::TcpPeer& peer, FrameAssembler& assembler, std::span<const std::uint8_t> bytes);
    void Answer(plat::net::TcpPeer& peer, const Message& message);
    [[nodiscard]] std::shared_ptr<plat::net::TcpPeer> Latest() const;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<int, std::vector<std::string>> replies_;
    std::optional<std::pair<int, std::string>> greeting_;
    bool answerHeartbeats_ = true;
    std::vector<Message> received_;
    std::size_t connections_ = 0;
    std::weak_ptr<plat::net::TcpPeer> latest_;
    // Declared last: closed and joined before what its callbacks use goes.
    plat::net::TcpListener listener_;
    std::uint16_t port_ = 0;
};

} // namespace bingo::test
