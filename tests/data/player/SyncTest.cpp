/*
 * Runs the real network client against a loopback server to check what KXSyncFunction uploads and
 * when. Going online takes two things here: an open connection, made by Connect, and the
 * isPlayOnline flag, which the uploads obey. Each upload is a message 10 whose body holds a type,
 * the data as text and the profile's version in memory. The tests read the recorded bodies back
 * through Received and compare them in the order of sending.
 */
#include "data/common/GameTaskType.h"
#include "data/common/ItemType.h"
#include "data/common/ToolsItem.h"
#include "data/net/NetMessage.h"
#include "data/net/NetworkManager.h"
#include "data/player/GameTaskRecord.h"
#include "data/player/KXCardCollectData.h"
#include "data/player/KXPlayer.h"
#include "data/player/KXSwapValue.h"
#include "data/player/KXSyncFunction.h"
#include "data/player/PlayerData.h"
#include "data/player/SyncCode.h"
#include "framework/AppConst.h"
#include "platform/core/World.h"
#include "tests/data/player/InventoryFixture.h"
#include "tests/data/player/LoopbackSyncServer.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using ::testing::ElementsAre;

// A message 10 as the server reads it.
struct SyncBody {
    std::int32_t syncType = 0;
    std::string syncData;
    std::int64_t version = 0;
    // ElementsAre and EXPECT_EQ compare whole bodies through this operator, so a field added to
    // the struct is compared as well.
    bool operator==(const SyncBody&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SyncBody. Without it a mismatch would be printed as raw bytes.
void PrintTo(const SyncBody& body, std::ostream* out) {
    *out << "{" << body.syncType << ", " << body.syncData << ", " << body.version << "}";
}

// The client connected to a loopback server that records what it is sent.
class SyncTest : public InventoryFixture {
protected:
    // Far above any loopback round trip; reached only when the connection never comes up.
    static constexpr std::chrono::seconds kConnectLimit{30};

    // The server is a member and thus already built when this body runs, so its port is known. The
    // address must be set before a test calls Connect.
    SyncTest() {
        AppConst::ServerIp = "127.0.0.1";
        AppConst::ServerPort = server_.Port();
    }
    // The client goes first: its threads end before the server does.
    ~SyncTest() override {
        plat::World::Instance().Reset();
        AppConst::ServerIp = savedServerIp_;
        AppConst::ServerPort = savedServerPort_;
    }

    // Frames are run while waiting so that the client can make progress in the game loop, and the
    // short sleep leaves time to its threads. A failed assertion ends only this helper, not the
    // test that called it.
    void Connect() {
        NetworkManager::instance().SendConnect();
        const auto limit = std::chrono::steady_clock::now() + kConnectLimit;
        while (!NetworkManager::connected() && std::chrono::steady_clock::now() < limit) {
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(NetworkManager::connected());
    }

    // The first count messages 10 the server got; fails when fewer come.
    std::vector<SyncBody> Received(std::size_t count) {
        // A function that returns a value cannot use the fatal ASSERT macros, so after a timeout
        // the bodies received so far are still returned.
        EXPECT_TRUE(server_.WaitForMessages(NetMessage::PlayerDataRealTimeSync, count));
        std::vector<SyncBody> bodies;
        // The list is not cut to count, so a surplus upload that has already arrived makes
        // ElementsAre fail.
        for (const auto& message : server_.MessagesOf(NetMessage::PlayerDataRealTimeSync)) {
            // A body that cannot be decoded does not stop the loop. If SyncData is not a string,
            // the placeholder text takes its place and shows up in the comparison.
            const std::optional<JsonObject> body = MiniJsonExtensions::DecodeJson(message.text);
            bodies.push_back({MiniJsonExtensions::GetInt(body, "SyncType"),
                              MiniJsonExtensions::GetString(body, "SyncData").ValueOr("<not a text>"),
                              MiniJsonExtensions::GetLong(body, "Version")});
        }
        return bodies;
    }

    LoopbackSyncServer server_;

private:
    // Default member initializers run before the constructor's body, so these hold the settings
    // from before the test replaced them.
    std::string savedServerIp_ = AppConst::ServerIp;
    int savedServerPort_ = AppConst::ServerPort;
};

// The version is set without a save, which shows that the body takes it from memory. The data is
// escaped into a string, not nested as an object.
TEST_F(SyncTest, TheBodyCarriesTheDataAsTextAndTheVersionInMemory) {
    PlayerData::i()->version = 41;
    EXPECT_EQ(KXSyncFunction::GetSendJson(SyncCode::plazzDataChange, R"({"1":3})"),
              R"({"SyncType":7,"SyncData":"{\"1\":3}","Version":41})");
}

TEST_F(SyncTest, OfflineNothingIsSentNorKeptForLater) {
    // The connection is up during the offline part, so only the isPlayOnline flag can hold the
    // uploads back.
    Connect();
    const std::vector<std::function<void()>> senders{
        KXSyncFunction::SendSyncWealth,        KXSyncFunction::SendSyncName,
        KXSyncFunction::SendSyncHeadpic,       KXSyncFunction::SendSyncCardCollectData,
        KXSyncFunction::SendSyncRankInfo,      KXSyncFunction::SendSyncPlazzData,
        KXSyncFunction::SendSyncPrivateInfo,   KXSyncFunction::SendSyncTaskData,
        KXSyncFunction::SendSyncAlearyHaveDaus};
    for (const auto& send : senders) {
        send();
    }
    // Creates the album, so that the save below has one to write and a reason to upload.
    static_cast<void>(KXCardCollectData::i());
    KXCardCollectData::Save();
    GameTaskRecord::Save();
    RunFrames(1);

    // A message sent or queued while offline would reach the server ahead of this one and take its
    // place in the list.
    KXSwapValue::isPlayOnline = true;
    PlayerData::i()->name = "Ada";
    KXSyncFunction::SendSyncName();
    const std::int64_t version = PlayerData::i()->version;
    EXPECT_THAT(Received(1), ElementsAre(SyncBody{SyncCode::nameChange, "Ada", version}))
        << "the first message 10 the server sees is the one sent online";
}

TEST_F(SyncTest, OnlineEachUploadSendsItsTypeAndData) {
    Connect();
    KXSwapValue::isPlayOnline = true;
    const std::shared_ptr<PlayerData> profile = PlayerData::i();
    profile->name = "Ada";
    profile->headPicPath = "0_3";
    // This is more than 32 bits can hold, so a narrowing on the way to the JSON would change the
    // number.
    profile->coinCount = 12345678901;
    profile->exper = 40;
    profile->allowAddFriends = false;
    const std::shared_ptr<KXPlayer> progress = KXPlayer::i();
    progress->power = R"({"CoinTool":3})";
    progress->cardCollectData = R"({"levelDatas":[]})";
    progress->allBingoCount = 9;
    progress->playerBreakEggSave = std::vector<ToolsItem>{{ItemType::Coin, 5100}};
    progress->plazzData = R"({"1":4})";
    progress->taskData = "[]";
    progress->aleryHaveDaubs = {1, 3};
    // One version serves for all nine bodies, as an upload reports the version without raising it.
    const std::int64_t version = profile->version;

    KXSyncFunction::SendSyncWealth();
    KXSyncFunction::SendSyncName();
    KXSyncFunction::SendSyncHeadpic();
    KXSyncFunction::SendSyncCardCollectData();
    KXSyncFunction::SendSyncRankInfo();
    KXSyncFunction::SendSyncPlazzData();
    KXSyncFunction::SendSyncPrivateInfo();
    KXSyncFunction::SendSyncTaskData();
    KXSyncFunction::SendSyncAlearyHaveDaus();

    // The expected texts also fix the order and spelling of the keys. Power is a JSON text inside
    // the data and so appears escaped, while the reward list is a real array and an unset list is
    // written as null.
    EXPECT_THAT(
        Received(9),
        ElementsAre(
            SyncBody{1,
                     R"({"CoinCount":12345678901,"DiamonCount":10,"KeyCount":5,"Power":"{\"CoinTool\":3}",)"
                     R"("PlayerLevel":1,"Exper":40,"PlayerBuyRemoveAd":false})",
                     version},
            SyncBody{3, "Ada", version}, SyncBody{4, "0_3", version},
            SyncBody{5, R"({"levelDatas":[]})", version},
            SyncBody{6,
                     R"({"AllBingoCount":9,"AllPlayCardCount":0,"AllRounderTimes":0,"SmallLevelOpen":1,)"
                     R"("SmallLevelRewards":null,"PlayerBreakEggSave":[{"type":"Coin","count":5100}],)"
                     R"("UnlockCardCount":2,"AllFinishPlazzCount":0,"NowLevelPlayTimes":0})",
                     version},
            SyncBody{7, R"({"1":4})", version},
            SyncBody{8, R"({"PublicInfo":true,"AllowAddFriends":false})", version},
            SyncBody{9, "[]", version}, SyncBody{10, "[1,3]", version}));
}

TEST_F(SyncTest, SavingTheAlbumOrTheTasksUploadsThem) {
    Connect();
    KXSwapValue::isPlayOnline = true;
    static_cast<void>(KXCardCollectData::i());
    KXCardCollectData::Save();
    // The version is read between the two saves, because the second raises it again and each body
    // must carry the one of its own save.
    const std::int64_t albumVersion = PlayerData::i()->version;
    GameTaskRecord::AddRecoder(std::make_shared<GameTaskRecord>(4, GameTaskType::Achiever), true);
    const std::int64_t tasksVersion = PlayerData::i()->version;

    const std::vector<SyncBody> bodies = Received(2);
    // Received may return fewer bodies after a timeout, so the size is checked fatally before
    // indexing.
    ASSERT_EQ(bodies.size(), 2U);
    EXPECT_EQ(bodies[0],
              (SyncBody{SyncCode::cardCollectDataChange, KXPlayer::i()->cardCollectData, albumVersion}));
    EXPECT_EQ(bodies[1], (SyncBody{SyncCode::taskDataChange, KXPlayer::i()->taskData, tasksVersion}));
    EXPECT_EQ(albumVersion + 1, tasksVersion) << "each save raised the version before its upload";
}

} // namespace
} // namespace bingo::test
