/*
 * Drives a running server through test clients while its SQLite store either refuses a write or is
 * held in the middle of one. Two tests install a trigger from a second connection, so that a late
 * statement of a multi-step write aborts, and then look for traces of the half-done change. The
 * third parks a write at a gate and shows that rooms, rounds and lookups carry on. A trigger has
 * to be dropped before the refused request can succeed.
 */
#include "data/net/NetDefine.h"
#include "data/net/NetworkCode.h"
#include "tests/server/HookGate.h"
#include "tests/server/ServerFixture.h"

#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace bingo::server::test {

namespace {

constexpr std::chrono::seconds kGiveUp = HookGate::kGiveUp;
constexpr std::int32_t kLevel = 1;

class StoreWrites : public ServerFixture {
protected:
    // Runs SQL on the server's store file through a connection of its own, as another program could.
    void RunOnStore(const char* sql) const {
        sqlite3* raw = nullptr;
        const int opened = sqlite3_open((TestSettings().dataFolder / AccountStore::kFileName).c_str(), &raw);
        // sqlite3_open can hand back a handle even when it fails, so the handle gets its owner
        // before the result is checked.
        const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> database(raw, &sqlite3_close);
        ASSERT_EQ(opened, SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(database.get(), sql, nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(database.get());
    }

    std::shared_ptr<HookGate> HoldWriting() {
        gate_ = std::make_shared<HookGate>();
        server_->OnStoring([gate = gate_] { gate->Pass(); });
        return gate_;
    }

    // Runs after a failed assertion as well, so a write still held at the gate is let go before
    // the fixture is destroyed.
    void TearDown() override {
        if (gate_) {
            gate_->Release();
        }
    }

private:
    std::shared_ptr<HookGate> gate_;
};

// The trigger watches gameId alone, so the account's earlier writes go through and have to be
// undone when the last one aborts.
TEST_F(StoreWrites, ARegistrationWhoseLastWriteFailsStoresNothing) {
    // A new account's game id is written last.
    RunOnStore(
        "CREATE TRIGGER refuse BEFORE UPDATE OF gameId ON accounts BEGIN SELECT RAISE(ABORT, 'no'); END");
    auto client = Connect();
    EXPECT_EQ(CodeOf(client->Ask(NetMessage::Register, JsonObject{{"UniqueId", "ann"}})),
              NetworkCode::OtherErrorCode);
    EXPECT_FALSE(server_->FindAccount("ann"));

    client.reset();
    StopServer();
    RunOnStore("DROP TRIGGER refuse");
    // A fresh server has just the store file to go by, so a row left behind by the aborted write
    // would show up here.
    StartServer();
    EXPECT_FALSE(server_->FindAccount("ann"));
    client = Connect();
    const auto registered = client->Ask(NetMessage::Register, JsonObject{{"UniqueId", "ann"}});
    EXPECT_EQ(CodeOf(registered), NetworkCode::SuccessCode);
    // The default is the answer the test rejects, so a reply without the field fails too.
    EXPECT_FALSE(MiniJsonExtensions::GetBool(MsgOf(registered), "IsOldUser", true));
    EXPECT_FALSE(MiniJsonExtensions::GetString(MsgOf(registered), "GameId").ValueOr("").empty());
}

TEST_F(StoreWrites, AGuestMoveWhoseLastWriteFailsKeepsTheGuestAndCanBeAskedAgain) {
    auto guest = Connect();
    const std::string guestGameId = LogIn(*guest, "mac-9");
    // Version 12 marks the guest's data: the account that reports 12 later holds it, while a newly
    // registered one reports 0.
    ASSERT_EQ(CodeOf(guest->Ask(
                  NetMessage::UpdatePlayerDetail,
                  JsonObject{{"PlayerData", "{\"coinCount\":70}"}, {"KXPlayer", "{}"}, {"Version", 12}})),
              NetworkCode::SuccessCode);
    server_->AskDataCopy(true);
    auto device = Connect();
    const auto registered =
        device->Ask(NetMessage::Register, JsonObject{{"UniqueId", "fb-1"}, {"GustUniqueId", "mac-9"}});
    ASSERT_TRUE(MiniJsonExtensions::GetBool(MsgOf(registered), "IsNeedCopy", false));
    const JsonObject copy{{"GustID", "mac-9"}, {"FBId", "fb-1"}};

    // The guest's removal comes first, the new account's save last.
    RunOnStore("CREATE TRIGGER refuse BEFORE UPDATE ON accounts BEGIN SELECT RAISE(ABORT, 'no'); END");
    // The refusal hits after the guest's row was removed within the same write, so mac-9 is found
    // below only if that removal was undone.
    EXPECT_EQ(CodeOf(device->Ask(NetMessage::CopyDataGustToFB, copy)), NetworkCode::OtherErrorCode);
    RunOnStore("DROP TRIGGER refuse");

    const std::optional<StoredAccount> kept = server_->FindAccount("mac-9");
    const std::optional<StoredAccount> target = server_->FindAccount("fb-1");
    ASSERT_TRUE(kept && target);
    EXPECT_EQ(kept->version, 12);
    EXPECT_EQ(target->version, 0);
    // The guest's connection still acts for it.
    EXPECT_EQ(CodeOf(guest->Ask(NetMessage::PlayerDataRealTimeSync,
                                JsonObject{{"SyncType", 3}, {"SyncData", "Eve"}, {"Version", 12}})),
              NetworkCode::SuccessCode);

    EXPECT_EQ(CodeOf(device->Ask(NetMessage::CopyDataGustToFB, copy)), NetworkCode::SuccessCode);
    EXPECT_FALSE(server_->FindAccount("mac-9"));
    const std::optional<StoredAccount> moved = server_->FindAccount("fb-1");
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->version, 12);
    EXPECT_EQ(moved->gameId, MiniJsonExtensions::GetString(MsgOf(registered), "GameId").ValueOr(""));
    EXPECT_NE(moved->gameId, guestGameId);
}

TEST_F(StoreWrites, RoundsTickAndRoomsAnswerWhileAWriteIsHeld) {
    auto player = Connect();
    (void)LogIn(*player, "bob");
    auto registering = Connect();
    // Installed after bob's login, so the write that gets held is ann's registration and not one
    // of his.
    const auto gate = HoldWriting();
    // Send returns without the answer; Ask would wait for a reply that cannot come before the
    // release.
    registering->Send(NetMessage::Register, JsonObject{{"UniqueId", "ann"}});
    ASSERT_TRUE(gate->AwaitHeld());

    // Entering a room reads the player's stored profile.
    const auto entered = player->Ask(NetMessage::PlayerInOutRoom,
                                     JsonObject{{"Code", 1}, {"Reconnect", false}, {"GameLevel", kLevel}});
    EXPECT_EQ(CodeOf(entered), NetworkCode::SuccessCode);
    EXPECT_EQ(CodeOf(player->Ask(NetMessage::PlayerSelectCard, JsonObject{{"Msg", 2}})),
              NetworkCode::SuccessCode);
    // Advance runs on a thread of its own because a blocked tick could not be timed from the
    // thread that made it.
    auto tick = std::async(std::launch::async, [this] { Advance(kWaitMs); });
    ASSERT_EQ(tick.wait_for(kGiveUp), std::future_status::ready);
    EXPECT_EQ(server_->RoomState(kLevel)->NowState, NetDefine::RounderGameing);
    EXPECT_FALSE(server_->FindAccount("ann"));

    gate->Release();
    EXPECT_EQ(CodeOf(registering->Take(NetMessage::Register)), NetworkCode::SuccessCode);
    EXPECT_TRUE(server_->FindAccount("ann"));
}

} // namespace

} // namespace bingo::server::test
