/*
 * Drives a SocketClient whose links are ScriptedServerLink objects and whose clock is manual, so
 * no network takes part. The client hands its reports to a callback that appends them to a vector;
 * the tests read connection events back from there and log lines from the captured console. The
 * generation number ties an event to the connect that caused it.
 */
#include "data/net/SocketClient.h"

#include "ScriptedServerLink.h"
#include "data/net/NetConnectionEvent.h"
#include "data/net/NetFrame.h"
#include "data/net/NetQueueItem.h"
#include "framework/AppConfigs.h"
#include "platform/testing/ConsoleCapture.h"
#include "tests/support/ManualNetClock.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <gmock/gmock.h>

namespace bingo::test {
namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;

class SocketClientTest : public ::testing::Test {
protected:
    SocketClientTest() { AppConfigs::logLevel = MyLogLevel::Log; }

    [[nodiscard]] std::vector<NetConnectionEvent> Events() const {
        std::vector<NetConnectionEvent> events;
        for (const NetQueueItem& item : reported_) {
            if (const auto* event = std::get_if<NetConnectionEvent>(&item)) {
                events.push_back(*event);
            }
        }
        return events;
    }

    plat::ConsoleCapture console_;
    std::vector<NetQueueItem> reported_;
    // The callback fills reported_, which is therefore declared before the client: it is built
    // first and destroyed last, so an item reported while the client goes away still finds a live
    // vector.
    SocketClient socket_{[this](NetQueueItem item) {
                             reported_.push_back(std::move(item));
                             return true;
                         },
                         std::make_shared<ManualNetClock>(), &ScriptedServerLink::Make};
};

TEST_F(SocketClientTest, WritingWhileNotConnectedSendsNothingAndPostsNothing) {
    EXPECT_FALSE(socket_.WriteMessage(std::vector<std::uint8_t>{5, 0, 0, 0, 0}));
    EXPECT_TRUE(console_.Contains(plat::LogType::Warning, "client.connected----->>false"));
    EXPECT_THAT(reported_, IsEmpty());
}

TEST_F(SocketClientTest, BodyTooLongForAFrameIsRefused) {
    // The limit is 65535, so one byte more gives the 65536 of the logged error. The client is not
    // connected either; the absent warning shows that the length is checked before the connection.
    EXPECT_FALSE(socket_.WriteMessage(std::vector<std::uint8_t>(NetFrame::kMaxBodyBytes + 1, 0)));
    EXPECT_TRUE(
        console_.Contains(plat::LogType::Error, "message body of 65536 bytes is longer than a frame"));
    EXPECT_FALSE(console_.Contains(plat::LogType::Warning, "client.connected"));
}

TEST_F(SocketClientTest, HostWithoutAddressIsAConnectErrorOfItsConnection) {
    socket_.ConnectServer(std::string(ScriptedServerLink::kNamelessHost), 5208);
    EXPECT_TRUE(console_.Contains(plat::LogType::Error, "host invalid"));
    ASSERT_THAT(Events(), SizeIs(1));
    EXPECT_EQ(Events()[0].event, NetWorkProtocal::ConnectError);
    EXPECT_EQ(Events()[0].connection, socket_.generation());
    EXPECT_FALSE(socket_.Connected());
}

TEST_F(SocketClientTest, EveryConnectIsANewGenerationAndTheOldOneReportsNothingMore) {
    socket_.ConnectServer("hanging.test", 5208);
    const std::uint64_t first = socket_.generation();
    // The first connect is still pending here. Replacing it must leave one live link and no event,
    // although a scripted link closed while pending calls onConnectFailed.
    socket_.ConnectServer("hanging.test", 5208);
    EXPECT_EQ(socket_.generation(), first + 1);
    EXPECT_EQ(ScriptedServerLink::LiveLinks(), 1);
    EXPECT_THAT(Events(), IsEmpty());

    socket_.Close();
    ASSERT_THAT(Events(), SizeIs(1));
    EXPECT_EQ(Events()[0].event, NetWorkProtocal::ConnectError);
    EXPECT_EQ(Events()[0].connection, first + 1);
    EXPECT_EQ(ScriptedServerLink::LiveLinks(), 0);
}

} // namespace
} // namespace bingo::test
