/*
 * Moves a guest's local data to another account during login, against the in-process server, and
 * checks what is left on disk. StartCopy plays a guest's first start, stores a login record for a
 * second account and starts again until the client asks the server for the copy. A confirmation
 * must rename the guest's two folders and lead to a second login, while silence, refusal, a late
 * confirmation or an unusable id must leave the disk as it was. Server behaviour has to be
 * scripted before StartCopy, because the copy request leaves within it.
 */
#include "LoginTestSupport.h"
#include "data/net/NetMessage.h"
#include "data/player/PlayerData.h"
#include "data/storage/AccountDataManager.h"
#include "data/storage/GameDataBaseManger.h"
#include "platform/core/WallClock.h"
#include "platform/io/FileSystem.h"
#include "session/GameResUpdateUICtrl.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAccount = "linked-account";

// A guest who played on this device logs in under another account, whose server asks for the guest's data.
class LoginDataCopyTest : public LoginFixture {
protected:
    // The guest's first start, then a start under kAccount up to the copy request.
    void StartCopy() {
        // The guest start must come first: it creates the folders that are to be moved and
        // accounts for the first Register and the first Login, so the tests read the second
        // start's messages at index 1.
        FirstStart();
        // The lobby's first steps (the first-login reward, the wallet's sync) are the guest's too.
        Pump(1.0);
        StopClient();
        // Read only after the client has stopped, so that no running client can still change the
        // file the later comparison relies on.
        guestFile_ = GuestFile();
        // Set between the two starts: the guest's own login has to run without a copy, and the
        // next one has to be asked for it.
        game().AskDataCopy(true);
        StoreRecord(kAccount, "");
        Launch();
        ASSERT_TRUE(PumpUntil([this] { return !SentTexts(NetMessage::CopyDataGustToFB).empty(); }, 2.0));
    }

    // A missing body or key reads as an empty text here, so comparisons are made against values
    // that are not empty.
    [[nodiscard]] static std::string Text(const std::optional<JsonObject>& body, std::string_view key) {
        return MiniJsonExtensions::GetString(body, key).ValueOr("");
    }
    [[nodiscard]] static fs::path AccountFolder(const std::string& id) {
        return fs::path(AccountDataManager::accountDataDir()) / id;
    }
    [[nodiscard]] static fs::path RecordFolder(const std::string& id) {
        return fs::path(GameDataBaseManger::DataBaseDir()) / id;
    }
    // True only when both the account folder and the record folder exist; a half-finished move
    // gives false.
    [[nodiscard]] static bool FoldersOf(const std::string& id) {
        return fs::is_directory(AccountFolder(id)) && fs::is_directory(RecordFolder(id));
    }
    // Every path under the data root.
    [[nodiscard]] std::set<fs::path> DiskContent() const {
        // An ordered set makes two snapshots comparable whatever order the directory walk returns.
        // It holds paths alone, so it shows entries created, removed or renamed, not changed file
        // contents.
        std::set<fs::path> paths;
        for (const auto& entry : fs::recursive_directory_iterator(dataRoot_.Path())) {
            paths.insert(entry.path());
        }
        return paths;
    }

    // The guest's account file.
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> GuestFile() const {
        return plat::FileSystem::ReadAllBytes(AccountFolder(DeviceId()) / "gameData.gb");
    }

    std::optional<std::vector<std::uint8_t>> guestFile_;
};

TEST_F(LoginDataCopyTest, MovesTheGuestsFoldersOntoTheConfirmedAccountAndLogsIn) {
    StartCopy();
    const std::optional<JsonObject> copy = Sent(NetMessage::CopyDataGustToFB);
    EXPECT_EQ(Text(copy, "GustID"), DeviceId());
    EXPECT_EQ(Text(copy, "FBId"), kAccount);
    // The name is taken from the second Register, the one sent under kAccount; index 0 is the
    // guest's own.
    const std::string cachedName = Text(Sent(NetMessage::Register, 1), "Name");

    // One Login came from the guest's first start, so the second can only follow the confirmed
    // copy.
    ASSERT_TRUE(PumpUntil([this] { return SentTexts(NetMessage::Login).size() == 2; }, 2.0));
    EXPECT_FALSE(fs::exists(AccountFolder(DeviceId())));
    EXPECT_FALSE(fs::exists(RecordFolder(DeviceId())));
    EXPECT_TRUE(FoldersOf(kAccount));
    EXPECT_EQ(GameDataBaseManger::instance().nowUserId(), kAccount);
    const std::optional<JsonObject> login = Sent(NetMessage::Login, 1);
    EXPECT_EQ(Text(login, "UniqueId"), kAccount);
    EXPECT_EQ(Text(login, "GameId"), game().FindAccount(kAccount)->gameId);
    EXPECT_EQ(PlayerData::i()->name, cachedName) << "the name of the profile the copy began with";
    ASSERT_TRUE(PumpUntil([this] { return LobbyOpen(); }, kLobbyLimitSeconds));
    EXPECT_EQ(Text(Record(), "uniqueId"), kAccount);
    EXPECT_EQ(game().FindAccount(kAccount)->name, cachedName);
}

// Silence sends no answer, Refusal answers with code 0, and Expiry delivers a well-formed
// confirmation after the kept profile's time has run out.
enum class CopyOutcome { Silence, Refusal, Expiry };

class UnconfirmedCopyTest : public LoginDataCopyTest, public ::testing::WithParamInterface<CopyOutcome> {};

TEST_P(UnconfirmedCopyTest, LeavesTheGuestsFolders) {
    const CopyOutcome outcome = GetParam();
    // Only Refusal lets the server answer. For Expiry the server's own confirmation has to be held
    // back too, or it would arrive in time and complete the copy.
    SilenceReplies(NetMessage::CopyDataGustToFB, outcome != CopyOutcome::Refusal);
    if (outcome == CopyOutcome::Refusal) {
        game().RefuseRequests(NetMessage::CopyDataGustToFB, 0);
    }
    StartCopy();
    if (outcome == CopyOutcome::Expiry) {
        // The clock counts ten million ticks a second, so a limit of 60 seconds would give 61 *
        // 10,000,000 = 610,000,000 ticks, one second past it. The cast comes before the
        // multiplication because a 32-bit product would overflow from 215 seconds on.
        const auto past =
            static_cast<std::int64_t>(GameResUpdateUICtrl::kCopyProfileSeconds + 1) * 10'000'000;
        plat::WallClock::SetFixedNow(plat::WallClock::NowTicks() + past);
        Pump(1.0);
        // The server's confirmation comes after the kept profile has expired.
        const JsonObject msg{{"UniqueId", kAccount}, {"GameId", game().FindAccount(kAccount)->gameId}};
        // Handed straight to the screen since the server's replies are silenced; Code 1 and the
        // matching ids leave the elapsed time as the one reason to reject it.
        GameResUpdateUICtrl::instance->OnCopyDataGustToFB(
            NetMessage::CopyDataGustToFB, MiniJsonExtensions::ToJson(JsonObject{{"Code", 1}, {"Msg", msg}}));
    }
    Pump(2.0);
    EXPECT_TRUE(FoldersOf(DeviceId()));
    EXPECT_EQ(GuestFile(), guestFile_) << "the guest's store is as the first start left it";
    EXPECT_EQ(SentTexts(NetMessage::Login).size(), 1U) << "no login after the copy";
    EXPECT_FALSE(ui_.Find(kLobby));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, UnconfirmedCopyTest,
                         ::testing::Values(CopyOutcome::Silence, CopyOutcome::Refusal, CopyOutcome::Expiry));

TEST_F(LoginDataCopyTest, IdsThatNameNoSafeFolderTouchNothingOnDisk) {
    // Without a Register reply the login stops there, so any Login seen below would have been
    // caused by the copy handling.
    SilenceReplies(NetMessage::Register, true);
    Launch();
    ASSERT_TRUE(PumpUntil([this] { return !SentTexts(NetMessage::Register).empty(); }, 2.0));
    SilenceReplies(NetMessage::CopyDataGustToFB, true);
    const plat::Ref<GameResUpdateUICtrl> screen = GameResUpdateUICtrl::instance;
    for (const std::string id : {"", "..", "a/b"}) {
        SCOPED_TRACE("\"" + id + "\"");
        const std::set<fs::path> before = DiskContent();
        // Counted anew in each pass, because the valid request further down may have added to the
        // total in an earlier one.
        const std::size_t copies = SentTexts(NetMessage::CopyDataGustToFB).size();
        screen->DoDataCopy(id);
        EXPECT_EQ(SentTexts(NetMessage::CopyDataGustToFB).size(), copies) << "refused before asking";

        // A copy under a usable id is begun first, so that the bad id enters through the
        // confirmation alone and the second check is exercised apart from the first.
        screen->DoDataCopy(kAccount);
        const JsonObject msg{{"UniqueId", id}, {"GameId", "100001"}};
        screen->OnCopyDataGustToFB(NetMessage::CopyDataGustToFB,
                                   MiniJsonExtensions::ToJson(JsonObject{{"Code", 1}, {"Msg", msg}}));
        Pump(kFrameSeconds);
        EXPECT_EQ(DiskContent(), before);
        EXPECT_TRUE(ui_.IsActive(kConnectDialog));
        EXPECT_TRUE(SentTexts(NetMessage::Login).empty());
    }
    // Nor may a login record name a folder with such an id.
    StopClient();
    for (const std::string id : {"..", "a/b"}) {
        StoreRecord(id, "100001");
        // Taken after StoreRecord, so that whatever storing the record writes is already part of
        // the snapshot and only the start itself is measured.
        const std::set<fs::path> before = DiskContent();
        Launch();
        Pump(1.0);
        EXPECT_EQ(DiskContent(), before) << id;
        StopClient();
    }
}

} // namespace
} // namespace bingo::test
