/*
 * Checks the replaceable operations through which round code reaches the HUD, the tool buttons,
 * the ball strip and other parts, mainly as they behave with nothing installed. A default of the
 * plain kind logs its name on the first call and gives an empty answer. The HUD's node getters
 * instead look into the open round screen, and the tool button's defaults can run the caller's
 * callback after a delay. The hooks are reached through one shared instance, so an installed
 * operation stays until Reset puts the defaults back.
 */
#include "round/RoundHooks.h"

#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "round/BingoGridNode.h"
#include "round/TouristGuideCode.h"
#include "tests/round/KXCommonFunctionFixture.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

class RoundHooksTest : public KXCommonFunctionFixture {
protected:
    [[nodiscard]] std::size_t LogsOf(const std::string& operation) const {
        std::size_t count = 0;
        for (const auto& entry : console_.entries()) {
            // The space after the name keeps an operation from being counted for another whose
            // name merely begins the same way.
            if (entry.type == plat::LogType::Log && entry.text.starts_with(operation + " ")) {
                ++count;
            }
        }
        return count;
    }

    // A round screen whose HUD holds the nodes the HUD's default answers.
    void OpenRoundScreen() const {
        const auto folder = assetsPath() / "Prefabs" / "UIPrefabs";
        std::filesystem::create_directories(folder);
        // The temporary stream is closed at the end of this statement, so the whole template is on
        // disk before OpenUI asks for the screen. The HUD getters find their nodes by this tree,
        // so its names and nesting have to match what they look for.
        std::ofstream(folder / "GameMainUI.template.json") << R"({"name": "GameMainUI", "children": [
            {"name": "Content", "children": [{"name": "GameMainOprations", "children": [
                {"name": "GameMainTopbar", "children": [{"name": "TopbarBox"}, {"name": "DefendTools"}]},
                {"name": "EffectsObject", "children": [{"name": "UsePreventBingoEffectObj"}]}]}]}]})";
        plat::ui::Canvas::CreateSceneCanvas();
        UIManager::instance().OpenUI(UITypeDefine::GameMain);
    }

    std::shared_ptr<BingoGridNode> cell_ = std::make_shared<BingoGridNode>();
};

// Operations that return something are checked inside their lambdas: the answer is a null pointer,
// an empty reference or, for the guide state, -1. Callers must be able to cope with these answers
// when nothing is installed.
TEST_F(RoundHooksTest, EachDefaultLogsOnceAndAnswersNone) {
    struct Case {
        std::string operation;
        std::function<void()> call;
    };
    HudHooks& hud = RoundHooks::hud();
    // Each name is the exact text its log entry has to begin with, so a change to the logged name
    // has to be made here too.
    const std::vector<Case> cases{
        {"GameMainOprationsCtrl.ShowUseToolsTip", [&] { hud.ShowUseToolsTip(ItemType::DoubleXp); }},
        {"GameMainOprationsCtrl.AddPage", [&] { hud.AddPage(); }},
        {"GameMainOprationsCtrl.ReducePage", [&] { hud.ReducePage(); }},
        {"GameMainOprationsCtrl.UseDefentTools", [&] { EXPECT_EQ(hud.UseDefentTools(), nullptr); }},
        {"GameMainOprationsCtrl.UseDefenToolsNoAnimation", [&] { hud.UseDefenToolsNoAnimation(); }},
        {"GameMainOprationsCtrl.ShowRoundOver", [&] { hud.ShowRoundOver(); }},
        {"GameMainOprationsCtrl.ShowTaskProgresTip", [&] { EXPECT_EQ(hud.ShowTaskProgresTip(), nullptr); }},
        {"GameMainOprationsCtrl.ShowMissBall", [&] { hud.ShowMissBall("2 balls missed"); }},
        {"GameMainOprationsCtrl.UpdateRounderDataText", [&] { hud.UpdateRounderDataText(); }},
        {"GameToolsPartCtrl.UseFlyTools",
         [&] { RoundHooks::toolButton().UseFlyTools(cell_, ItemType::CoinTool, false, {}); }},
        {"GameToolsPartCtrl.UseAutoSelectTools",
         [&] { RoundHooks::toolButton().UseAutoSelectTools(cell_, ItemType::AutoSelect1, {}); }},
        {"TopbarBallPartUICtrl.RestShowBalls", [] { RoundHooks::ballStrip().RestShowBalls(); }},
        {"TopbarBallPartUICtrl.MarkBall", [] { RoundHooks::ballStrip().MarkBall(); }},
        {"TopBarCtrl.instance", [] { EXPECT_FALSE(RoundHooks::topBar().instance()); }},
        {"TopBarCtrl.GetIconByType",
         [] { EXPECT_FALSE(RoundHooks::topBar().GetIconByType(ItemType::Coin)); }},
        {"TouristGuideManager.GetTouristGuideState",
         [] {
             EXPECT_EQ(RoundHooks::touristGuide().GetTouristGuideState(TouristGuideCode::useSlotTools), -1);
         }},
        {"TouristGuideManager.SetTouristGuideState",
         [] { RoundHooks::touristGuide().SetTouristGuideState(TouristGuideCode::useDaudAnyNode, 1); }},
        {"RankDataManager.SendGetUseNearRankInfo",
         [] { RoundHooks::season().SendGetUseNearRankInfo(3, 10); }},
        {"GetBingoPlayerManager.UpdateBingoUserList", [] { RoundHooks::winners().UpdateBingoUserList(); }},
    };
    for (const Case& hook : cases) {
        hook.call();
        // The second call must add nothing. LogsOf goes through all the recorded entries, so a
        // repeated log would raise the count to 2.
        hook.call();
        EXPECT_EQ(LogsOf(hook.operation), 1U) << hook.operation;
    }
}

// The same hud reference is asked before the screen opens, while it is open and after it has
// closed. A node remembered from the open screen would fail the last check.
TEST_F(RoundHooksTest, TheHudDefaultAnswersTheNodesOfTheOpenRoundScreen) {
    HudHooks& hud = RoundHooks::hud();
    EXPECT_FALSE(hud.instance()) << "no round screen yet";
    EXPECT_FALSE(hud.topbarBoxTran());

    OpenRoundScreen();
    ASSERT_TRUE(hud.instance());
    EXPECT_EQ(hud.instance()->name(), "GameMainOprations");
    ASSERT_TRUE(hud.topbarBoxTran());
    EXPECT_EQ(hud.topbarBoxTran()->name(), "TopbarBox");
    ASSERT_TRUE(hud.defendTools());
    EXPECT_EQ(hud.defendTools()->name(), "DefendTools");
    ASSERT_TRUE(hud.usePreventBingoEffectObj());
    EXPECT_EQ(hud.usePreventBingoEffectObj()->name(), "UsePreventBingoEffectObj");

    // No frame is run after Close, so the getter has to stop answering at once and not on the next
    // frame.
    UIManager::instance().Close(UITypeDefine::GameMain);
    EXPECT_FALSE(hud.topbarBoxTran()) << "none once the screen is gone";
}

// Each use is timed from the call to its callback. An animated flight and an auto-select call back
// once, after their own constants. A flight without animation, or either tool given no cell, does
// not call back, so code that waits for the callback cannot count on it in those cases.
TEST_F(RoundHooksTest, ToolButtonDefaultsCallBackWhenTheFlightWouldEnd) {
    struct Case {
        const char* name;
        std::function<void(const OwnedCallback&)> use;
        double seconds; // negative: never
    };
    ToolButtonHooks& button = RoundHooks::toolButton();
    const std::vector<Case> cases{
        {"animated flight",
         [&](const auto& done) { button.UseFlyTools(cell_, ItemType::CoinTool, true, done); },
         ToolButtonHooks::kFlySeconds},
        {"flight without animation",
         [&](const auto& done) { button.UseFlyTools(cell_, ItemType::CoinTool, false, done); }, -1.0},
        {"auto-select",
         [&](const auto& done) { button.UseAutoSelectTools(cell_, ItemType::AutoSelect2, done); },
         ToolButtonHooks::kAutoSelectSeconds},
        {"flight to no cell",
         [&](const auto& done) { button.UseFlyTools({}, ItemType::CoinTool, true, done); }, -1.0},
        {"auto-select of no cell",
         [&](const auto& done) { button.UseAutoSelectTools({}, ItemType::AutoSelect2, done); }, -1.0},
    };
    for (const Case& use : cases) {
        const double start = plat::Time::time();
        double calledBackAt = -1.0;
        int calls = 0;
        // An empty owner ties the callback to no node, and the timed cases show that it still
        // runs. The action holds this iteration's locals by reference, so it has to run before the
        // iteration ends.
        use.use({.owner = {}, .action = [&] {
                     calledBackAt = plat::Time::time() - start;
                     ++calls;
                 }});
        // These frames have to outlast both kFlySeconds and kAutoSelectSeconds. If either constant
        // grows beyond them, its case ends with 0 calls and the count here has to grow too.
        RunFrames(16);
        if (use.seconds < 0.0) {
            EXPECT_EQ(calls, 0) << use.name;
        } else {
            EXPECT_EQ(calls, 1) << use.name;
            // A callback comes on a frame, not between two, so the measured time may be off by up
            // to one frame.
            EXPECT_NEAR(calledBackAt, use.seconds, kFrameSeconds) << use.name;
        }
    }
}

TEST_F(RoundHooksTest, ACallbackWhoseOwnerIsDestroyedNeverRuns) {
    const auto owner = plat::World::Instance().CreateNode("cell object");
    int calls = 0;
    RoundHooks::toolButton().UseAutoSelectTools(cell_, ItemType::AutoSelect1,
                                                {.owner = owner, .action = [&] { ++calls; }});
    // The owner is destroyed after two frames, while the auto-select is still waiting. The 16
    // frames that follow run past the moment the callback was due, as the timing test uses the
    // same number to see it happen.
    RunFrames(2);
    plat::World::Instance().Destroy(owner);
    RunFrames(16);
    EXPECT_EQ(calls, 0);
}

TEST_F(RoundHooksTest, AnInstalledOperationReplacesOnlyItsDefault) {
    int roundOvers = 0;
    // The installed lambda refers to a local counter, so it must not stay installed after the
    // test; the Reset below removes it in time.
    RoundHooks::hud().ShowRoundOver = [&] { ++roundOvers; };
    RoundHooks::hud().ShowRoundOver();
    RoundHooks::hud().AddPage();
    EXPECT_EQ(roundOvers, 1);
    EXPECT_EQ(LogsOf("GameMainOprationsCtrl.ShowRoundOver"), 0U);
    EXPECT_EQ(LogsOf("GameMainOprationsCtrl.AddPage"), 1U);

    // Reset restores the default of ShowRoundOver and also forgets which operations have already
    // logged. The console keeps its older entries, so AddPage goes from 1 to 2.
    RoundHooks::instance().Reset();
    RoundHooks::hud().ShowRoundOver();
    RoundHooks::hud().AddPage();
    EXPECT_EQ(roundOvers, 1) << "the defaults are back";
    EXPECT_EQ(LogsOf("GameMainOprationsCtrl.AddPage"), 2U) << "and log once again";
}

} // namespace
} // namespace bingo::test
