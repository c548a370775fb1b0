/*
 * Tests what a StartMain component does to the game when it starts, and how ProgramOptions::Parse
 * turns a command line into settings. The StartMain tests prepare stores, files or a platform, let
 * the component run for some frames, and then look at global values, files and captured console
 * lines. Much of this state is static, so whatever the start should see has to be in place before
 * Launch. The ProgramOptions tests run no frames and check just the filled fields or the returned
 * error.
 */
#include "app/StartMain.h"

#include "app/ProgramOptions.h"
#include "data/player/PlayerData.h"
#include "data/storage/AccountDataManager.h"
#include "data/storage/GameDataBaseManger.h"
#include "framework/AppConfigs.h"
#include "framework/AppConst.h"
#include "framework/FrameworkHooks.h"
#include "framework/LogManger.h"
#include "framework/ProjectCommonFunction.h"
#include "framework/ProjectConstString.h"
#include "framework/ProjectConstValue.h"
#include "framework/SampleDataKey.h"
#include "framework/SchudleManger.h"
#include "platform/core/Application.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/LocalDateTime.h"
#include "platform/core/WallClock.h"
#include "platform/core/World.h"
#include "platform/device/PlatformProfile.h"
#include "platform/io/AppPaths.h"
#include "platform/io/FileSystem.h"
#include "platform/io/PreferenceStore.h"
#include "platform/testing/ConsoleCapture.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TemporaryDirectory.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bingo::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The two constants belong together: 3 * 30 frames of 1/30 second make 3 seconds of game time.
constexpr double kFrameSeconds = 1.0 / 30.0;
constexpr int kFramesPerSecond = 30;

class StartMainTest : public HeadlessGame {
protected:
    // Creates the start object and runs its first frames, so the start has already happened when
    // this returns. The type parameter lets a test launch a subclass with one step replaced.
    template <class Start = StartMain>
    plat::Ref<Start> Launch(StartSettings settings, int frames = 1) {
        auto start = plat::World::Instance().CreateNode("StartMain")->AddComponent<Start>(settings);
        plat::HeadlessDriver().RunFrames(frames, kFrameSeconds);
        return start;
    }

    // Lets the informational lines through, which the tests search to see which steps ran and in
    // what order.
    static StartSettings Verbose() {
        StartSettings settings;
        settings.logLevel = MyLogLevel::Log;
        return settings;
    }

    // The class names of the components on the "[GameManager]" node, in the order the node lists
    // them. The node must exist, so call this only after Launch.
    static std::vector<std::string> ManagerTypes() {
        std::vector<std::string> names;
        const auto managers = plat::World::Instance().FindNode("[GameManager]");
        for (const auto& component : managers->GetComponents<plat::Component>()) {
            // Bound to a reference first, so that typeid looks at the real class of the object and
            // not at the static type Component.
            const plat::Component& manager = *component;
            const std::string name = plat::DemangledName(typeid(manager));
            // Cuts the namespace: in "bingo::UIManager" the last colon is at 6, so the name starts
            // at 7. With no colon, npos + 1 wraps to 0 and the whole name stays.
            names.push_back(name.substr(name.rfind(':') + 1));
        }
        return names;
    }

    // The index of the first captured line that contains the text. A missing text gives
    // entries().size(), one past the last line, so comparing the result with that size tells
    // whether the line was found.
    std::size_t LineIndex(std::string_view text) const {
        const auto& entries = console_.entries();
        for (std::size_t index = 0; index < entries.size(); ++index) {
            if (entries[index].text.find(text) != std::string::npos) {
                return index;
            }
        }
        return entries.size();
    }
};

TEST_F(StartMainTest, CreatesTheManagersInOrderThenOpensTheLoginScreen) {
    Launch(Verbose());
    EXPECT_THAT(ManagerTypes(),
                ::testing::ElementsAre("LogManger", "ResourceManager", "SDKManager", "AdsSuperManager",
                                       "FrameManager", "GamePlayPosManager", "UIManager"));
    // Each step must log before the next. A missing earlier line gets the largest index and fails
    // its comparison.
    EXPECT_LT(LineIndex("TableDataMannager"), LineIndex("SDKManager"));
    EXPECT_LT(LineIndex("SDKManager"), LineIndex("GamePlayPosManager"));
    EXPECT_LT(LineIndex("GamePlayPosManager"), LineIndex("gameresupdateui"));
    // Closes the gap in the chain: a missing last line would also get the largest index and pass
    // the comparison above, so its presence is checked by itself.
    EXPECT_LT(LineIndex("gameresupdateui"), console_.entries().size());
}

// One server choice and its expected result: the entry of AppConst::ServersIps used for the game
// server, and whether the resource server is moved too.
struct ServerCase {
    ServerIP choice;
    std::size_t gameServerEntry;
    bool resourceServerFollows;
};

std::string ServerCaseName(const ::testing::TestParamInfo<ServerCase>& info) {
    constexpr const char* kNames[] = {"Remote", "LocalStab", "LocalDevelop"};
    // The enum value is the index, so the names must stand in the order of the ServerIP values.
    return kNames[static_cast<int>(info.param.choice)];
}

class StartMainServerTest : public StartMainTest, public ::testing::WithParamInterface<ServerCase> {};

TEST_P(StartMainServerTest, ServerChoicePicksTheAddresses) {
    // Read before Launch, which may replace it; the local choices must leave exactly this address
    // in place.
    const std::string privateResourceServer = AppConst::ResServerIp;
    StartSettings settings;
    settings.serverIp = GetParam().choice;
    Launch(settings);
    EXPECT_EQ(AppConst::ServerIp, AppConst::ServersIps[GetParam().gameServerEntry]);
    EXPECT_EQ(AppConst::ResServerIp,
              GetParam().resourceServerFollows ? AppConst::ServersIps[0] : privateResourceServer);
}

// Remote moves both servers to entry 0. LocalStab and LocalDevelop move only the game server, to
// entries 1 and 2.
INSTANTIATE_TEST_SUITE_P(Choices, StartMainServerTest,
                         ::testing::Values(ServerCase{ServerIP::Remote, 0, true},
                                           ServerCase{ServerIP::LocalStab, 1, false},
                                           ServerCase{ServerIP::LocalDevelop, 2, false}),
                         ServerCaseName);

// The single log level in the settings has to reach two places, AppConfigs and the LogManger
// instance, and both are checked.
TEST_F(StartMainTest, CopiesTheSwitchesAndOneLogLevelToBothFilters) {
    StartSettings settings;
    settings.channel = GameChannel::Google;
    settings.isOpenLevel = true;
    settings.debugMode = true;
    settings.isBundleModel = true;
    settings.isUpdateModel = false;
    settings.logLevel = MyLogLevel::Warning;
    Launch(settings);
    EXPECT_EQ(AppConst::Channel, GameChannel::Google);
    EXPECT_TRUE(AppConfigs::IsOpenLevel);
    EXPECT_TRUE(AppConst::DebugMode);
    EXPECT_TRUE(AppConst::BundleMode);
    EXPECT_FALSE(AppConst::UpdateMode);
    EXPECT_EQ(AppConfigs::logLevel, MyLogLevel::Warning);
    EXPECT_EQ(LogManger::instance().loglevel(), MyLogLevel::Warning);
}

TEST_F(StartMainTest, ClearDataEmptiesEveryStore) {
    plat::PreferenceStore::Shared().SetString("datakey_51", "last login");
    // Saved so that the login is in the file as well as in memory when the clearing starts.
    ASSERT_TRUE(plat::PreferenceStore::Shared().Save());
    const fs::path records = GameDataBaseManger::DataBaseDir();
    fs::create_directories(records / "someone");
    // A record and an account file of some other user show that the clearing is not limited to the
    // guest or to an open account.
    std::ofstream(records / "someone" / "PlazzRecord1") << "x";
    const fs::path accounts = AccountDataManager::accountDataDir();
    fs::create_directories(accounts / "someone");
    std::ofstream(accounts / "someone" / "gameData.gb") << "x";

    StartSettings settings;
    settings.isClearnData = true;
    Launch(settings);

    EXPECT_FALSE(plat::PreferenceStore::Shared().HasKey("datakey_51"));
    // The guest's record folder must be there again and empty after the clearing, while the other
    // user's folder is gone.
    EXPECT_TRUE(fs::is_directory(records / GameDataBaseManger::kGuestUserId));
    EXPECT_TRUE(fs::is_empty(records / GameDataBaseManger::kGuestUserId));
    EXPECT_FALSE(fs::exists(records / "someone"));
    EXPECT_TRUE(fs::is_directory(accounts));
    EXPECT_TRUE(fs::is_empty(accounts));
}

// Nothing is planted first, so the clearing has to cope with stores that hold no files. is_empty
// throws for a path that does not exist, so these two checks also prove that the folders were
// made.
TEST_F(StartMainTest, ClearDataOnAnEmptyDeviceLeavesEmptyFolders) {
    StartSettings settings;
    settings.isClearnData = true;
    Launch(settings);
    EXPECT_TRUE(fs::is_empty(fs::path(GameDataBaseManger::DataBaseDir()) / GameDataBaseManger::kGuestUserId));
    EXPECT_TRUE(fs::is_empty(AccountDataManager::accountDataDir()));
}

TEST_F(StartMainTest, DesktopKeepsFrameRateAndSleepAndWritesNoLog) {
    plat::PlatformProfile::Set(plat::Platform::Desktop);
    // Taken before the start, because the desktop must keep whatever value was set and not a
    // particular one.
    const int sleep = plat::Application::sleepTimeout();
    // Three seconds of game time, so that a step delayed by less than that would show in the
    // checks below.
    Launch(Verbose(), 3 * kFramesPerSecond);
    EXPECT_EQ(plat::Application::targetFrameRate(), plat::Application::kNoTargetFrameRate);
    EXPECT_EQ(plat::Application::sleepTimeout(), sleep);
    EXPECT_TRUE(plat::Application::runInBackground());
    EXPECT_FALSE(SchudleManger::exists());
    EXPECT_FALSE(fs::exists(LogManger::logFilePath()));
}

// Runs as long as the desktop test, and the expectations for frame rate, sleep, scheduler and log
// file turn around. Running in the background stays on for both.
TEST_F(StartMainTest, PhoneCapsFramesNeverSleepsAndWritesTheLogFile) {
    plat::PlatformProfile::Set(plat::Platform::Android);
    Launch(Verbose(), 3 * kFramesPerSecond);
    EXPECT_EQ(plat::Application::targetFrameRate(), AppConst::GameFrameRate);
    EXPECT_EQ(plat::Application::sleepTimeout(), plat::SleepTimeout::NeverSleep);
    EXPECT_TRUE(plat::Application::runInBackground());
    EXPECT_TRUE(SchudleManger::exists());
    const auto log = plat::FileSystem::ReadAllText(LogManger::logFilePath());
    // Stops the test when the file is missing, before the empty optional is dereferenced.
    ASSERT_TRUE(log);
    EXPECT_THAT(*log, HasSubstr(":Log-->>>UIManager"));
}

// A start whose InitData step throws, used to see whether the steps after it still run.
class FailingInitData : public StartMain {
public:
    using StartMain::StartMain;
    void InitData() override { throw std::runtime_error("no transform"); }
};

TEST_F(StartMainTest, AFailingStepIsLoggedAndTheRestRuns) {
    Launch<FailingInitData>(Verbose());
    EXPECT_TRUE(console_.Contains(plat::LogType::Exception, "no transform"));
    // The same seven managers as in a normal start: the exception ends its own step, not the
    // start.
    EXPECT_EQ(ManagerTypes().size(), 7u);
    EXPECT_LT(LineIndex("gameresupdateui"), console_.entries().size());
}

TEST_F(StartMainTest, InstallsTheCoinGrantThatFillsAndSavesThePlayersWallet) {
    // The account is opened before the start, so that the granted coins have a store to be written
    // to.
    AccountDataManager::Init("coin-player");
    Launch(StartSettings{});
    // The expected total is counted from the balance after the start, so the test does not depend
    // on the opening amount: 500 would have to become 620.
    const std::int64_t coins = PlayerData::i()->coinCount;
    FrameworkHooks::GrantCoins(120);
    // Read straight after the grant, with no frame or closing between, so the text is there only
    // if the grant itself saved it. It also has to come before the account is closed.
    const std::string stored = AccountDataManager::GetString(SampleDataKey::playerDatakey, {});
    PlayerData::Destroy(false);
    AccountDataManager::Close(false);
    EXPECT_THAT(stored, HasSubstr("\"coinCount\":" + std::to_string(coins + 120)));
}

TEST_F(StartMainTest, MeasuresTheWorldUnitsOfTheStartObject) {
    auto start = plat::World::Instance().CreateNode("StartMain");
    // Launch makes an unscaled node, so this test builds its own and scales it before the
    // component starts. The three factors differ, so swapped axes would show.
    start->SetLocalScale(plat::Vector3{2.0f, 0.5f, 1.0f});
    start->AddComponent<StartMain>(StartSettings{});
    plat::HeadlessDriver().RunFrames(1, kFrameSeconds);
    EXPECT_FLOAT_EQ(ProjectConstValue::localToWorldRate.x, 2.0f);
    EXPECT_FLOAT_EQ(ProjectConstValue::localToWorldRate.y, 0.5f);
    EXPECT_FLOAT_EQ(ProjectConstValue::localToWorldRate.z, 1.0f);
}

TEST_F(StartMainTest, PurgesHeadPicturesNotUsedWithinTheLastMinute) {
    const std::int64_t now = plat::LocalDateTime{2026, 1, 2, 12, 0, 0, 0}.ToTicks();
    // The clock is held still, so the ages of the pictures do not change with the speed of the
    // test.
    plat::WallClock::SetFixedNow(now);
    const fs::path cache = ProjectConstString::headPicLocalCacheDir();
    fs::create_directories(cache);
    for (const char* name : {"recent.jpg", "old.jpg", "unrecorded.jpg"}) {
        // All three files are written just now, so their ages on disk are alike. Which of them go
        // is decided by the recorded access times set below.
        std::ofstream(cache / name) << "jpg";
    }
    ProjectCommonFunction::SetFileLastAccessTime("recent.jpg",
                                                 now - 30 * plat::LocalDateTime::kTicksPerSecond);
    // 61 seconds lies just beyond the minute and 30 seconds well within it. "unrecorded.jpg" gets
    // no time at all and has to be purged like an old one.
    ProjectCommonFunction::SetFileLastAccessTime("old.jpg", now - 61 * plat::LocalDateTime::kTicksPerSecond);

    Launch(StartSettings{});

    EXPECT_TRUE(fs::exists(cache / "recent.jpg"));
    EXPECT_FALSE(fs::exists(cache / "old.jpg"));
    EXPECT_FALSE(fs::exists(cache / "unrecorded.jpg"));
    // The recorded time must go with the file, and then reads 0.
    EXPECT_EQ(ProjectCommonFunction::GetFileLastAccessTime("old.jpg"), 0);
}

// The file asks for the level Error and the flag for Log, and the flag wins. Values that only the
// file gives, such as debugMode, stay, and a channel written as the number 1 reads as Google.
TEST(ProgramOptionsTest, FlagsApplyOverTheSettingsFile) {
    plat::test::TemporaryDirectory folder;
    const fs::path file = folder.Path() / "start.json";
    std::ofstream(file) << R"({"serverIp": "Remote", "channel": 1, "logLevel": "Error", "debugMode": true})";
    // The arguments are views, so the path needs a named string that outlives them.
    const std::string path = file.string();
    const std::vector<std::string_view> arguments = {
        "--settings", path, "--log-level", "Log", "--frames", "12", "--profile", "android", "--clear-data"};
    ProgramOptions options;
    ASSERT_EQ(ProgramOptions::Parse(arguments, options), std::nullopt);
    EXPECT_EQ(options.settings.serverIp, ServerIP::Remote);
    EXPECT_EQ(options.settings.channel, GameChannel::Google);
    EXPECT_EQ(options.settings.logLevel, MyLogLevel::Log);
    EXPECT_TRUE(options.settings.debugMode);
    EXPECT_TRUE(options.settings.isClearnData);
    EXPECT_EQ(options.frames, 12);
    EXPECT_EQ(options.profile, "android");
}

TEST(ProgramOptionsTest, WindowSizeAndScreenshotFormat) {
    struct Case {
        const char* file;
        bool jpeg;
    };
    // The format follows the extension in either case, also behind a folder: "out/SHOT.JPEG" is
    // JPEG.
    for (const Case c : {Case{"shot.png", false}, Case{"shot.jpg", true}, Case{"out/SHOT.JPEG", true}}) {
        const std::vector<std::string_view> arguments = {"--window", "640x480",       "--screenshot",
                                                         c.file,     "--open-screen", "QuitUI"};
        ProgramOptions options;
        ASSERT_EQ(ProgramOptions::Parse(arguments, options), std::nullopt) << c.file;
        EXPECT_EQ(options.window.width, 640);
        EXPECT_EQ(options.window.height, 480);
        ASSERT_TRUE(options.screenshot.has_value());
        EXPECT_EQ(options.screenshot->file, fs::path(c.file));
        EXPECT_EQ(options.screenshot->jpeg, c.jpeg) << c.file;
        EXPECT_EQ(options.openScreen, "QuitUI");
    }
    // Never parsed, so these are the values a run without flags begins with.
    ProgramOptions defaults;
    EXPECT_EQ(defaults.window.width, 1134) << "the window opens at the design size";
    EXPECT_EQ(defaults.window.height, 750);
}

TEST(ProgramOptionsTest, ServerPortsAndARealTimeCountedRun) {
    const std::vector<std::string_view> arguments = {"--game-port", "40001",    "--web-port", "40002",
                                                     "--realtime",  "--frames", "90"};
    ProgramOptions options;
    ASSERT_EQ(ProgramOptions::Parse(arguments, options), std::nullopt);
    EXPECT_EQ(options.gamePort, 40001);
    EXPECT_EQ(options.webPort, 40002);
    EXPECT_TRUE(options.realtime);
    EXPECT_EQ(options.frames, 90);
    ProgramOptions defaults;
    // An absent port is kept apart from any number, so that leaving the flag out changes nothing.
    EXPECT_EQ(defaults.gamePort, std::nullopt) << "AppConst's ports stay";
    EXPECT_FALSE(defaults.realtime);
}

// Each line breaks one rule: a missing value, an unknown word, a file that is not there, a size
// with too few, too many or unusable numbers, or a picture name without a known extension. Ports 0
// and 65536 lie just outside the range 1 to 65535.
TEST(ProgramOptionsTest, RefusesBadCommandLines) {
    const std::vector<std::vector<std::string_view>> bad = {{"--frames"},
                                                            {"--frames", "-1"},
                                                            {"--server", "Moon"},
                                                            {"--nonsense"},
                                                            {"--settings", "/no/such/file"},
                                                            {"--window", "640"},
                                                            {"--window", "0x480"},
                                                            {"--window", "640x480x2"},
                                                            {"--window", "99999x480"},
                                                            {"--screenshot", "shot.gif"},
                                                            {"--screenshot", "png"},
                                                            {"--game-port", "0"},
                                                            {"--game-port", "65536"},
                                                            {"--web-port", "http"}};
    for (const auto& arguments : bad) {
        // Fresh for each line, so nothing set by an earlier refused line can affect the next.
        ProgramOptions options;
        EXPECT_NE(ProgramOptions::Parse(arguments, options), std::nullopt) << arguments.front();
    }
}

} // namespace
} // namespace bingo::test
