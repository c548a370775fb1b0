/*
 * Connects TcpConnection to a real echo server on the loopback and checks which events it reports,
 * in which order and how often. Reports come on the connection's own thread, so tests wait on a
 * NetEventLog before they compare its full list of events. After a Close from the test's thread
 * that list is final and can be compared without waiting. The later tests need no fixture: they
 * cover failed connects and IPv6.
 */
#include "platform/net/TcpConnection.h"

#include "EchoServer.h"
#include "NetEventLog.h"
#include "platform/net/TcpCallbacks.h"
#include "platform/net/TcpOptions.h"

#include <asio/io_context.hpp>
#include <asio/ip/address.hpp>
#include <asio/ip/tcp.hpp>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace plat::net::test {
namespace {

using Events = std::vector<std::string>;

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// The event expected when this side ended the connection; the prefix tells whether it was still
// connecting or already reading.
std::string ClosedLocally(std::string_view prefix) {
    return std::string(prefix) + std::string(kClosedLocallyReason);
}

class TcpConnectionTest : public ::testing::Test {
protected:
    // Listening has to succeed before any connect, because the system picks the port and Listen
    // returns it.
    void SetUp() override { port_ = server_.Listen(); }

    void ConnectAndWait(const std::string& host = "127.0.0.1") {
        connection_.Connect(host, port_);
        ASSERT_TRUE(log_.WaitForEvent("connected"));
        // The server accepts on another thread and may lag behind the client. By the time its log
        // shows the connection, LastPeer is set too.
        ASSERT_TRUE(server_.Log().WaitForEvent("connected"));
    }

    EchoServer server_;
    std::uint16_t port_ = 0;
    NetEventLog log_;
    // Declared last and so destroyed first, while the log its callbacks write to and the server
    // still exist.
    TcpConnection connection_{log_.Callbacks()};
};

TEST_F(TcpConnectionTest, EchoesBytesReportedOnItsOwnThread) {
    using namespace std::chrono_literals;
    connection_.Connect("127.0.0.1", port_,
                        {.noDelay = true, .sendTimeout = 3000ms, .receiveTimeout = 3000ms});
    ASSERT_TRUE(log_.WaitForEvent("connected"));
    EXPECT_TRUE(connection_.IsConnected());

    ASSERT_TRUE(connection_.Write(Bytes("hello")));
    ASSERT_TRUE(connection_.Write(Bytes(" world")));
    // TCP is a byte stream, so the two writes may come back in one piece or several. Waiting for 5
    // + 6 = 11 bytes works for both.
    ASSERT_TRUE(log_.WaitForReceived(11));

    EXPECT_EQ(log_.Received(), "hello world");
    EXPECT_EQ(log_.Events(), Events{"connected"});
    EXPECT_FALSE(log_.AnyCallbackOn(std::this_thread::get_id()));
}

TEST_F(TcpConnectionTest, ConnectsByNameTryingTheResolvedAddressesInTurn) {
    // "localhost" may resolve to ::1 first, where nothing listens; the IPv4 address is then tried.
    ConnectAndWait("localhost");
    EXPECT_TRUE(connection_.IsConnected());
}

// Each thread writes chunks of a single letter. The chunks of the two threads may alternate in any
// way, but no chunk may be split by bytes of the other.
TEST_F(TcpConnectionTest, WritesFromTwoThreadsArriveWholeAndInOrder) {
    constexpr std::size_t kChunk = 64;
    constexpr std::size_t kChunksPerThread = 200;
    ConnectAndWait();

    const auto writeChunks = [this](char letter) {
        const std::vector<std::uint8_t> chunk(kChunk, static_cast<std::uint8_t>(letter));
        for (std::size_t i = 0; i < kChunksPerThread; ++i) {
            EXPECT_TRUE(connection_.Write(chunk));
        }
    };
    std::thread mainWriter(writeChunks, 'a');
    std::thread heartbeatWriter(writeChunks, 'b');
    mainWriter.join();
    heartbeatWriter.join();

    // 2 * 64 * 200 = 25600 bytes. Every chunk has the same length, so whole chunks start at
    // multiples of 64 in the echo.
    constexpr std::size_t kTotal = 2 * kChunk * kChunksPerThread;
    ASSERT_TRUE(log_.WaitForReceived(kTotal));
    const std::string echoed = log_.Received();
    ASSERT_EQ(echoed.size(), kTotal);
    for (std::size_t offset = 0; offset < kTotal; offset += kChunk) {
        const std::string_view chunk(echoed.data() + offset, kChunk);
        // A chunk that holds any letter besides its first was mixed with the other thread's data.
        ASSERT_EQ(chunk.find_first_not_of(chunk.front()), std::string_view::npos) << "chunk at " << offset;
    }
}

TEST_F(TcpConnectionTest, PeerCloseIsReportedOnceAsClosedByPeer) {
    ConnectAndWait();
    // The server keeps its peer weakly; this pointer keeps the object alive so that IsOpen can be
    // asked after the close.
    const auto peer = server_.LastPeer();
    ASSERT_NE(peer, nullptr);
    ASSERT_TRUE(peer->Write(Bytes("bye")));
    peer->Close();

    ASSERT_TRUE(log_.WaitForEvent("closedByPeer"));
    // The bytes sent before the close still arrive, ahead of the report.
    EXPECT_EQ(log_.Received(), "bye");
    // Read as soon as the event is seen, so the connection must already count as closed when it
    // reports.
    EXPECT_FALSE(connection_.IsConnected());
    EXPECT_FALSE(connection_.Write(Bytes("late")));
    // Closing after the peer did must add no second report; the full list below would show it.
    connection_.Close();
    EXPECT_EQ(log_.Events(), (Events{"connected", "closedByPeer"}));
    EXPECT_FALSE(peer->IsOpen());
}

TEST_F(TcpConnectionTest, LocalCloseReportsThePendingReadBeforeReturning) {
    ConnectAndWait();

    connection_.Close();
    // Read without waiting: Close from this thread returns only after the pending read has been
    // reported.
    EXPECT_EQ(log_.Events(), (Events{"connected", ClosedLocally("readError:")}));
    EXPECT_FALSE(connection_.IsConnected());
    EXPECT_FALSE(connection_.Write(Bytes("late")));

    connection_.Close();
    EXPECT_EQ(log_.CountEvents("readError:"), 1U);
    // The server sees the local close as an ordinary close by its peer.
    EXPECT_TRUE(server_.Log().WaitForEvent("closedByPeer"));
}

TEST_F(TcpConnectionTest, CloseFromInsideACallbackReportsOnceTheCallbackReturns) {
    NetEventLog log;
    std::unique_ptr<TcpConnection> connection;
    // The handler needs the connection that is being built, so it takes the pointer by reference.
    // It is set before Connect, and so before any bytes can arrive.
    connection = std::make_unique<TcpConnection>(log.Callbacks([&connection](std::span<const std::uint8_t>) {
        // This runs on the connection's own thread, which cannot wait for itself. Close therefore
        // takes effect at once, while its report follows after the handler returns.
        connection->Close();
        EXPECT_FALSE(connection->IsConnected());
    }));
    connection->Connect("127.0.0.1", port_);
    ASSERT_TRUE(log.WaitForEvent("connected"));
    // The echo of this byte is what starts the handler.
    ASSERT_TRUE(connection->Write(Bytes("x")));

    ASSERT_TRUE(log.WaitForEvent("readError:"));
    // From outside the callback Close can wait, so the list below is final, and a second close
    // must not report again.
    connection->Close();
    EXPECT_EQ(log.Events(), (Events{"connected", ClosedLocally("readError:")}));
}

TEST_F(TcpConnectionTest, ConnectsAgainAfterAClose) {
    ConnectAndWait();
    connection_.Close();
    connection_.Connect("127.0.0.1", port_);
    // The log still holds the first "connected", so waiting for one would return at once; two are
    // needed.
    ASSERT_TRUE(log_.WaitForEvent("connected", 2));
    ASSERT_TRUE(connection_.Write(Bytes("again")));
    ASSERT_TRUE(log_.WaitForReceived(5));

    EXPECT_EQ(log_.Received(), "again");
    EXPECT_EQ(log_.Events(), (Events{"connected", ClosedLocally("readError:"), "connected"}));
}

TEST_F(TcpConnectionTest, ConnectWhileConnectedClosesTheOldConnectionFirst) {
    ConnectAndWait();
    connection_.Connect("127.0.0.1", port_);
    ASSERT_TRUE(log_.WaitForEvent("connected", 2));
    // The old connection's report comes before anything of the new one.
    EXPECT_EQ(log_.Events(), (Events{"connected", ClosedLocally("readError:"), "connected"}));
}

TEST_F(TcpConnectionTest, CloseRightAfterConnectEndsTheAttemptWithOneReport) {
    // No wait in between, so Close may meet the attempt before or after it succeeded. Both
    // outcomes are right, but each must end with exactly one report of a local close.
    connection_.Connect("127.0.0.1", port_);
    connection_.Close();

    const Events events = log_.Events();
    const bool endedConnecting = events == Events{ClosedLocally("connectFailed:")};
    const bool endedConnected = events == Events{"connected", ClosedLocally("readError:")};
    EXPECT_TRUE(endedConnecting || endedConnected) << ::testing::PrintToString(events);
    EXPECT_FALSE(connection_.IsConnected());
}

TEST_F(TcpConnectionTest, DestructionReportsNothingAndJoins) {
    {
        // Shares log_ with the fixture's connection, which is never connected here and so adds no
        // events.
        TcpConnection connection(log_.Callbacks());
        connection.Connect("127.0.0.1", port_);
        ASSERT_TRUE(log_.WaitForEvent("connected"));
    }
    // Unlike Close, destruction adds no "readError:". The thread has been joined by then, so
    // nothing can arrive later.
    EXPECT_EQ(log_.Events(), Events{"connected"});
    EXPECT_TRUE(server_.Log().WaitForEvent("closedByPeer"));
}

TEST_F(TcpConnectionTest, AThrowingReceiveHandlerEndsTheConnectionAsAReadError) {
    NetEventLog log;
    // The exception leaves the handler on the connection's thread, where it must not end the
    // process. Its text becomes the reason of the read error.
    TcpConnection connection(
        log.Callbacks([](std::span<const std::uint8_t>) { throw std::runtime_error("bad frame"); }));
    connection.Connect("127.0.0.1", port_);
    ASSERT_TRUE(log.WaitForEvent("connected"));
    ASSERT_TRUE(connection.Write(Bytes("x")));

    ASSERT_TRUE(log.WaitForEvent("readError:"));
    EXPECT_EQ(log.Events(), (Events{"connected", "readError:bad frame"}));
    EXPECT_FALSE(connection.IsConnected());
    // The connection must also be closed towards the server, not just marked as ended on this
    // side.
    EXPECT_TRUE(server_.Log().WaitForEvent("closedByPeer"));
}

TEST(TcpConnectFailureTest, RefusedConnectIsReportedAsAFailure) {
    // Bound but not listening: a connect to it is refused at once.
    asio::io_context context;
    asio::ip::tcp::acceptor bound(context);
    bound.open(asio::ip::tcp::v4());
    // Port 0 lets the system choose a free one. The socket stays open through the test, so no
    // other program can start listening on that port.
    bound.bind({asio::ip::make_address("127.0.0.1"), 0});
    const std::uint16_t port = bound.local_endpoint().port();

    NetEventLog log;
    TcpConnection connection(log.Callbacks());
    // A write before any connect fails without leaving an event, as the exact list below proves.
    EXPECT_FALSE(connection.Write(Bytes("early")));
    connection.Connect("127.0.0.1", port);
    ASSERT_TRUE(log.WaitForEvent("connectFailed:"));

    connection.Close();
    // The reason is the system's own text for a refused connection. Neither the Close nor the
    // writes may add to it.
    EXPECT_EQ(log.Events(),
              Events{"connectFailed:" + std::make_error_code(std::errc::connection_refused).message()});
    EXPECT_FALSE(connection.IsConnected());
    EXPECT_FALSE(connection.Write(Bytes("late")));
}

TEST(TcpConnectFailureTest, NameThatDoesNotResolveIsReportedAsAFailure) {
    NetEventLog log;
    TcpConnection connection(log.Callbacks());
    // The .invalid domain never resolves.
    connection.Connect("no-such-host.invalid", 5208);
    ASSERT_TRUE(log.WaitForEvent("connectFailed:"));

    connection.Close();
    const Events events = log.Events();
    ASSERT_EQ(events.size(), 1U);
    EXPECT_NE(events.front(), "connectFailed:") << "the failure carries a reason";
    // The failure must come from the name lookup. The wait above ended before Close was called, so
    // a local close cannot be the reason.
    EXPECT_NE(events.front(), ClosedLocally("connectFailed:"));
}

TEST(TcpConnectIpv6Test, ConnectsToTheIpv6Loopback) {
    EchoServer server;
    std::uint16_t port = 0;
    // Listen throws when the address cannot be bound, as on a machine without IPv6. The test is
    // then skipped, because this says nothing about the connection.
    try {
        port = server.Listen("::1");
    } catch (const std::system_error& error) {
        GTEST_SKIP() << "no IPv6 loopback on this machine: " << error.what();
    }

    NetEventLog log;
    TcpConnection connection(log.Callbacks());
    connection.Connect("::1", port);
    ASSERT_TRUE(log.WaitForEvent("connected"));
    ASSERT_TRUE(connection.Write(Bytes("six")));
    ASSERT_TRUE(log.WaitForReceived(3));
    EXPECT_EQ(log.Received(), "six");
}

} // namespace
} // namespace plat::net::test
