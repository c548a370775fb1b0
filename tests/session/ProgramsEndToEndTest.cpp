#include "data/player/KXOther.h"
#include "data/player/PlayerData.h"
#include "data/storage/AccountDataManager.h"
#include "framework/SampleDataKey.h"
#include "platform/io/AppPaths.h"
#include "platform/io/PreferenceStore.h"
#include "server/AccountStore.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TemporaryDirectory.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

// Frames of the game's real-time run: the guest login 0.5 s in, then 3.8 s to the lobby, at most 60 a
// second, with room to spare.
constexpr const char* kFrames = "480";

using plat::test::ChildProcess;

// The number after the line's label ("game port 41234").
std::string PortOf(const std::string& line, const std::string& label) {
    if (!line.starts_with(label)) {
        throw std::runtime_error("unexpected line: " + line);
    }
    return std::to_string(std::stoi(line.substr(label.size())));
}

class ProgramsEndToEndTest : public HeadlessGame {
protected:
    plat::test::TemporaryDirectory serverData_;
};

TEST_F(ProgramsEndToEndTest, TwoRealTimeRunsRegisterThenLogInAgainAndKeepTheFirstLoginReward) {
    ChildProcess server({BINGO_SERVER_PATH, "--port", "0", "--web-port", "0", "--res-port", "0", "--data",
                         serverData_.Path().string()});
    const std::string gamePort = PortOf(server.ReadLine(), "game port ");
    const std::string webPort = PortOf(server.ReadLine(), "web port ");

    // The second run logs in automatically from the record the first one stored.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ChildProcess game({BINGO_PATH, "--headless", "--realtime", "--frames", kFrames, "--data-root",
                           dataRoot_.Path().string(), "--server", "Remote", "--game-port", gamePort,
                           "--web-port", webPort});
        const int status = game.Wait();
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    ASSERT_EQ(server.StopWith(SIGTERM) & 0x7f, 0) << "the server ends on SIGTERM";

    plat::PreferenceStore::ResetShared();
    const auto record = MiniJsonExtensions::DecodeJson(
        plat::PreferenceStore::Shared().GetString(SampleDataKey::lastLoginInfoKey));
    ASSERT_TRUE(record) << "the login record is saved";
    const std::string uniqueId = MiniJsonExtensions::GetString(record, "uniqueId").ValueOr("");
    const std::string gameId = MiniJsonExtensions::GetString(record, "gameId").ValueOr("");
    EXPECT_FALSE(gameId.empty());

    AccountDataManager::Init(uniqueId);
    EXPECT_EQ(AccountDataManager::GetInt("datakey_202", 0), 2) << "the login count";
    EXPECT_TRUE(KXOther::i()->isGetFirstReward);
    const std::int64_t coins = PlayerData::i()->coinCount;
    // The reward is 500 coins or two power-ups, credited once.
    EXPECT_TRUE(coins == PlayerData::kDefaultCoinCount || coins == PlayerData::kDefaultCoinCount + 500)
        << coins;
    // The documents read here go with the store, unwritten, so that no later test finds them.
    KXOther::Destroy(false);
    PlayerData::Destroy(false);
    AccountDataManager::Close(false);

    const server::AccountStore store(serverData_.Path());
    const std::optional<server::StoredAccount> account = store.FindByUniqueId(uniqueId);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->gameId, gameId);
    EXPECT_FALSE(account->playerData.empty()) << "the device's documents were uploaded";
    EXPECT_TRUE(account->firstRewardGiven);
    EXPECT_EQ(MiniJsonExtensions::GetLong(MiniJsonExtensions::DecodeJson(account->playerData), "coinCount"),
              coins)
        << "the wallet upload after the reward";
}

} // namespace
} // namespace bingo::test
