#pragma once

#include "data/net/FrameAssembler.h"
#include "platform/net/TcpConnection.h"
#include "toolkit/base/JsonValue.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

namespace bingo::server::test {

// A game client over the project's own transport: frames, string payloads, gzip. Received messages are
// kept in arrival order until a test takes them.
class TestClient {
public:
    struct Received {
        int id = 0;
        std::string text;
        bool gzipped = false;
        std::optional<JsonObject> body;
    };

    explicit TestClient(std::uint16_t port);
    ~TestClient();

    void Send(int id, const std::string& text);
    void Send(int id, const JsonObject& body);
    // The first kept message with the id, waiting for it; fails the test when none comes.
    Received Take(int id);
    // Sends and takes the reply.
    Received Ask(int id, const JsonObject& body);
    Received Ask(int id, const std::string& text);
    // True when a message with the id has arrived and not been taken. Call after a round trip, so that
    // everything sent before it has arrived.
    [[nodiscard]] bool Holds(int id);
    // A round trip on a message that is always answered, so that every earlier message has arrived.
    void RoundTrip();
    void Close();
    [[nodiscard]] bool ClosedByServer();

private:
    void OnBytes(std::span<const std::uint8_t> bytes);

    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<Received> received_;
    bool connected_ = false;
    bool closed_ = false;
    FrameAssembler assembler_;
    plat::net::TcpConnection connection_;
};

} // namespace bingo::server::test
