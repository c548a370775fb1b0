/*
 * Runs the packaged loading screen headless and checks its timeline: opening, the bar, the lobby
 * behind it, closing and the reports at the end. Show starts a screen at time 0, RunUntil steps
 * the frames to a given moment, and Bar, Label and reports_ tell what the screen has done by then.
 * Frames of 0.125 s are exact in binary, so the tests can compare times and bar values for
 * equality. The bar counts from 0.125 s, which is why the moments used below are offset by one
 * frame.
 */
#include "framework/AppConst.h"
#include "framework/FrameworkComponents.h"
#include "framework/LoadUICtrl.h"
#include "framework/MessageManger.h"
#include "framework/ProjectMessage.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "platform/anim/AnimComponents.h"
#include "platform/anim/Animation.h"
#include "platform/core/Time.h"
#include "platform/io/AppPaths.h"
#include "platform/io/FileSystem.h"
#include "platform/io/Resources.h"
#include "platform/testing/ScreenDrawing.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "tests/support/FrameworkFixture.h"
#include "tests/support/TemporaryDirectory.h"

#include <any>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

constexpr const char* kScreen = "Canvas/UIRoot/LoadingUI";
constexpr const char* kLabel = "Canvas/UIRoot/LoadingUI/Content/ProgressText/Text";
constexpr const char* kLobbyTemplate =
    R"({"rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}})";

// The packaged loading screen on the scene's canvas, in an asset folder with a stand-in lobby (or none), on
// frames of an eighth of a second; what the screen reports is recorded.
class LoadUITest : public FrameworkFixture {
protected:
    // The screen's template is copied and the sprites are linked, so the folder holds just what a
    // test needs and the lobby can be left out.
    explicit LoadUITest(bool withLobby = true) {
        const std::filesystem::path source = BINGO_SOURCE_ASSETS;
        const std::filesystem::path screens = assets_.Path() / "Prefabs/UIPrefabs";
        std::filesystem::create_directories(screens);
        std::filesystem::create_directory_symlink(source / "Sprite", assets_.Path() / "Sprite");
        std::filesystem::copy_file(source / "Prefabs/UIPrefabs/LoadingUI.template.json",
                                   screens / "LoadingUI.template.json");
        if (withLobby) {
            EXPECT_TRUE(
                plat::FileSystem::WriteAtomically(screens / "DaTingUI.template.json", kLobbyTemplate).IsOk());
        }
        plat::AppPaths::SetStreamingAssetsPath(assets_.Path());
        plat::anim::RegisterAnimComponents();
        RegisterFrameworkComponents();
        plat::ui::Canvas::CreateSceneCanvas();
        MessageManger::instance().AddEvent(
            ProjectMessage::LoadingShowFinish,
            MessageManger::Handler([this](int, const std::any&) { reports_.push_back("bus 4"); }));
    }
    // The body of a destructor runs before the members are destroyed, so the assets are unloaded
    // while their folder still exists.
    ~LoadUITest() override { plat::Resources::UnloadUnusedAssets(); }

    // Shows the screen for maxTime seconds; the frame after, it has started at 0.125 s.
    void Show(float maxTime, const LoadUICtrl::WaitThing& waitThing = {}) {
        LoadUICtrl::ShowLoading(
            maxTime, waitThing, [this] { reports_.push_back("finished"); },
            [this] { reports_.push_back("opened"); });
        RunFrames(1);
    }

    // Runs frames until the game time is seconds.
    void RunUntil(double seconds) {
        // Stops at the first frame at or after the given time, so a time between two frames is
        // overshot by less than one frame.
        while (plat::Time::time() < seconds) {
            RunFrames(1);
        }
    }

    [[nodiscard]] float Bar() const {
        return ui_.Get<plat::ui::Slider>(std::string(kScreen) + "/Content/Progress")->value();
    }
    [[nodiscard]] std::string Label() const { return ui_.Text(kLabel); }

    plat::test::TemporaryDirectory assets_;
    plat::ui::TestDriver ui_;
    std::vector<std::string> reports_;
};

TEST_F(LoadUITest, OpensHeadlessWithEveryChildFoundAndStartsTheBarAFifthOfASecondLater) {
    Show(2.0F);
    ASSERT_TRUE(ui_.IsActive(kScreen));
    EXPECT_EQ(LoadUICtrl::instance(), ui_.Get<LoadUICtrl>(kScreen));
    EXPECT_EQ(Label(), "Loading:0%");
    EXPECT_EQ(Bar(), 0.0F);
    EXPECT_TRUE(reports_.empty());

    // The screen was opened at 0, and 0.2 s falls between the frames at 0.125 and 0.25, so the
    // report is first seen here.
    RunUntil(0.25);
    EXPECT_EQ(reports_, std::vector<std::string>{"opened"}) << "0.2 s after the open";
    EXPECT_TRUE(console_.Contains(plat::LogType::Log, "Do LoadAd  Gmae "));
    EXPECT_EQ(Label(), "Loading:0%") << "until the first animated frame";

    RunFrames(1); // 0.25 s after the start, an eighth of the way
    EXPECT_EQ(Bar(), 0.125F);
    EXPECT_EQ(Label(), "Loading:13%") << "rounded up";
    EXPECT_EQ(console_.Count(plat::LogType::Error), 0U);
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0U);
}

TEST_F(LoadUITest, WithoutAWaitThingTheBarRunsTheWholeTimeThenTheLobbyOpensBehind) {
    Show(2.0F);
    RunUntil(2.125); // exactly two seconds after the start
    EXPECT_EQ(Label(), "Loading:100%");
    EXPECT_FALSE(UIManager::instance().FindItem(UITypeDefine::DatingUI));

    RunFrames(1);
    const plat::Ref<plat::Node> lobby = ui_.Find("Canvas/UIRoot/DaTingUI");
    ASSERT_TRUE(lobby);
    EXPECT_EQ(lobby->GetSiblingIndex(), 0) << "behind the loading screen";
    // A negative speed means that the opening animation is played backwards to close the screen.
    EXPECT_LT(
        ui_.Get<plat::anim::Animation>(std::string(kScreen) + "/Content")->GetState("LoadingShow")->speed(),
        0.0F);
    // Holds the node itself, so that the checks below can tell when it is destroyed: the reference
    // then tests as false.
    const plat::Ref<plat::Node> screen = ui_.Find(kScreen);

    RunUntil(2.625);
    EXPECT_TRUE(screen);
    EXPECT_EQ(reports_, std::vector<std::string>{"opened"});
    RunFrames(1);
    EXPECT_FALSE(screen) << "closed half a second after the finish";
    EXPECT_FALSE(LoadUICtrl::instance());
    // One more second, to show that the closing reports come once each and in this order.
    RunFrames(8);
    EXPECT_EQ(reports_, (std::vector<std::string>{"opened", "finished", "bus 4"}));
}

TEST_F(LoadUITest, AWaitThingThatHoldsFillsTheBarOneSecondAfterTheAnimationStarts) {
    Show(30.0F, [] { return true; });
    RunUntil(0.375); // the first animated frame
    // 0.25 s of 30 s is 0.83 percent, rounded up to 1.
    EXPECT_EQ(Label(), "Loading:1%");
    RunUntil(1.25);
    EXPECT_LT(Bar(), 1.0F);
    // The condition holds from the start, so the 30 s no longer matter: the bar is full one second
    // after the frame at 0.375.
    RunUntil(1.375);
    EXPECT_EQ(Bar(), 1.0F);
    EXPECT_EQ(Label(), "Loading:100%");

    RunUntil(2.5);
    EXPECT_FALSE(ui_.Find(kScreen));
    RunFrames(8);
    EXPECT_EQ(reports_, (std::vector<std::string>{"opened", "finished", "bus 4"}));
}

TEST_F(LoadUITest, AWaitThingIsPolledUntilItHolds) {
    bool ready = false;
    Show(30.0F, [&ready] { return ready; });
    RunUntil(3.0);
    // At 3.0 s the bar has run 2.875 of 30 s, about 0.096, so the unmet condition has not sped it
    // up.
    EXPECT_LT(Bar(), 0.1F);
    ready = true;
    // The frame at 3.125 is the first to run with the condition true, so the bar must be short of
    // full at 4.0 and full at 4.125.
    RunFrames(1);
    RunUntil(4.0);
    EXPECT_LT(Bar(), 1.0F);
    RunFrames(1);
    EXPECT_EQ(Bar(), 1.0F) << "one second after the condition held";
}

TEST_F(LoadUITest, IsDrawnWithItsArtAndEveryLabelInside) {
    Show(2.0F);
    RunUntil(1.125); // the bar half full
    ASSERT_EQ(Label(), "Loading:50%");

    plat::test::ScreenDrawing screen;
    const auto findings = screen.DrawTo(plat::test::ScreenDrawing::PicturePath("LoadingUI"));
    // Comparing with an empty list makes a failure print the entries that were found.
    EXPECT_EQ(findings.blankArt, std::vector<std::string>{});
    EXPECT_EQ(findings.textOutside, std::vector<std::string>{});
}

// The same screen in an asset folder that has no lobby template, so opening the lobby must fail.
class LoadUIWithoutLobbyTest : public LoadUITest {
protected:
    LoadUIWithoutLobbyTest() : LoadUITest(false) {}
};

TEST_F(LoadUIWithoutLobbyTest, AMissingLobbyIsLoggedAndTheScreenStillFinishes) {
    Show(1.0F);
    RunUntil(3.0);
    EXPECT_FALSE(ui_.Find(kScreen));
    // The same three reports as with a lobby: the error must not stop the closing steps.
    EXPECT_EQ(reports_, (std::vector<std::string>{"opened", "finished", "bus 4"}));
    EXPECT_GE(console_.Count(plat::LogType::Error), 1U);
    EXPECT_TRUE(console_.Contains(plat::LogType::Error, "DaTingUI"));
}

} // namespace
} // namespace bingo::test
