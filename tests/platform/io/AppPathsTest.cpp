/*
 * Checks how the data folder and the assets folder are chosen from an explicit setting,
 * environment variables and built-in defaults, in that order. The fixture clears the variables
 * that take part and fixes HOME, so the expected paths do not depend on the machine. The explicit
 * settings and the platform profile are static, so they are put back after each test.
 */
#include "platform/io/AppPaths.h"

#include "platform/device/PlatformProfile.h"
#include "tests/support/ScopedEnvironment.h"

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace plat {
namespace {

namespace fs = std::filesystem;

class AppPathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {AppPaths::kDataRootVariable, AppPaths::kAssetsVariable, "XDG_DATA_HOME"}) {
            environment_.Unset(name);
        }
        environment_.Set("HOME", "/home/player");
    }
    void TearDown() override {
        AppPaths::Reset();
        PlatformProfile::Set(Platform::Desktop);
    }

    test::ScopedEnvironment environment_;
};

TEST_F(AppPathsTest, DataRootFollowsPrecedence) {
    // nullopt leaves a source unset, while an empty string sets it to nothing; the table shows
    // that both fall through to the next source.
    struct Case {
        const char* name;
        std::optional<std::string> explicitRoot;
        std::optional<std::string> rootVariable;
        std::optional<std::string> xdgDataHome;
        fs::path expected;
    };
    // An explicit root or the root variable is used as it stands, while the XDG and home folders
    // get "bingo" added. In the last row "." is dropped and "b/.." cancels out, so
    // "/a/./b/../root" becomes "/a/root".
    const Case cases[] = {
        {"explicit beats all", "/explicit", "/from-env", "/xdg", "/explicit"},
        {"variable beats xdg", std::nullopt, "/from-env", "/xdg", "/from-env"},
        {"xdg data home", std::nullopt, std::nullopt, "/xdg", "/xdg/bingo"},
        {"home", std::nullopt, std::nullopt, std::nullopt, "/home/player/.local/share/bingo"},
        {"empty values count as unset", "", "", "", "/home/player/.local/share/bingo"},
        {"relative xdg is ignored", std::nullopt, std::nullopt, "relative/xdg",
         "/home/player/.local/share/bingo"},
        {"normalised", "/a/./b/../root", std::nullopt, std::nullopt, "/a/root"},
    };
    for (const Case& c : cases) {
        // Each row has to start clean: Reset drops the explicit root of the row before, and both
        // variables are set or unset every time.
        AppPaths::Reset();
        if (c.explicitRoot) {
            AppPaths::SetDataRoot(*c.explicitRoot);
        }
        c.rootVariable ? environment_.Set(AppPaths::kDataRootVariable, *c.rootVariable)
                       : environment_.Unset(AppPaths::kDataRootVariable);
        c.xdgDataHome ? environment_.Set("XDG_DATA_HOME", *c.xdgDataHome)
                      : environment_.Unset("XDG_DATA_HOME");
        EXPECT_EQ(AppPaths::DataRoot(), c.expected) << c.name;
    }
}

TEST_F(AppPathsTest, RelativeSettingsAreTakenAgainstTheCurrentFolder) {
    AppPaths::SetDataRoot("data");
    // A relative explicit root is completed with the current folder, and so is the root variable
    // below, whereas a relative XDG_DATA_HOME is ignored.
    EXPECT_EQ(AppPaths::DataRoot(), fs::current_path() / "data");

    // Without this reset the explicit root would still win over the variable.
    AppPaths::Reset();
    environment_.Set(AppPaths::kDataRootVariable, "env-data");
    EXPECT_EQ(AppPaths::DataRoot(), fs::current_path() / "env-data");
}

TEST_F(AppPathsTest, WithoutHomeTheAccountsHomeFolderIsUsed) {
    environment_.Unset("HOME");
    const fs::path root = AppPaths::DataRoot();
    // The account's home folder differs between machines, so only the fixed end of the path,
    // "share/bingo", is compared.
    EXPECT_TRUE(root.is_absolute()) << root;
    EXPECT_EQ(root.filename(), "bingo");
    EXPECT_EQ(root.parent_path().filename(), "share");
}

TEST_F(AppPathsTest, PersistentDataPathDependsOnThePlatform) {
    AppPaths::SetDataRoot("/data/root");
    EXPECT_EQ(AppPaths::PersistentDataPath(), "/data/root");

    PlatformProfile::Set(Platform::Android);
    // The data root stays the same; the Android profile only adds "android/files" below it.
    EXPECT_EQ(AppPaths::PersistentDataPath(), "/data/root/android/files");
}

TEST_F(AppPathsTest, StreamingAssetsFollowPrecedence) {
    // On Linux this link points to the running program, so the default is the "assets" folder
    // beside the executable and does not depend on the current folder.
    const fs::path executableFolder = fs::read_symlink("/proc/self/exe").parent_path();
    EXPECT_EQ(AppPaths::StreamingAssetsPath(), executableFolder / "assets");

    environment_.Set(AppPaths::kAssetsVariable, "/packaged");
    EXPECT_EQ(AppPaths::StreamingAssetsPath(), "/packaged");

    AppPaths::SetStreamingAssetsPath("/explicit/assets");
    EXPECT_EQ(AppPaths::StreamingAssetsPath(), "/explicit/assets");

    // Reset drops the explicit path but leaves the environment alone, so the variable decides
    // again.
    AppPaths::Reset();
    EXPECT_EQ(AppPaths::StreamingAssetsPath(), "/packaged");
}

} // namespace
} // namespace plat
