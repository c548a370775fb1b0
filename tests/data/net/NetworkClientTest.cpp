/*
 * Exercises the network client from connect to close, first against a game server running in the
 * same process on loopback, then over a scripted link without a network. A request leaves through
 * net(). Replies, pushes and a lost connection wait in a queue until the test runs frames, and the
 * frames hand them to handlers on the test thread. Tests then compare what recorder_, console_ and
 * server_ noted. Heartbeats and the connect time-out follow clock_, which a test advances by hand.
 * Exact counts therefore depend on emptying the queue first and on waiting for other threads
 * before frames run or the clock moves.
 */
#include "LoopbackGameServer.h"
#include "NetTestFixture.h"
#include "PayloadBytes.h"
#include "ScriptedServerLink.h"
#include "data/net/CompressTool.h"
#include "data/net/GetBingoMsgBack.h"
#include "data/net/HeartBetManager.h"
#include "data/net/NetMessage.h"
#include "data/net/NetSting.h"
#include "data/net/NetworkCode.h"
#include "data/net/NetworkManager.h"
#include "data/net/RounderDataChangeMsg.h"
#include "data/net/RounderStateMsgCont.h"
#include "data/net/StringPayload.h"
#include "framework/AppConst.h"
#include "platform/core/Console.h"
#include "platform/net/TcpListener.h"
#include "toolkit/base/FieldJson.h"
#include "toolkit/base/JsonValue.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

namespace bingo::test {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// In the recorded texts these ids show up as the number before the colon: kRequest as 30 and kPush
// as 36.
constexpr int kRequest = NetMessage::GetAllBingoPlayer;
constexpr int kPush = NetMessage::SeverCallNumber;
constexpr int kMarker = NetMessage::GetRecommonFriends;

// The client against an in-process server on loopback.
class NetworkClientTest : public NetTestFixture {
protected:
    // The server picks its port, so the client's address settings can be filled in only after
    // server_ is built. The marker reply is set here because Settle() relies on it in whichever
    // test calls it.
    explicit NetworkClientTest(const std::string& serverAddress = "127.0.0.1") : server_(serverAddress) {
        AppConst::ServerIp = serverAddress;
        AppConst::ServerPort = server_.Port();
        server_.ReplyTo(kMarker, {"marker"});
    }
    // A destructor body runs before the members are destroyed, so the world is reset while server_
    // still exists.
    ~NetworkClientTest() override { plat::World::Instance().Reset(); }

    // Connects and waits until the server holds the connection too, so that its pushes reach the client.
    void ConnectAndWait() {
        // finishes must be empty on entry, since exactly one true is expected below. A test that
        // connects a second time clears it first. A failed ASSERT leaves this helper but not the
        // test that called it.
        net().SendConnect(Finish());
        ASSERT_TRUE(PumpUntil([this] { return !recorder_->finishes.empty(); }));
        ASSERT_THAT(recorder_->finishes, ElementsAre(true));
        ASSERT_TRUE(NetworkManager::connected());
        // The count covers the whole test, so a second call waits for the server's second
        // connection.
        ASSERT_TRUE(server_.WaitForConnections(++connections_));
    }

    // Sends a request the server answers and hands out messages until the answer comes: whatever the server
    // had sent before it is handed out by then. (A push from the test thread could overtake a reply the
    // server is still sending from its I/O thread.)
    void Settle() {
        // The handler is added with the first marker and stays for the later ones.
        if (markers_ == 0) {
            net().AddStringEvent(kMarker,
                                 NetworkManager::StringAction::Bind<&NetRecorder::OnMarker>(recorder_));
        }
        ++markers_;
        net().SendStringMessage(kMarker, "marker");
        // Replies and earlier server frames share one ordered connection, so once the answers
        // equal the markers sent, whatever preceded the last answer has been handed out.
        ASSERT_TRUE(PumpUntil([this] { return recorder_->markers == markers_; }));
    }

    // Waits, without running frames, until done() holds; false when it still does not after kPumpLimit.
    static bool WaitUntil(const std::function<bool()>& done) {
        // Real time is used because clock_ stands still while a test waits.
        const auto limit = std::chrono::steady_clock::now() + kPumpLimit;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= limit) {
                return false;
            }
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    // Listens for the length of the test; its port is the one the client connects to.
    LoopbackGameServer server_;
    // Connections the server should have seen so far, raised by ConnectAndWait().
    std::size_t connections_ = 0;
    // Markers sent so far, compared with the answers counted in recorder_.
    std::size_t markers_ = 0;
};

TEST_F(NetworkClientTest, ConnectsSendsAndHandsRepliesOutOnTheMainThread) {
    server_.ReplyTo(kRequest, {R"({"Code":1,"Msg":[]})"});
    net().AddStringEvent(kRequest, Texts());
    ConnectAndWait();
    EXPECT_FALSE(net().isConnecting());
    EXPECT_TRUE(HeartBetManager::instance().IsRunning());
    // The state change is pumped for separately, as it may come in a later frame than the connect
    // callback.
    ASSERT_TRUE(PumpUntil([this] { return !recorder_->stateChanges.empty(); }));
    EXPECT_THAT(recorder_->stateChanges, ElementsAre(true));
    EXPECT_TRUE(console_.Contains(plat::LogType::Warning,
                                  "networkMessage ---->>> conect server sucess ip:127.0.0.1"));

    net().SendStringMessage(kRequest, "");
    ASSERT_TRUE(PumpUntil([this] { return !recorder_->texts.empty(); }));
    EXPECT_THAT(recorder_->texts, ElementsAre(R"(30:{"Code":1,"Msg":[]})"));
    // This thread runs the frames, so a handler called straight from the I/O thread would record
    // another id.
    EXPECT_THAT(recorder_->threads, Each(std::this_thread::get_id()));
    ASSERT_EQ(server_.MessagesOf(kRequest).size(), 1u);
    EXPECT_EQ(server_.MessagesOf(kRequest)[0].text, "");
    // The first heartbeat goes out with the connect, the next only once the clock moves on.
    ASSERT_TRUE(server_.WaitForMessages(NetMessage::HeartBet, 1));
    // Once the heartbeat loop sleeps on the clock it has finished its first turn, so the count of
    // 1 below is not just an early look.
    ASSERT_TRUE(clock_->WaitForSleeper());
    EXPECT_EQ(server_.MessagesOf(NetMessage::HeartBet).size(), 1u);
}

TEST_F(NetworkClientTest, ConnectsByHostName) {
    // Replaces the numeric address set by the fixture, so the name has to be resolved first. The
    // port stays that of the server on 127.0.0.1.
    AppConst::ServerIp = "localhost";
    ConnectAndWait();
}

TEST_F(NetworkClientTest, ConnectWhileConnectedCallsBackAtOnce) {
    ConnectAndWait();
    ASSERT_TRUE(PumpUntil([this] { return !recorder_->stateChanges.empty(); }));
    net().SendConnect(Finish());
    // No frame runs between the call and this check: the second callback must have been called
    // inside SendConnect itself.
    EXPECT_THAT(recorder_->finishes, ElementsAre(true, true));
    RunFrames(2);
    // Two more frames bring no second state change, because nothing about the connection changed.
    EXPECT_EQ(recorder_->stateChanges.size(), 1u);
    EXPECT_TRUE(server_.WaitForConnections(1));
}

TEST_F(NetworkClientTest, ServerFrameSentAtOnceIsHandedOutAfterTheConnect) {
    // The server sends this frame on its own as soon as a connection is made, so it can reach the
    // client while the connect is still being reported.
    server_.GreetWith(kPush, R"({"Code":7,"Msg":1})");
    std::vector<bool> connectedWhenGreeted;
    net().AddStringEvent(kPush, NetworkManager::StringAction([&](int, const std::string&) {
                             // Notes whether the connect callback had already run when the
                             // greeting was handed out; false would mean the order was broken.
                             connectedWhenGreeted.push_back(!recorder_->finishes.empty());
                         }));
    net().SendConnect(Finish());
    ASSERT_TRUE(PumpUntil([&] { return !connectedWhenGreeted.empty(); }));
    EXPECT_THAT(connectedWhenGreeted, ElementsAre(true));
}

TEST_F(NetworkClientTest, RepliesAreHandedOutAtMostTenPerFrame) {
    std::vector<std::string> replies;
    for (int index = 0; index < 25; ++index) {
        replies.push_back(std::to_string(index));
    }
    server_.ReplyTo(kRequest, replies);
    ConnectAndWait();
    // The heartbeat reply would otherwise share the queue with the replies: 26 entries instead of
    // 25, and one of the ten places in the first frame lost to it.
    ASSERT_TRUE(server_.WaitForMessages(NetMessage::HeartBet, 1));
    Settle(); // the heartbeat reply is handed out
    net().AddStringEvent(kRequest, Texts());
    net().SendStringMessage(kRequest, "");
    // Frames are stepped only once all 25 wait in the queue.
    ASSERT_TRUE(WaitUntil([] { return NetworkManager::QueuedMessageCount() == 25; }));
    RunFrames(1);
    EXPECT_EQ(recorder_->texts.size(), 10u);
    RunFrames(1);
    EXPECT_EQ(recorder_->texts.size(), 20u);
    // The third frame finds the 5 that are left after 10 and 10.
    RunFrames(1);
    ASSERT_EQ(recorder_->texts.size(), 25u);
    EXPECT_EQ(recorder_->texts.front(), "30:0");
    EXPECT_EQ(recorder_->texts.back(), "30:24");
}

TEST_F(NetworkClientTest, PushOfTheServerReachesItsHandler) {
    net().AddStringEvent(kPush, Texts());
    ConnectAndWait();
    server_.Push(kPush, R"({"Code":7,"Msg":12})");
    ASSERT_TRUE(PumpUntil([this] { return !recorder_->texts.empty(); }));
    EXPECT_THAT(recorder_->texts, ElementsAre(R"(36:{"Code":7,"Msg":12})"));
}

TEST_F(NetworkClientTest, RoundMessagesOfTheServerReadIntoTheirRecords) {
    server_.ReplyTo(NetMessage::HavePlayerGetBingo, {R"({"Code":1,"Msg":{"PanelIndex":2,"Rank":1}})"});
    for (const int id :
         {NetMessage::StartGameMsg, kPush, NetMessage::HavePlayerGetBingo, NetMessage::NotifiGameOver}) {
        net().AddStringEvent(id, Texts());
    }
    ConnectAndWait();
    server_.Push(NetMessage::StartGameMsg, R"({"Code":7,"IsInGame":true,"JoinByHalfWay":false,"Msg":)"
                                           R"({"RounderTimes":3,"CallNumbers":[12,70],"CallSpeed":4000}})");
    server_.Push(kPush, R"({"Code":7,"Msg":12})");
    // Waiting for both pushes before the claim is sent, and for the claim's reply before the last
    // push, fixes the order of the texts, which body() reads by index.
    ASSERT_TRUE(PumpUntil([this] { return recorder_->texts.size() == 2; }));
    net().SendStringMessage(NetMessage::HavePlayerGetBingo, R"({"PIndex":2,"Code":1})");
    ASSERT_TRUE(PumpUntil([this] { return recorder_->texts.size() == 3; }));
    server_.Push(
        NetMessage::NotifiGameOver,
        R"({"Code":7,"Msgs":[[1],{"UserCount":4,"CardCount":9,"AllBingoCount":3,"NowBingoCount":3}]})");
    ASSERT_TRUE(PumpUntil([this] { return recorder_->texts.size() == 4; }));

    // Cuts off the id that the recorder puts in front: in 36:{"Code":7,"Msg":12} the first colon
    // is at index 2, so the JSON starts at index 3. Later colons belong to the JSON.
    const auto body = [this](std::size_t index) {
        const std::string& text = recorder_->texts[index];
        return MiniJsonExtensions::DecodeJson(text.substr(text.find(':') + 1)).value();
    };
    const JsonObject start = body(0);
    EXPECT_EQ(MiniJsonExtensions::GetInt(start, NetSting::code), NetworkCode::ServerNotifiCode);
    const auto round =
        FieldJson::Read<RounderStateMsgCont>(*MiniJsonExtensions::GetHashtable(start, NetSting::msg));
    EXPECT_THAT(round.CallNumbers, ElementsAre(12, 70));
    EXPECT_EQ(round.CallSpeed, 4000);
    EXPECT_EQ(MiniJsonExtensions::GetInt(body(1), NetSting::msg), 12);
    const JsonObject claim = body(2);
    EXPECT_EQ(MiniJsonExtensions::GetInt(claim, NetSting::code), NetworkCode::SuccessCode);
    EXPECT_EQ(FieldJson::Read<GetBingoMsgBack>(*MiniJsonExtensions::GetHashtable(claim, NetSting::msg)),
              (GetBingoMsgBack{2, 1}));
    const JsonObject gameOver = body(3);
    // The game-over message carries an array of mixed content under its own key: first a list of
    // numbers, then a record. Each element is therefore read as its own type, after the size check
    // that guards both indexes.
    const JsonArray* over = MiniJsonExtensions::GetArrayList(gameOver, NetSting::msgs);
    ASSERT_TRUE(over != nullptr && over->size() == 2);
    EXPECT_THAT(FieldJson::Read<std::vector<std::int32_t>>((*over)[0]), ElementsAre(1));
    // The values are UserCount 4, CardCount 9, AllBingoCount 3 and NowBingoCount 3.
    EXPECT_EQ(FieldJson::Read<RounderDataChangeMsg>((*over)[1]), (RounderDataChangeMsg{4, 9, 3, 3}));
    EXPECT_EQ(server_.MessagesOf(NetMessage::HavePlayerGetBingo)[0].text, R"({"PIndex":2,"Code":1})");
}

TEST_F(NetworkClientTest, LongTextsTravelGzippedBothWays) {
    // One character over the longest text that is sent plain: 1024 characters go out as they are,
    // 1025 are gzipped.
    const std::string longText = std::string(1025, 'g');
    net().AddStringEvent(kPush, Texts());
    ConnectAndWait();
    net().SendStringMessage(kRequest, std::string(1024, 'p'));
    net().SendStringMessage(kRequest, longText);
    ASSERT_TRUE(server_.WaitForMessages(kRequest, 2));
    const std::vector<LoopbackGameServer::Message> sent = server_.MessagesOf(kRequest);
    EXPECT_EQ(sent[0].flag, StringPayload::kPlainFlag);
    EXPECT_EQ(sent[1].flag, StringPayload::kGzipFlag);
    // The server's record holds the text after unpacking, so this checks the round trip and the
    // flag above checks how it travelled.
    EXPECT_EQ(sent[1].text, longText);
    EXPECT_TRUE(
        console_.Contains(plat::LogType::Warning, "network Send StringMessage id:30 old:1025,compre:"));

    // Long enough for the server to gzip it as well; the handler must receive the unpacked 5000
    // characters.
    server_.Push(kPush, std::string(5000, 'h'));
    ASSERT_TRUE(PumpUntil([this] { return !recorder_->texts.empty(); }));
    EXPECT_EQ(recorder_->texts[0], "36:" + std::string(5000, 'h'));
    EXPECT_TRUE(console_.Contains(plat::LogType::Warning, "network  recive StringMessage 36  compre:"));
}

TEST_F(NetworkClientTest, BodyOverTheFrameLimitIsRefusedAndTheConnectionGoesOn) {
    ConnectAndWait();
    std::mt19937 generator(11);
    // Random characters are needed because a repetitive text would shrink below the frame limit.
    // With 94 possible characters each carries about 6.5 bits, so 200,000 of them still take over
    // 160,000 bytes when compressed. The fixed seed repeats the generator's sequence.
    std::uniform_int_distribution<int> printable(0x21, 0x7E);
    std::string noise(200'000, ' ');
    for (char& letter : noise) {
        letter = static_cast<char>(printable(generator));
    }
    net().SendStringMessage(kRequest, noise);
    net().SendStringMessage(kRequest, "after");
    // Messages keep their order on the connection, so if the noise had been sent it would have
    // arrived ahead of "after" and been the first message found below.
    ASSERT_TRUE(server_.WaitForMessages(kRequest, 1));
    RunFrames(1);
    EXPECT_TRUE(console_.Contains(plat::LogType::Error, "network Send StringMessage id:30 refused"));
    ASSERT_EQ(server_.MessagesOf(kRequest).size(), 1u);
    EXPECT_EQ(server_.MessagesOf(kRequest)[0].text, "after");
    EXPECT_TRUE(NetworkManager::connected());
}

TEST_F(NetworkClientTest, LoginIdsAreNeverWrittenToTheLogWhenSent) {
    ConnectAndWait();
    net().SendStringMessage(NetMessage::Login, R"({"UniqueId":"secret-unique-id","GameId":"g-1"})");
    // Here the id sits in a JSON text that is itself a string value, so its quotes are escaped and
    // masking has to work inside the nested text too.
    net().SendStringMessage(
        NetMessage::UpdatePlayerDetail,
        R"({"PlayerData":"{\"uniqueId\":\"secret-unique-id\"}","KXPlayer":"{}","Version":2})");
    net().SendStringMessage(NetMessage::CopyDataGustToFB,
                            R"({"GustID":"secret-device","FBId":"secret-unique-id"})");
    // The last of the three has arrived, so the two sent before it are through as well.
    ASSERT_TRUE(server_.WaitForMessages(NetMessage::CopyDataGustToFB, 1));
    RunFrames(1);
    // The length 46 is that of the text really sent; the masked text in the log has 33 characters,
    // as *** stands in for the 16 of the id.
    EXPECT_TRUE(console_.Contains(
        plat::LogType::Warning,
        R"(network Send StringMessage id:2 length:46 success ----->>> {"UniqueId":"***","GameId":"g-1"})"));
    EXPECT_TRUE(console_.Contains(plat::LogType::Warning, "network Send StringMessage id:6 length:"));
    EXPECT_TRUE(console_.Contains(plat::LogType::Warning, "network Send StringMessage id:31 length:"));
    // All ids above begin with the same prefix, so one search over the whole log covers them,
    // whatever the log type.
    for (const plat::ConsoleCapture::Entry& entry : console_.entries()) {
        EXPECT_EQ(entry.text.find("secret-"), std::string::npos) << entry.text;
    }
}

TEST_F(NetworkClientTest, RequestGetsItsReplyOnceOrTimesOut) {
    server_.ReplyTo(kRequest, {R"({"Code":1})"});
    ConnectAndWait();
    ASSERT_TRUE(server_.WaitForMessages(NetMessage::HeartBet, 1));
    // Takes the heartbeat reply out of the queue, so that the count of 1 awaited below can only be
    // the reply to the request.
    Settle();
    net().SendStringMessage(kRequest, "", Texts(), 1.0);
    // The reply is awaited without running frames: frames move the clock towards its time-out.
    ASSERT_TRUE(WaitUntil([] { return NetworkManager::QueuedMessageCount() == 1; }));
    RunFrames(1);
    ASSERT_EQ(recorder_->texts.size(), 1u);
    // The handler given with the request is removed once the reply is handed out.
    EXPECT_EQ(net().HandlerCount(kRequest), 0u);
    // Were the time-out still armed after the reply, a second text with Code 0 would be recorded
    // here.
    RunFrames(16); // past its time-out
    EXPECT_THAT(recorder_->texts, ElementsAre(R"(30:{"Code":1})"));

    // Unanswered: the time-out reports the local failure, and a late reply is not handed to the requester.
    net().SendStringMessage(kPush, "", Texts(), 1.0);
    // The request's seconds pass with the frames: after 7 frames the 1.0 s is not over, after 9 it
    // is.
    RunFrames(7);
    EXPECT_EQ(recorder_->texts.size(), 1u);
    RunFrames(2);
    EXPECT_THAT(recorder_->texts, ElementsAre(R"(30:{"Code":1})", R"(36:{"Code":0})"));
    server_.Push(kPush, "late");
    // Sent after the late reply, so when this text arrives the late one has already been handled.
    // Had it gone to the old requester, the third text would be "36:late".
    server_.Push(kRequest, "settled");
    net().AddStringEvent(kRequest, Texts());
    ASSERT_TRUE(PumpUntil([this] { return recorder_->texts.size() == 3; }));
    EXPECT_EQ(recorder_->texts.back(), "30:settled");
    EXPECT_EQ(net().HandlerCount(kPush), 0u);
}

TEST_F(NetworkClientTest, RefusedConnectReportsFailure) {
    std::uint16_t closedPort = 0;
    {
        // Listening on port 0 yields a free port. The listener is gone at the end of the block, so
        // nothing answers on that port and the connect is refused.
        plat::net::TcpListener listener(
            [](const std::shared_ptr<plat::net::TcpPeer>&) { return plat::net::TcpCallbacks{}; });
        closedPort = listener.Listen("127.0.0.1", 0);
    }
    AppConst::ServerPort = closedPort;
    net().SendConnect(Finish());
    net().SendConnect(Finish()); // dropped: a connect is under way
    ASSERT_TRUE(PumpUntil([this] { return !recorder_->connectErrors.empty(); }));
    // A single entry shows that the dropped second call never gets its callback, not even with
    // false.
    EXPECT_THAT(recorder_->finishes, ElementsAre(false));
    EXPECT_THAT(recorder_->connectErrors, ElementsAre(true));
    // The connection was never up, so no loss is reported; the failure goes through connectErrors
    // alone.
    EXPECT_THAT(recorder_->stateChanges, IsEmpty());
    EXPECT_FALSE(net().isConnecting());
    EXPECT_FALSE(NetworkManager::connected());
    EXPECT_TRUE(console_.Contains(plat::LogType::Warning, "networkMessage ---->>> conect server error"));
}

TEST_F(NetworkClientTest, ConnectThatCannotStartReportsFailure) {
    // Port numbers end at 65535. The connect fails before it starts, yet must report through the
    // same callback and error event as a refused one.
    AppConst::ServerPort = 70000;
    net().SendConnect(Finish());
    RunFrames(2);
    EXPECT_THAT(recorder_->finishes, ElementsAre(false));
    EXPECT_THAT(recorder_->connectErrors, ElementsAre(true));
    EXPECT_TRUE(console_.Contains(plat::LogType::Exception, "port 70000 out of range"));
}

TEST_F(NetworkClientTest, ServerClosingTheConnectionIsReportedOnce) {
    ConnectAndWait();
    ASSERT_TRUE(server_.WaitForMessages(NetMessage::HeartBet, 1));
    server_.Drop();
    ASSERT_TRUE(PumpUntil([this] { return recorder_->stateChanges.size() == 2; }));
    // Extra frames give a duplicate report of the loss the chance to appear.
    RunFrames(3);
    EXPECT_THAT(recorder_->stateChanges, ElementsAre(true, false));
    EXPECT_FALSE(NetworkManager::connected());
    EXPECT_FALSE(HeartBetManager::instance().IsRunning());
    EXPECT_TRUE(console_.Contains(plat::LogType::Warning, "networkMessage ---->>> disconect server"));

    net().SendStringMessage(kRequest, "dropped"); // silently
    RunFrames(1);
    EXPECT_FALSE(console_.Contains(plat::LogType::Warning, "client.connected----->>false"));
}

TEST_F(NetworkClientTest, LocalCloseIsReportedAsAReceiveException) {
    ConnectAndWait();
    // The client closes its own side. The loss is reported like any other, but the log calls it a
    // receive exception instead of a disconnect by the server.
    NetworkManager::Close();
    ASSERT_TRUE(PumpUntil([this] { return recorder_->stateChanges.size() == 2; }));
    EXPECT_THAT(recorder_->stateChanges, ElementsAre(true, false));
    EXPECT_TRUE(console_.Contains(plat::LogType::Warning, "networkMessage ---->>> receive exception"));
    EXPECT_FALSE(HeartBetManager::instance().IsRunning());

    // ConnectAndWait() returns at once and fails its check if the first connect's result is still
    // there.
    recorder_->finishes.clear();
    ConnectAndWait();
    EXPECT_TRUE(server_.WaitForConnections(2));
}

TEST_F(NetworkClientTest, ReconnectIgnoresTheFramesAndReportsOfTheOldConnection) {
    net().AddStringEvent(kPush, Texts());
    ConnectAndWait();
    ASSERT_TRUE(server_.WaitForMessages(NetMessage::HeartBet, 1));
    // Leaves the queue empty, so the waits for 1 and then 2 entries count the push and the loss
    // and nothing else.
    Settle();
    ASSERT_THAT(recorder_->stateChanges, ElementsAre(true));
    server_.Push(kPush, "old");
    // A close drops what the server has not sent yet, so the push must be through first.
    ASSERT_TRUE(WaitUntil([] { return NetworkManager::QueuedMessageCount() == 1; }));
    server_.Drop();
    // The push and the loss wait in the queue while the new connection is made.
    ASSERT_TRUE(WaitUntil([] { return NetworkManager::QueuedMessageCount() == 2; }));
    ASSERT_FALSE(NetworkManager::connected());
    recorder_->finishes.clear();
    net().SendConnect(Finish());
    ASSERT_TRUE(PumpUntil([this] { return !recorder_->finishes.empty(); }));
    RunFrames(3);
    EXPECT_THAT(recorder_->finishes, ElementsAre(true));
    // The second true belongs to the new connection. A false between or after them would be the
    // old loss, taken for a loss of the new connection.
    EXPECT_THAT(recorder_->stateChanges, ElementsAre(true, true));
    EXPECT_THAT(recorder_->texts, IsEmpty());
    EXPECT_TRUE(NetworkManager::connected());
    EXPECT_TRUE(HeartBetManager::instance().IsRunning());
    // The two reports are the old push and the old loss.
    EXPECT_TRUE(console_.Contains(plat::LogType::Log, "ignored 2 reports of an earlier connection"));
}

TEST_F(NetworkClientTest, FloodPastTheQueueLimitEndsTheConnectionAndItsLossFollowsTheQueuedFrames) {
    ConnectAndWait();
    ASSERT_TRUE(server_.WaitForMessages(NetMessage::HeartBet, 1));
    Settle();
    net().AddStringEvent(kPush, Texts());
    Bytes flood;
    // The bound is inclusive, so one frame more is sent than the queue takes.
    for (std::size_t index = 0; index <= NetworkManager::kMaxQueuedFrames; ++index) {
        const Bytes frame = LoopbackGameServer::Frame(kPush, std::to_string(index));
        flood.insert(flood.end(), frame.begin(), frame.end());
    }
    server_.SendRaw(flood);
    ASSERT_TRUE(WaitUntil([] { return !NetworkManager::connected(); }));
    // The last frame is refused, but the loss is still queued above the limit; otherwise the game
    // would never hear of it.
    ASSERT_TRUE(WaitUntil(
        [] { return NetworkManager::QueuedMessageCount() == NetworkManager::kMaxQueuedFrames + 1; }));

    // The frames and the loss, then one more frame for the bus to post the loss.
    RunFrames(static_cast<int>(NetworkManager::kMaxQueuedFrames) / NetworkManager::kDeliverPerFrame + 2);
    EXPECT_THAT(recorder_->stateChanges, ElementsAre(true, false));
    ASSERT_EQ(recorder_->texts.size(), NetworkManager::kMaxQueuedFrames);
    // Numbering starts at 0, so the last text handed out is one below the limit and the refused
    // frame is the one numbered with the limit itself.
    EXPECT_EQ(recorder_->texts.back(), "36:" + std::to_string(NetworkManager::kMaxQueuedFrames - 1));
    EXPECT_FALSE(HeartBetManager::instance().IsRunning());
    EXPECT_TRUE(console_.Contains(plat::LogType::Exception, "the receive queue refused a frame"));
}

TEST_F(NetworkClientTest, MalformedServerFramesAreDroppedAndTheConnectionStays) {
    net().AddStringEvent(kPush, Texts());
    ConnectAndWait();
    // Small on the wire, but one byte over the limit once unpacked.
    const Bytes oversized = ExpandingGzipPayload(CompressTool::kMaxDecompressedBytes + 1);
    // Each body follows two bytes of length: 00 00 announces nothing, 01 00 announces one byte,
    // and that byte, 0x24, is 36, too short a body to be a message.
    Bytes stream{0x00, 0x00, 0x01, 0x00, 0x24}; // a frame of length 0, a body of one byte
    // Three payloads that cannot be read, then four well-formed frames with ids 100, 101, 103 and
    // 104. Coming from the server, these must not pass for the client's own connection reports,
    // which the checks of stateChanges and finishes below show.
    for (const Bytes& frame : {LoopbackGameServer::FrameOfPayload(kPush, {0x02, 0x01, 0x00, 'x'}),
                               LoopbackGameServer::FrameOfPayload(kPush, GzipPayload({1, 2, 3})),
                               LoopbackGameServer::FrameOfPayload(kPush, oversized),
                               LoopbackGameServer::Frame(100, "{}"), LoopbackGameServer::Frame(101, "{}"),
                               LoopbackGameServer::Frame(103, "{}"), LoopbackGameServer::Frame(104, "{}")}) {
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    server_.SendRaw(stream);
    // The marker's answer follows the whole stream, so its arrival also shows that the reader is
    // still in step with the frame borders.
    Settle();
    RunFrames(2);
    EXPECT_THAT(recorder_->texts, IsEmpty());
    EXPECT_THAT(recorder_->stateChanges, ElementsAre(true));
    EXPECT_THAT(recorder_->finishes, ElementsAre(true));
    EXPECT_TRUE(NetworkManager::connected());
    EXPECT_TRUE(HeartBetManager::instance().IsRunning());
    // Two errors and three exceptions make five reports, as many as there are malformed frames in
    // the stream.
    EXPECT_EQ(console_.Count(plat::LogType::Error), 2u);
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 3u);
    EXPECT_TRUE(console_.Contains(plat::LogType::Warning,
                                  "network  recive StringMessage 104  length:2<<<<<------ {}"));
}

TEST_F(NetworkClientTest, ServerThatStopsAnsweringHeartbeatsIsDroppedSixSecondsAfterTheLastAnswer) {
    HeartBetManager& heartBet = HeartBetManager::instance();
    ConnectAndWait();
    const NetClock::TimePoint connectedAt = clock_->Now();
    ASSERT_TRUE(server_.WaitForMessages(NetMessage::HeartBet, 1));
    Settle();

    // The loop must be asleep before the clock moves. A sleep begun after the advance would count
    // its 3 s from the later time, and the awaited heartbeat would not come.
    ASSERT_TRUE(clock_->WaitForSleeper());
    clock_->Advance(3s);
    ASSERT_TRUE(server_.WaitForMessages(NetMessage::HeartBet, 2));
    Settle();
    // The time is taken when the reply is handed out, which Settle() has just made happen.
    EXPECT_EQ(heartBet.lastReceiveTime(), connectedAt + 3s);

    // The last answer stays at 3 s. The heartbeat at 6 s goes out unanswered and the connection
    // holds, as only 3 s have passed; at 9 s it is 6 s and the connection is dropped.
    server_.AnswerHeartbeats(false);
    ASSERT_TRUE(clock_->WaitForSleeper());
    clock_->Advance(3s);
    ASSERT_TRUE(server_.WaitForMessages(NetMessage::HeartBet, 3));
    Settle();
    EXPECT_TRUE(NetworkManager::connected());
    EXPECT_THAT(recorder_->stateChanges, ElementsAre(true));

    ASSERT_TRUE(clock_->WaitForSleeper());
    clock_->Advance(3s);
    ASSERT_TRUE(PumpUntil([this] { return recorder_->stateChanges.size() == 2; }));
    EXPECT_THAT(recorder_->stateChanges, ElementsAre(true, false));
    EXPECT_FALSE(NetworkManager::connected());
    EXPECT_FALSE(heartBet.IsRunning());
    // Sent at 0, 3 and 6 s; at 9 s the connection is dropped instead of a fourth going out.
    EXPECT_EQ(server_.MessagesOf(NetMessage::HeartBet).size(), 3u);
}

TEST_F(NetworkClientTest, MainThreadThatStopsHandingOutEndsTheConnection) {
    ConnectAndWait();
    // Replies come, but no frame runs, so none is handed out.
    ASSERT_TRUE(server_.WaitForMessages(NetMessage::HeartBet, 1));
    ASSERT_TRUE(clock_->WaitForSleeper());
    // The replies wait in the queue unseen, so the last receive time does not move on. The
    // heartbeat at 3 s still goes out, and at 6 s the connection ends.
    clock_->Advance(3s);
    ASSERT_TRUE(server_.WaitForMessages(NetMessage::HeartBet, 2));
    ASSERT_TRUE(clock_->WaitForSleeper());
    clock_->Advance(3s);
    // No frame runs during this wait, so the heartbeat loop must stop without help from the main
    // thread. Frames are needed afterwards just to report the loss.
    ASSERT_TRUE(WaitUntil([] { return !HeartBetManager::instance().IsRunning(); }));
    ASSERT_TRUE(PumpUntil([this] { return recorder_->stateChanges.size() == 2; }));
    EXPECT_THAT(recorder_->stateChanges, ElementsAre(true, false));
    EXPECT_FALSE(NetworkManager::connected());
    EXPECT_EQ(server_.MessagesOf(NetMessage::HeartBet).size(), 2u);
}

// Separate from the loopback fixture, whose constructor would already have started a server on
// IPv4.
class IPv6ClientTest : public NetTestFixture {};

TEST_F(IPv6ClientTest, ConnectsOverIPv6) {
    // The optional lets the server be built inside the try block and live on after it.
    std::optional<LoopbackGameServer> server;
    try {
        server.emplace("::1");
    } catch (const std::system_error&) {
        GTEST_SKIP() << "no IPv6 loopback on this machine";
    }
    AppConst::ServerIp = "::1";
    AppConst::ServerPort = server->Port();
    net().SendConnect(Finish());
    ASSERT_TRUE(PumpUntil([this] { return !recorder_->finishes.empty(); }));
    EXPECT_THAT(recorder_->finishes, ElementsAre(true));
    // The server is local to this test and is destroyed before the fixture, so the reset cannot be
    // left to the fixture's destructor.
    plat::World::Instance().Reset(); // the client goes before its server
}

// Connects that never reach the network.
class ScriptedConnectTest : public NetTestFixture {
protected:
    // Hands the fixture a factory for scripted links, which the client then uses in place of a
    // real connection.
    ScriptedConnectTest() : NetTestFixture(&ScriptedServerLink::Make) {}
};

TEST_F(ScriptedConnectTest, ConnectWithoutAnswerFailsAfterTenSecondsAndIsClosed) {
    net().SendConnect(Finish());
    bool secondCalled = false;
    net().SendConnect(NetworkManager::ConnectFinish([&secondCalled](bool /*ok*/) { secondCalled = true; }));
    RunFrames(2);
    // One millisecond short of the 10 s limit. Frames do not move this clock, or the two just run
    // would already have pushed it past the limit.
    clock_->Advance(9999ms);
    RunFrames(2);
    EXPECT_TRUE(net().isConnecting());
    EXPECT_THAT(recorder_->finishes, IsEmpty());
    // One link, although SendConnect was called twice: the dropped call opened none.
    EXPECT_EQ(ScriptedServerLink::LiveLinks(), 1);

    clock_->Advance(1ms);
    RunFrames(2);
    EXPECT_THAT(recorder_->finishes, ElementsAre(false));
    EXPECT_THAT(recorder_->connectErrors, ElementsAre(true));
    EXPECT_FALSE(net().isConnecting());
    EXPECT_TRUE(console_.Contains(plat::LogType::Exception, "connect timed out after 10 s"));
    EXPECT_FALSE(secondCalled); // dropped: a connect was under way
    // The link given up by the time-out must be destroyed and not linger until an answer comes.
    EXPECT_EQ(ScriptedServerLink::LiveLinks(), 0);
}

TEST_F(ScriptedConnectTest, FailedConnectIsClosed) {
    // The scripted link answers a connect to this host with a failure.
    AppConst::ServerIp = std::string(ScriptedServerLink::kRefusingHost);
    net().SendConnect(Finish());
    RunFrames(2);
    EXPECT_THAT(recorder_->finishes, ElementsAre(false));
    EXPECT_EQ(ScriptedServerLink::LiveLinks(), 0);
}

TEST_F(ScriptedConnectTest, CloseEndsAConnectUnderWay) {
    net().SendConnect(Finish());
    NetworkManager::Close();
    // The link is gone as soon as Close() returns, before any frame; the callback and the error
    // event follow with the frames below.
    EXPECT_EQ(ScriptedServerLink::LiveLinks(), 0);
    RunFrames(2);
    EXPECT_THAT(recorder_->finishes, ElementsAre(false));
    EXPECT_THAT(recorder_->connectErrors, ElementsAre(true));
}

} // namespace
} // namespace bingo::test
