/*
 * Sends real datagrams between two loopback sockets and checks binding, delivery, refusal and
 * release, then checks the parsing of addresses on its own. Refused sends return false and an
 * empty receive returns no value, while binding errors throw. Release is final: it gives up the
 * port, drops what was not taken and ends a receive in progress.
 */
#include "platform/net/UdpSocket.h"

#include "platform/net/UdpEndpoint.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace plat::net::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Far above any loopback delivery; reached only when the awaited datagram never comes.
constexpr std::chrono::milliseconds kWaitLimit{30000};

UdpEndpoint Loopback(std::uint16_t port) {
    return {"127.0.0.1", port};
}

// Two sockets bound to free loopback ports.
class UdpSocketTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so the sockets must stay declared above the
    // ports for Bind to run on constructed objects.
    UdpSocketTest() : portA_(a_.Bind(0)), portB_(b_.Bind(0)) {}

    UdpSocket a_;
    UdpSocket b_;
    std::uint16_t portA_;
    std::uint16_t portB_;
};

TEST_F(UdpSocketTest, ReportsTheChosenPortUntilReleased) {
    EXPECT_NE(portA_, 0);
    EXPECT_NE(portA_, portB_);
    EXPECT_EQ(a_.LocalPort(), portA_);
    EXPECT_THROW((void)a_.Bind(0), std::logic_error);
    UdpSocket second;
    EXPECT_THROW((void)second.Bind(portA_), std::system_error) << "the port is taken";
    // A failed Bind leaves the socket without a port.
    EXPECT_EQ(second.LocalPort(), 0);

    a_.Release();
    EXPECT_TRUE(a_.released());
    EXPECT_EQ(a_.LocalPort(), 0);
    // Release is not a way back to the unbound state: binding again still throws.
    EXPECT_THROW((void)a_.Bind(0), std::logic_error);
    a_.Release();
}

TEST_F(UdpSocketTest, DatagramsArriveWholeInOrderWithTheirSender) {
    // The sizes cover an ordinary datagram, an empty one and the largest allowed. The empty one
    // must come back as a value holding no bytes, not as the missing value that means nothing
    // arrived.
    const std::vector<Bytes> sent{Bytes{'h', 'i'}, Bytes{}, Bytes(UdpSocket::kMaxDatagramBytes, 0x5A)};
    for (const Bytes& bytes : sent) {
        ASSERT_TRUE(a_.SendTo(Loopback(portB_), bytes));
    }
    for (const Bytes& bytes : sent) {
        const std::optional<UdpDatagram> received = b_.Receive(kWaitLimit);
        ASSERT_TRUE(received);
        EXPECT_EQ(received->bytes, bytes);
        EXPECT_EQ(received->sender, Loopback(portA_));
    }
    EXPECT_FALSE(b_.Receive(std::chrono::milliseconds(0))) << "each datagram is taken once";
}

TEST_F(UdpSocketTest, RefusesWhatCannotGoOutAsOneDatagram) {
    const Bytes tooLong(UdpSocket::kMaxDatagramBytes + 1, 0);
    EXPECT_FALSE(a_.SendTo(Loopback(portB_), tooLong));
    EXPECT_FALSE(a_.SendTo({"localhost", portB_}, Bytes{1})) << "names are not resolved";
    UdpSocket unbound;
    EXPECT_FALSE(unbound.SendTo(Loopback(portB_), Bytes{1}));
    a_.Release();
    EXPECT_FALSE(a_.SendTo(Loopback(portB_), Bytes{1}));
    // The sends above all reported failure; this short wait shows that none of them went out
    // regardless.
    EXPECT_FALSE(b_.Receive(std::chrono::milliseconds(50)));
}

TEST_F(UdpSocketTest, ReleaseDropsTheDatagramNotTaken) {
    ASSERT_TRUE(a_.SendTo(Loopback(portB_), Bytes{1, 2}));
    ASSERT_TRUE(a_.SendTo(Loopback(portB_), Bytes{3}));
    // Takes only the first of the two datagrams, so the second is still pending when the socket is
    // released.
    ASSERT_TRUE(b_.Receive(kWaitLimit));
    b_.Release();
    EXPECT_FALSE(b_.Receive(std::chrono::milliseconds(0)));
}

TEST_F(UdpSocketTest, ReleaseEndsAReceiveWaitingOnAnotherThread) {
    // Starts out holding a value, so that its absence at the end proves Receive returned without a
    // datagram.
    std::optional<UdpDatagram> received{UdpDatagram{}};
    // With a limit of one hour, a timeout cannot pass for the effect of Release. The join below
    // must come before received is read, since this thread writes it.
    std::thread waiter([this, &received] { received = b_.Receive(std::chrono::hours(1)); });
    // Whether the waiter has begun its wait or not, Release ends it.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    b_.Release();
    waiter.join();
    EXPECT_FALSE(received);
}

TEST(UdpEndpointTest, ParsesNumericIpv4AddressesOnly) {
    struct Case {
        const char* text;
        std::optional<std::string> address;
    };
    const std::vector<Case> cases{
        {"127.0.0.1", "127.0.0.1"},  {"10.1.20.255", "10.1.20.255"},
        {"localhost", std::nullopt}, {"::1", std::nullopt},
        {"1.2.3", std::nullopt},     {" 127.0.0.1", std::nullopt},
        {"256.0.0.1", std::nullopt}, {"", std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        const std::optional<UdpEndpoint> parsed = UdpEndpoint::Parse(test.text, 5208);
        // Stops the test on a mismatch, so the address dereferenced below is known to be present.
        ASSERT_EQ(parsed.has_value(), test.address.has_value());
        if (parsed) {
            EXPECT_EQ(*parsed, (UdpEndpoint{*test.address, 5208}));
        }
    }
}

} // namespace
} // namespace plat::net::test
