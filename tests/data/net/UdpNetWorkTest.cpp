/*
 * Runs the datagram client over real loopback sockets. The fixture binds server_, points the
 * manager at its port and remembers the client's port, so that each side can address the other.
 * Incoming datagrams are handled while frames run, so the tests pump frames until a handler has
 * recorded a text; outgoing ones are read straight from server_. Console lines show what was
 * dropped or refused.
 */
#include "data/net/UdpNetWorkManager.h"
#include "data/net/UdpPacket.h"
#include "platform/core/World.h"
#include "platform/net/UdpEndpoint.h"
#include "platform/net/UdpSocket.h"
#include "tests/support/FrameworkFixture.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Far above any loopback delivery; reached only when the awaited datagram never comes.
constexpr std::chrono::seconds kWaitLimit{30};
constexpr int kTextId = 7;

Bytes BytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

// The kind-1 datagram of the text.
Bytes TextDatagram(int id, std::string_view text) {
    return UdpPacket::Make(id, UdpPacket::Kind::Text, BytesOf(text))->ToBytes();
}

// The datagram client against a socket on loopback that plays the server.
class UdpNetWorkTest : public FrameworkFixture {
protected:
    UdpNetWorkTest() {
        // Port 0 lets the system pick a free port, which Bind returns. Init needs that number, so
        // the server is bound first, and the client's port can be read once Init has made the
        // client.
        serverPort_ = server_.Bind(0);
        net().Init("127.0.0.1", serverPort_, 0);
        clientPort_ = net().client->localPort();
    }

    static UdpNetWorkManager& net() { return UdpNetWorkManager::instance(); }

    // Records the texts of the id as "id:text".
    void Listen(int id) {
        net().AddStringEvent(id, UdpNetWorkManager::StringHandler([this, id](const std::string& text) {
                                 texts_.push_back(std::to_string(id) + ":" + text);
                             }));
    }

    void SendFrom(plat::net::UdpSocket& sender, const Bytes& datagram) const {
        // A failed ASSERT leaves just this helper: the failure is recorded, but the calling test
        // goes on.
        ASSERT_TRUE(sender.SendTo({"127.0.0.1", clientPort_}, datagram));
    }

    // Runs frames until done() holds after one; false when it still does not after kWaitLimit.
    bool PumpUntil(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + kWaitLimit;
        while (std::chrono::steady_clock::now() < limit) {
            // The frame runs before done() is asked, so a condition that already holds still costs
            // one frame.
            RunFrames(1);
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // The next datagram the server socket gets.
    std::optional<Bytes> ServerReceives() {
        std::optional<plat::net::UdpDatagram> datagram =
            server_.Receive(std::chrono::duration_cast<std::chrono::milliseconds>(kWaitLimit));
        if (!datagram) {
            return std::nullopt;
        }
        // Checks that the client sends from the same port it receives on.
        EXPECT_EQ(datagram->sender, (plat::net::UdpEndpoint{"127.0.0.1", clientPort_}));
        return datagram->bytes;
    }

    plat::net::UdpSocket server_;
    std::uint16_t serverPort_ = 0;
    std::uint16_t clientPort_ = 0;
    std::vector<std::string> texts_;
};

TEST_F(UdpNetWorkTest, ATextFromTheServerReachesItsHandler) {
    Listen(kTextId);
    // The accented letter takes two bytes, so the text has 6 bytes and the datagram 11: two for
    // the id, one for the kind and two for the count. The logged length is that of the whole
    // datagram.
    const Bytes datagram = TextDatagram(kTextId, "h\xC3\xA9llo");
    SendFrom(server_, datagram);

    ASSERT_TRUE(PumpUntil([this] { return !texts_.empty(); }));
    EXPECT_EQ(texts_, std::vector<std::string>{"7:h\xC3\xA9llo"});
    EXPECT_TRUE(console_.Contains(plat::LogType::Warning, "recve message message <<<<----- [id:7] [length:" +
                                                              std::to_string(datagram.size()) + "]"));
    EXPECT_TRUE(console_.Contains(plat::LogType::Warning,
                                  "recive string message <<<<<<------- id:7  content:h\xC3\xA9llo"));
}

TEST_F(UdpNetWorkTest, SendsTextsAndBytesAsDatagramsToTheServer) {
    net().SendMessage(3, std::string_view("h\xC3\xA9llo"));
    net().SendMessage(4, Bytes{0, 1, 2});

    // The id and the count are little-endian 16-bit numbers around the kind byte, 1 for text and 2
    // for bytes. The count is 6 because it is in bytes, although the log line gives 5 characters.
    EXPECT_EQ(ServerReceives(), (Bytes{3, 0, 1, 6, 0, 'h', 0xC3, 0xA9, 'l', 'l', 'o'}));
    EXPECT_EQ(ServerReceives(), (Bytes{4, 0, 2, 3, 0, 0, 1, 2}));
    EXPECT_TRUE(console_.Contains(plat::LogType::Warning,
                                  " ----->>>>send data to server id:3 length:5  content:h\xC3\xA9llo"))
        << "the length counts characters";
    EXPECT_TRUE(
        console_.Contains(plat::LogType::Warning, "----->>>>send binary data to server id:4 length:3"));
}

TEST_F(UdpNetWorkTest, RefusesATextLongerThanOneDatagramAndSendsNothing) {
    // The first length is one byte over the limit. The second, 65536, would become 0 in a 16-bit
    // count, so it catches a check made after the length has been narrowed.
    for (const std::size_t length : {UdpPacket::kMaxPayloadBytes + 1, std::size_t{0x10000}}) {
        SCOPED_TRACE(length);
        console_.Clear();
        net().SendMessage(5, std::string(length, 'x'));
        net().SendMessage(5, Bytes(length, 1));
        EXPECT_EQ(console_.Count(plat::LogType::Error), 2U);
        EXPECT_TRUE(console_.Contains(plat::LogType::Error, "one datagram carries; nothing is sent"));
        EXPECT_EQ(console_.Count(plat::LogType::Warning), 0U);
    }
    // A text of exactly the longest length fills a datagram to its maximum. As the first datagram
    // the server gets, its id 6 also proves that none of the refused ones with id 5 went out.
    net().SendMessage(6, std::string(UdpPacket::kMaxPayloadBytes, 'y'));
    const std::optional<Bytes> first = ServerReceives();
    ASSERT_TRUE(first) << "the longest text that fits goes out";
    EXPECT_EQ(first->size(), plat::net::UdpSocket::kMaxDatagramBytes);
    EXPECT_EQ((*first)[0], 6);
}

TEST_F(UdpNetWorkTest, SendsAndLogsNothingWhileTheNetworkIsOff) {
    net().networkEnable = false;
    net().SendMessage(3, std::string_view("off"));
    net().SendMessage(3, Bytes{1});
    EXPECT_EQ(console_.Count(plat::LogType::Warning), 0U);

    // A later send serves as the marker, which saves waiting out the full limit for a datagram
    // that must not come: had one been sent while the network was off, it would arrive first.
    net().networkEnable = true;
    net().SendMessage(8, std::string_view("on"));
    EXPECT_EQ(ServerReceives(), TextDatagram(8, "on")) << "the first datagram the server gets";
}

TEST_F(UdpNetWorkTest, DropsWhatIsNotAWholeTextOfTheServer) {
    Listen(kTextId);
    // This sender's text is well formed and differs from the server's by its address alone.
    plat::net::UdpSocket stranger;
    stranger.Bind(0);
    SendFrom(stranger, TextDatagram(kTextId, "stranger"));
    SendFrom(server_, Bytes{7});                        // one byte
    SendFrom(server_, Bytes{7, 0});                     // no kind
    SendFrom(server_, Bytes{7, 0, 1, 9});               // half a count
    SendFrom(server_, Bytes{7, 0, 1, 10, 0, 'a', 'b'}); // a count past the bytes
    SendFrom(server_, Bytes{7, 0, 2, 2, 0, 'a', 'b'});  // bytes, no text
    // The valid text goes last, so once its handler has run, the datagrams sent before it have
    // passed through the client too.
    SendFrom(server_, TextDatagram(kTextId, "last"));

    ASSERT_TRUE(PumpUntil([this] { return !texts_.empty(); }));
    EXPECT_EQ(texts_, std::vector<std::string>{"7:last"});
    EXPECT_TRUE(
        console_.Contains(plat::LogType::Warning, "from 127.0.0.1:" + std::to_string(stranger.LocalPort()) +
                                                      ", which is not the server"));
    // Two bytes lack the kind, four hold half a count, and seven announce 10 bytes of payload but
    // carry 2.
    for (const char* length : {"2", "4", "7"}) {
        EXPECT_TRUE(console_.Contains(plat::LogType::Warning, "dropped a datagram of " + std::string(length) +
                                                                  " bytes that ends before"))
            << length;
    }
    // The kind-2 datagram is also seven bytes long but whole, so it is logged as received and
    // still reaches no text handler.
    EXPECT_TRUE(console_.Contains(plat::LogType::Warning, "[id:7] [length:7]")) << "the bytes are handed on";
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0U);
}

TEST_F(UdpNetWorkTest, TheFirstHandlerOfAnIdStays) {
    std::vector<std::string> seen;
    net().AddStringEvent(1, UdpNetWorkManager::StringHandler(
                                [&seen](const std::string& text) { seen.push_back("first " + text); }));
    net().AddStringEvent(1, UdpNetWorkManager::StringHandler(
                                [&seen](const std::string& text) { seen.push_back("second " + text); }));
    net().AddStringEvent(2, {});

    net().BoradCastStringMessage(1, "a");
    net().BoradCastStringMessage(2, "b");
    // One entry shows that the second handler neither replaced the first nor was added beside it.
    EXPECT_EQ(seen, std::vector<std::string>{"first a"});
    EXPECT_FALSE(net().stringMesageEvent.contains(2)) << "an entry without handler goes";

    net().RemoveStringEvent(1);
    net().BoradCastStringMessage(1, "c");
    EXPECT_EQ(seen, std::vector<std::string>{"first a"});
}

TEST_F(UdpNetWorkTest, DestroyingTheManagerReleasesTheClient) {
    Listen(kTextId);
    // The Ref is held to the end of the test because the raw client pointer is still read after
    // the manager has been destroyed.
    const plat::Ref<UdpNetWorkManager> manager = net().node()->GetComponent<UdpNetWorkManager>();
    const MyUdpClient* client = manager->client.get();
    plat::World::Instance().Destroy(manager);
    RunFrames(1);

    // The late datagram goes to the port remembered in clientPort_, since the client itself now
    // reports port 0; nothing may be queued from it.
    EXPECT_EQ(client->localPort(), 0);
    SendFrom(server_, TextDatagram(kTextId, "late"));
    EXPECT_EQ(client->queuedCount(), 0U);
    EXPECT_TRUE(texts_.empty());
}

TEST_F(UdpNetWorkTest, AServerAddressThatIsNotNumericIsRefused) {
    // A name would have to be resolved first, and Init takes numeric addresses. The throw leaves
    // no client at all, not even the one the fixture's Init made.
    EXPECT_THROW(net().Init("localhost", serverPort_, 0), std::invalid_argument);
    EXPECT_FALSE(net().client);
}

} // namespace
} // namespace bingo::test
