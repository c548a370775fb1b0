/*
 * Checks that bytes written to one peer from two threads reach the client in the order of the
 * Write calls. The client's "go" triggers fifty writes inside the server's receive callback, and a
 * promise then lets the test thread add one more. The client must read fifty times 'a' and then a
 * single 'b'.
 */
#include "NetEventLog.h"
#include "platform/net/TcpCallbacks.h"
#include "platform/net/TcpConnection.h"
#include "platform/net/TcpListener.h"
#include "platform/net/TcpPeer.h"

#include <future>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace plat::net::test {
namespace {

// Returns a view without copying, so the string must outlive it. A temporary, as in
// Write(Bytes("a")), lives until that whole call has ended.
std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A write made on the I/O thread, inside a callback, and a later one from another thread go out in call
// order.
TEST(TcpWriteOrderTest, WritesFromTheIoThreadAndAnotherKeepCallOrder) {
    constexpr int kRounds = 50;
    std::shared_ptr<TcpPeer> peer;
    std::promise<void> firstWritten;
    auto firstWrittenDone = firstWritten.get_future();
    TcpListener listener([&](const std::shared_ptr<TcpPeer>& accepted) {
        peer = accepted;
        TcpCallbacks callbacks;
        callbacks.onReceived = [&](std::span<const std::uint8_t>) {
            for (int round = 0; round < kRounds; ++round) {
                static_cast<void>(peer->Write(Bytes("a")));
            }
            firstWritten.set_value();
        };
        return callbacks;
    });
    const std::uint16_t port = listener.Listen("127.0.0.1", 0);

    NetEventLog client;
    TcpConnection connection(client.Callbacks());
    connection.Connect("127.0.0.1", port);
    ASSERT_TRUE(client.WaitForEvent("connected"));
    ASSERT_TRUE(connection.Write(Bytes("go")));
    // Waiting puts "b" after the last "a" in call order, and also makes the peer assigned on the
    // I/O thread visible here.
    firstWrittenDone.wait();
    ASSERT_TRUE(peer->Write(Bytes("b")));

    ASSERT_TRUE(client.WaitForReceived(kRounds + 1));
    EXPECT_EQ(client.Received(), std::string(kRounds, 'a') + "b");
    connection.Close();
    listener.Close();
}

} // namespace
} // namespace plat::net::test
