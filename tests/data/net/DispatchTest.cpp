/*
 * Tests how NetworkManager takes messages from its queue and hands them out. Tests put server
 * frames and connection events into the queue through the static AddMessage, advance the game with
 * RunFrames, and look at what reached the handlers, the observer, the recorder and the console.
 * Each queued item carries the number of the connection it belongs to, and items of an earlier
 * connection are dropped. The scripted link carries no traffic, so a started connect stays pending
 * and what the tests see comes from the queue alone.
 */
#include "NetTestFixture.h"
#include "PayloadBytes.h"
#include "ScriptedServerLink.h"
#include "data/net/CompressTool.h"
#include "data/net/HeartBetManager.h"
#include "data/net/NetConnectionEvent.h"
#include "data/net/NetMessage.h"
#include "data/net/NetServerFrame.h"
#include "data/net/NetworkManager.h"
#include "data/net/StringPayload.h"
#include "platform/core/Console.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

namespace bingo::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Its number is 30, which is why the recorded texts below start with "30:" and the log lines name
// message 30.
constexpr int kId = NetMessage::GetAllBingoPlayer;

// Handlers that say which of them ran, and one that throws.
class Handlers : public plat::Component {
public:
    void A(int /*id*/, const std::string& text) { calls.push_back("A:" + text); }
    void B(int /*id*/, const std::string& text) { calls.push_back("B:" + text); }
    void C(int /*id*/, const std::string& text) { calls.push_back("C:" + text); }
    // Records its call before throwing, so the list shows both that it ran and where in the order
    // it stood.
    void Throws(int /*id*/, const std::string& /*text*/) {
        calls.push_back("throws");
        throw std::runtime_error("handler failed");
    }

    std::vector<std::string> calls;
};

// The generation of a client's first connect.
constexpr std::uint64_t kFirstConnection = 1;

// Queued as a frame of the connection; 0 is the client's before any connect.
void QueueText(int id, std::string_view text, std::uint64_t connection = 0) {
    // The text is encoded as a real string payload, so it takes the same decoding path as a frame
    // from the server.
    NetworkManager::AddMessage(NetServerFrame{id, StringPayload::Encode(text).value().payload, connection});
}

class DispatchTest : public NetTestFixture {
protected:
    // No traffic: a connect never completes.
    DispatchTest()
        : NetTestFixture(&ScriptedServerLink::Make)
        , handlers_(plat::World::Instance().CreateNode("handlers")->AddComponent<Handlers>()) {
        (void)net();
    }

    // Builds a new action on each call. Removal works with such a fresh one because two actions
    // bound to the same method and object count as equal.
    template <auto Method>
    NetworkManager::StringAction Bound() {
        return NetworkManager::StringAction::Bind<Method>(handlers_);
    }

    plat::Ref<Handlers> handlers_;
};

// With 25 messages and ten per frame, the totals after three frames are 10, 20 and 25. The first
// and last texts, 0 and 24, show that the oldest message goes out first.
TEST_F(DispatchTest, HandsOutAtMostTenMessagesPerFrameInArrivalOrder) {
    net().AddStringEvent(kId, Texts());
    for (int index = 0; index < 25; ++index) {
        QueueText(kId, std::to_string(index));
    }
    RunFrames(1);
    EXPECT_EQ(recorder_->texts.size(), 10u);
    RunFrames(1);
    EXPECT_EQ(recorder_->texts.size(), 20u);
    RunFrames(1);
    ASSERT_EQ(recorder_->texts.size(), 25u);
    EXPECT_EQ(recorder_->texts.front(), "30:0");
    EXPECT_EQ(recorder_->texts.back(), "30:24");
    EXPECT_EQ(NetworkManager::QueuedMessageCount(), 0u);
}

// The handlers were added as A, Throws, C and run in the reverse order. The exception stops
// neither A, which comes after it, nor the second message, and it is logged once per message,
// giving two entries.
TEST_F(DispatchTest, NewestHandlerRunsFirstAndAFailingOneIsLoggedAlone) {
    net().AddStringEvent(kId, Bound<&Handlers::A>());
    net().AddStringEvent(kId, Bound<&Handlers::Throws>());
    net().AddStringEvent(kId, Bound<&Handlers::C>());
    QueueText(kId, "x");
    QueueText(kId, "y");
    RunFrames(1);
    EXPECT_THAT(handlers_->calls, ElementsAre("C:x", "throws", "A:x", "C:y", "throws", "A:y"));
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 2u);
    EXPECT_TRUE(console_.Contains(plat::LogType::Exception,
                                  "Networkmanager Execute Message 30 Error ----->>> "
                                  "handler failed"));
}

TEST_F(DispatchTest, RemovingHandlersByCallbackOrAll) {
    net().AddStringEvent(kId, Bound<&Handlers::A>());
    net().AddStringEvent(kId, Bound<&Handlers::B>());
    net().AddStringEvent(kId, Bound<&Handlers::A>());
    // A was added twice, and one removal takes out both entries, so only B remains.
    net().RemoveStringEvent(kId, Bound<&Handlers::A>());
    EXPECT_EQ(net().HandlerCount(kId), 1u);
    QueueText(kId, "x");
    RunFrames(1);
    EXPECT_THAT(handlers_->calls, ElementsAre("B:x"));

    // Without a callback, all handlers of the id are removed.
    net().RemoveStringEvent(kId);
    EXPECT_EQ(net().HandlerCount(kId), 0u);
    QueueText(kId, "y");
    RunFrames(1);
    EXPECT_THAT(handlers_->calls, ElementsAre("B:x"));
}

// Removes handler A and adds handler B while a message is being handed out.
class Rewiring : public plat::Component {
public:
    // Runs from inside a dispatch of the same id, so it changes the handler list while that list
    // is being worked through.
    void Rewire(int id, const std::string& /*text*/) {
        NetworkManager& net = NetworkManager::instance();
        net.RemoveStringEvent(id, NetworkManager::StringAction::Bind<&Handlers::A>(handlers));
        net.AddStringEvent(id, NetworkManager::StringAction::Bind<&Handlers::B>(handlers));
    }
    plat::Ref<Handlers> handlers;
};

TEST_F(DispatchTest, HandlersChangedDuringADispatchTakeEffectFromTheNextMessage) {
    const auto rewiring = plat::World::Instance().CreateNode("rewiring")->AddComponent<Rewiring>();
    rewiring->handlers = handlers_;
    net().AddStringEvent(kId, Bound<&Handlers::A>());
    // Added last, so it runs first. It removes A before A has had its turn, so "x" does not reach
    // A, and B, added during this dispatch, does not get "x" either.
    net().AddStringEvent(kId, NetworkManager::StringAction::Bind<&Rewiring::Rewire>(rewiring));
    QueueText(kId, "x");
    RunFrames(1);
    EXPECT_THAT(handlers_->calls, IsEmpty());

    // Without this, "y" would set off the rewiring again and register B a second time.
    net().RemoveStringEvent(kId, NetworkManager::StringAction::Bind<&Rewiring::Rewire>(rewiring));
    QueueText(kId, "y");
    RunFrames(1);
    EXPECT_THAT(handlers_->calls, ElementsAre("B:y"));
}

TEST_F(DispatchTest, HeartbeatReplyRenewsTheClockAndReachesNoHandler) {
    net().AddStringEvent(NetMessage::HeartBet, Texts());
    HeartBetManager& heartBet = HeartBetManager::instance();
    // The test controls the clock, so the difference checked at the end is exactly the 1500 ms it
    // was advanced by.
    const NetClock::TimePoint before = heartBet.lastReceiveTime();
    clock_->Advance(std::chrono::milliseconds(1500));
    NetworkManager::AddMessage(NetServerFrame{NetMessage::HeartBet, {0x09, 0xFF}}); // its payload is not read
    RunFrames(1);
    EXPECT_THAT(recorder_->texts, IsEmpty());
    // The flag byte 0x09 would be logged as an exception if the payload were decoded like an
    // ordinary text, so a count of zero shows that it was left alone.
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0u);
    EXPECT_EQ(heartBet.lastReceiveTime() - before, std::chrono::milliseconds(1500));
}

TEST_F(DispatchTest, ObserverSeesEveryMessageBeforeItsHandlers) {
    std::vector<std::string> order;
    net().onReceiveStringData = [&order](int id, const std::string& text) {
        order.push_back("observer " + std::to_string(id) + ":" + text);
    };
    net().AddStringEvent(kId, Bound<&Handlers::A>());
    QueueText(kId, "x");
    // Nothing is registered for this id, 36, and the observer still gets the message, so it does
    // not depend on there being a handler.
    QueueText(NetMessage::SeverCallNumber, "y");
    RunFrames(1);
    EXPECT_THAT(order, ElementsAre("observer 30:x", "observer 36:y"));
    EXPECT_THAT(handlers_->calls, ElementsAre("A:x"));
}

TEST_F(DispatchTest, UnreadablePayloadsAreDroppedWithALogLine) {
    net().AddStringEvent(kId, Texts());
    // One byte above the limit, the smallest size that has to be refused.
    const Bytes oversized = ExpandingGzipPayload(CompressTool::kMaxDecompressedBytes + 1);
    // An empty payload, one with the unknown flag 2, a GzipPayload of three bytes and the
    // oversized one. Each is dropped with one exception entry, making four, and the readable
    // message queued after them still arrives in the same frame.
    for (const Bytes& payload : {Bytes{}, Bytes{0x02, 0x01, 0x00, 'a'}, GzipPayload({1, 2, 3}), oversized}) {
        NetworkManager::AddMessage(NetServerFrame{kId, payload});
    }
    QueueText(kId, "after");
    RunFrames(1);
    EXPECT_THAT(recorder_->texts, ElementsAre("30:after"));
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 4u);
    EXPECT_TRUE(console_.Contains(plat::LogType::Exception,
                                  "network dropped message 30: unknown string payload flag 2"));
}

TEST_F(DispatchTest, ServerFramesWithTheIdsOfConnectionEventsAreOrdinaryMessages) {
    net().SendConnect(Finish()); // a frame taken for a connection event would end this connect
    for (const int id : {100, 101, 103, 104}) {
        net().AddStringEvent(id, Texts());
        // SendConnect began connection 1, so the frames carry that number; with 0 they would be
        // dropped as belonging to an earlier connection. Their ids match connection events, but as
        // NetServerFrame items they still go to the handlers.
        QueueText(id, "{}", kFirstConnection);
    }
    RunFrames(3);
    EXPECT_THAT(recorder_->texts, ElementsAre("100:{}", "101:{}", "103:{}", "104:{}"));
    EXPECT_THAT(recorder_->stateChanges, IsEmpty());
    EXPECT_THAT(recorder_->connectErrors, IsEmpty());
    EXPECT_THAT(recorder_->finishes, IsEmpty());
    EXPECT_FALSE(HeartBetManager::instance().IsRunning());
}

TEST_F(DispatchTest, FramesAndConnectionEventsOfAnEarlierConnectionAreDropped) {
    net().AddStringEvent(kId, Texts());
    QueueText(kId, "earlier");
    for (const auto event : {NetWorkProtocal::Connect, NetWorkProtocal::ConnectError,
                             NetWorkProtocal::Exception, NetWorkProtocal::Disconnect}) {
        // Carries connection 0, from before the first connect. Once SendConnect begins connection
        // 1, these four events and the frame queued above are out of date, which makes the five
        // reports named in the log line.
        NetworkManager::AddMessage(NetConnectionEvent{event, 0});
    }
    net().SendConnect(Finish()); // never completes: nothing of the first connection may end it
    QueueText(kId, "current", kFirstConnection);
    RunFrames(2);
    EXPECT_THAT(recorder_->texts, ElementsAre("30:current"));
    EXPECT_THAT(recorder_->stateChanges, IsEmpty());
    EXPECT_THAT(recorder_->connectErrors, IsEmpty());
    EXPECT_THAT(recorder_->finishes, IsEmpty());
    EXPECT_TRUE(net().isConnecting());
    EXPECT_FALSE(HeartBetManager::instance().IsRunning());
    EXPECT_TRUE(console_.Contains(plat::LogType::Log, "ignored 5 reports of an earlier connection"));
}

TEST_F(DispatchTest, QueueRefusesFramesPastItsLimitButNeverAConnectionChange) {
    const Bytes payload = StringPayload::Encode("{}").value().payload;
    // Fills the queue exactly to its limit without running a frame, so that the very next frame is
    // the first to be refused.
    for (std::size_t index = 0; index < NetworkManager::kMaxQueuedFrames; ++index) {
        ASSERT_TRUE(NetworkManager::AddMessage(NetServerFrame{kId, payload})) << index;
    }
    EXPECT_FALSE(NetworkManager::AddMessage(NetServerFrame{kId, payload}));
    // Connection events are exempt from the limit, because losing one would leave the game with a
    // wrong idea of its connection. The queue therefore ends up one item above the limit.
    EXPECT_TRUE(NetworkManager::AddMessage(NetConnectionEvent{NetWorkProtocal::Disconnect, 0}));
    EXPECT_EQ(NetworkManager::QueuedMessageCount(), NetworkManager::kMaxQueuedFrames + 1);

    RunFrames(1); // hands out kDeliverPerFrame frames
    EXPECT_TRUE(NetworkManager::AddMessage(NetServerFrame{kId, payload}));
}

TEST_F(DispatchTest, RequestWhileOfflineFailsAtOnce) {
    // The answer {"Code":0} is there without a frame having run, so it does not pass through the
    // queue. The callback is also not left behind as a handler, which a later message would
    // otherwise reach.
    net().SendStringMessage(kId, "{}", Texts(), 2.0);
    EXPECT_THAT(recorder_->texts, ElementsAre(R"(30:{"Code":0})"));
    EXPECT_EQ(net().HandlerCount(kId), 0u);
}

TEST_F(DispatchTest, LoginIdsAreNeverWrittenToTheLogGameIdsAre) {
    // The id appears in different surroundings: inside a JSON text that is itself escaped within a
    // string, in a list that mixes texts and objects, and in plain lists of players. It has to be
    // kept out of the log in each form. Six messages stay below the ten per frame, so one frame
    // handles them all.
    const std::vector<std::pair<int, std::string>> received = {
        {NetMessage::Login, R"({"Code":1,"Msg":{"PlayerData":"{\"uniqueId\":\"secret-unique-id\"}"}})"},
        {NetMessage::GetPlayerDetail, R"({"Code":1,"Msgs":["g-1",{"uniqueId":"secret-unique-id"},{}]})"},
        {NetMessage::GetPlayerFriends,
         R"({"Code":1,"Msg":[{"uniqueId":"secret-unique-id","gameId":"g-1"}]})"},
        {NetMessage::SearchPlayer, R"({"Code":1,"Msg":[{"uniqueId":"secret-unique-id","gameId":"g-1"}]})"},
        {NetMessage::HavePlayerGetBingo,
         R"({"Code":7,"Msg":[{"uniqueId":"secret-unique-id","gameId":"g-1"}]})"},
        {NetMessage::GetAllBingoPlayer,
         R"({"Code":1,"Msg":[{"uniqueId":"secret-unique-id","gameId":"g-1"}]})"},
    };
    for (const auto& [id, text] : received) {
        QueueText(id, text);
    }
    RunFrames(1);
    for (const auto& [id, text] : received) {
        EXPECT_TRUE(console_.Contains(plat::LogType::Warning,
                                      "network  recive StringMessage " + std::to_string(id) + "  length:"));
    }
    // Exactly one line per message, so the receipt is still logged and no second warning repeats
    // the text.
    EXPECT_EQ(console_.Count(plat::LogType::Warning), received.size());
    // Searches the entries of all levels, not only the warnings, for the id.
    for (const plat::ConsoleCapture::Entry& entry : console_.entries()) {
        EXPECT_EQ(entry.text.find("secret-unique-id"), std::string::npos) << entry.text;
    }
    // Leaving out whole messages would also pass the search above. The game id must still be
    // readable in the log, so only the login id may be taken out.
    EXPECT_TRUE(console_.Contains(plat::LogType::Warning, R"("gameId":"g-1")"));
}

} // namespace
} // namespace bingo::test
