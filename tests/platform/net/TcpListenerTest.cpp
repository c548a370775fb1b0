/*
 * Exercises a listener over real loopback connections: how it takes and gives up a port, gives a
 * peer to an accepted connection, and ends its peers on Close or destruction. Callbacks run apart
 * from the test thread, so a test waits for a logged event before it reads the peer or bytes that
 * the event announces. After Close or destruction the server log is read at once, because both
 * must finish their work before they return.
 */
#include "platform/net/TcpListener.h"

#include "EchoServer.h"
#include "NetEventLog.h"
#include "platform/net/TcpCallbacks.h"
#include "platform/net/TcpConnection.h"
#include "platform/net/TcpPeer.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

namespace plat::net::test {
namespace {

using Events = std::vector<std::string>;

const std::string kClosedLocally = "readError:" + std::string(kClosedLocallyReason);

TEST(TcpListenerTest, ReportsTheChosenPortUntilClosed) {
    EchoServer server;
    const std::uint16_t port = server.Listen();
    EXPECT_NE(port, 0);
    EXPECT_EQ(server.Listener().Port(), port);
    // Listening twice is misuse of the object, reported as logic_error, while an address the
    // system refuses gives system_error.
    EXPECT_THROW((void)server.Listener().Listen("127.0.0.1", 0), std::logic_error);

    server.Listener().Close();
    EXPECT_EQ(server.Listener().Port(), 0);
    server.Listener().Close();
}

TEST(TcpListenerTest, RefusesAnAddressItCannotBind) {
    EchoServer server;
    const std::uint16_t port = server.Listen();
    TcpListener second([](const std::shared_ptr<TcpPeer>&) { return TcpCallbacks{}; });
    // reuse_address does not let two sockets listen on one port.
    EXPECT_THROW((void)second.Listen("127.0.0.1", port), std::system_error);
    // The failed attempt above must not leave the listener counted as listening, or this call
    // would throw logic_error instead.
    EXPECT_THROW((void)second.Listen("not an address", 0), std::system_error);
}

TEST(TcpListenerTest, EachConnectionGetsItsOwnCallbacks) {
    EchoServer server;
    const std::uint16_t port = server.Listen();
    NetEventLog firstLog;
    NetEventLog secondLog;
    TcpConnection first(firstLog.Callbacks());
    TcpConnection second(secondLog.Callbacks());
    first.Connect("127.0.0.1", port);
    ASSERT_TRUE(server.Log().WaitForEvent("connected"));
    const auto firstPeer = server.LastPeer();
    second.Connect("127.0.0.1", port);
    // Both connections log here, so the wait asks for the second "connected". A count of one is
    // already met by the first connection, and LastPeer could then still return firstPeer.
    ASSERT_TRUE(server.Log().WaitForEvent("connected", 2));
    const auto secondPeer = server.LastPeer();
    ASSERT_NE(firstPeer, secondPeer);

    ASSERT_TRUE(firstPeer->Write(std::vector<std::uint8_t>{'1'}));
    ASSERT_TRUE(secondPeer->Write(std::vector<std::uint8_t>{'2'}));
    ASSERT_TRUE(firstLog.WaitForReceived(1));
    ASSERT_TRUE(secondLog.WaitForReceived(1));
    EXPECT_EQ(firstLog.Received(), "1");
    EXPECT_EQ(secondLog.Received(), "2");

    second.Close();
    ASSERT_TRUE(server.Log().WaitForEvent("closedByPeer"));
    EXPECT_TRUE(firstPeer->IsOpen());
    EXPECT_FALSE(secondPeer->IsOpen());
}

TEST(TcpListenerTest, CloseEndsEveryConnectionAndLeavesKeptPeersClosed) {
    EchoServer server;
    const std::uint16_t port = server.Listen();
    NetEventLog log;
    TcpConnection connection(log.Callbacks());
    connection.Connect("127.0.0.1", port);
    ASSERT_TRUE(server.Log().WaitForEvent("connected"));
    const auto peer = server.LastPeer();

    server.Listener().Close();
    // Nothing waits here: Close must have delivered the read error before it returned.
    EXPECT_EQ(server.Log().Events(), (Events{"connected", kClosedLocally}));
    EXPECT_FALSE(peer->IsOpen());
    EXPECT_FALSE(peer->Write(std::vector<std::uint8_t>{'x'}));
    peer->Close();
    ASSERT_TRUE(log.WaitForEvent("closedByPeer"));
}

TEST(TcpListenerTest, DestructionReportsNothingAndJoins) {
    NetEventLog serverLog;
    NetEventLog log;
    TcpConnection connection(log.Callbacks());
    // The listener's callback writes to kept and serverLog by reference, so both are declared
    // outside the block and outlive it.
    std::shared_ptr<TcpPeer> kept;
    {
        TcpListener listener([&](const std::shared_ptr<TcpPeer>& peer) {
            kept = peer;
            return serverLog.Callbacks();
        });
        connection.Connect("127.0.0.1", listener.Listen("127.0.0.1", 0));
        ASSERT_TRUE(serverLog.WaitForEvent("connected"));
    }
    // Unlike Close, destruction adds no read error after "connected".
    EXPECT_EQ(serverLog.Events(), Events{"connected"});
    // A peer kept past its listener stays safe to use.
    EXPECT_FALSE(kept->IsOpen());
    EXPECT_FALSE(kept->Write(std::vector<std::uint8_t>{'x'}));
    ASSERT_TRUE(log.WaitForEvent("closedByPeer"));
}

} // namespace
} // namespace plat::net::test
