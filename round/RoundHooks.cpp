/*
 * Fills the tables of functions through which the round reaches its screens and services.
 * Construction and Reset take the same path, which assigns whole tables and so discards installed
 * replacements as well. The HUD node slots look their node up in the open round screen at each
 * call; the other defaults report themselves through logged_, once per operation name, and answer
 * with an empty or neutral value. Several of them also run or schedule the continuation they were
 * given, so that a flow waiting for it can go on.
 */
#include "round/RoundHooks.h"

#include "framework/SchudleManger.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "framework/Util.h"

#include <string>
#include <utility>

namespace bingo {
namespace {

constexpr std::string_view kHudPath = "Content/GameMainOprations";

// Runs the callback after seconds, dropped unrun once its owner is destroyed.
void ScheduleOwned(const OwnedCallback& callback, double seconds) {
    if (!callback.action) {
        return;
    }
    const SchudleManger::Action action(callback.action);
    // Without an owner there is nothing whose destruction should cancel the action, so it is
    // scheduled plainly.
    if (callback.owner.empty()) {
        SchudleManger::instance().Schudle(action, seconds);
    } else {
        SchudleManger::instance().Schudle(action, seconds, callback.owner);
    }
}

} // namespace

RoundHooks::RoundHooks() {
    Reset();
}

void RoundHooks::LogMissingOnce(std::string_view operation) {
    // The set compares a string_view directly, through std::less<>, so a repeated call builds no
    // string.
    if (logged_.contains(operation)) {
        return;
    }
    logged_.emplace(operation);
    Util::Log(std::string(operation) + " is not installed: nothing done");
}

plat::Ref<plat::Node> RoundHooks::HudChild(std::string_view path) {
    const auto screen = UIManager::instance().FindItem(UITypeDefine::GameMain);
    if (!screen || !screen->uiObj) {
        return {};
    }
    const plat::Ref<plat::Node> hud = screen->uiObj->Find(kHudPath);
    // An empty path asks for the HUD object itself, as the instance slot does.
    if (!hud || path.empty()) {
        return hud;
    }
    return hud->Find(path);
}

void RoundHooks::Reset() {
    logged_.clear();
    // Each default reports itself under the name of the operation it stands in for.
    auto missing = [this](std::string_view operation) {
        // The lambda keeps the string_view and the this pointer, not copies of what they refer to:
        // the name must outlive the slot, as the literals below do, and a slot copied out of the
        // tables must not run after this instance is gone. It accepts whatever arguments the slot
        // has and returns nothing, so slots with a result need a lambda of their own.
        return [this, operation](auto&&...) { LogMissingOnce(operation); };
    };

    // The table is assigned whole: a slot left out of the braces becomes an empty function, and
    // calling one throws std::bad_function_call. A new slot therefore needs a default here.
    hud_ = HudHooks{
        .instance = [] { return HudChild({}); },
        .topbarBoxTran = [] { return HudChild("GameMainTopbar/TopbarBox"); },
        .usePreventBingoEffectObj = [] { return HudChild("EffectsObject/UsePreventBingoEffectObj"); },
        .defendTools = [] { return HudChild("GameMainTopbar/DefendTools"); },
        .ShowUseToolsTip = missing("GameMainOprationsCtrl.ShowUseToolsTip"),
        .AddPage = missing("GameMainOprationsCtrl.AddPage"),
        .ReducePage = missing("GameMainOprationsCtrl.ReducePage"),
        .UseDefentTools =
            [this] {
                LogMissingOnce("GameMainOprationsCtrl.UseDefentTools");
                return plat::anim::SequencePtr();
            },
        .UseDefenToolsNoAnimation = missing("GameMainOprationsCtrl.UseDefenToolsNoAnimation"),
        .ShowRoundOver = missing("GameMainOprationsCtrl.ShowRoundOver"),
        .ShowTaskProgresTip =
            [this] {
                LogMissingOnce("GameMainOprationsCtrl.ShowTaskProgresTip");
                return plat::anim::SequencePtr();
            },
        .ShowMissBall = missing("GameMainOprationsCtrl.ShowMissBall"),
        .UpdateRounderDataText = missing("GameMainOprationsCtrl.UpdateRounderDataText"),
    };

    toolButton_ = ToolButtonHooks{
        .UseFlyTools =
            [this](const std::shared_ptr<BingoGridNode>& cell, ItemType /*type*/, bool isAnimation,
                   const OwnedCallback& callback) {
                // Without a cell nothing is logged and the callback is not scheduled either.
                if (!cell) {
                    return;
                }
                LogMissingOnce("GameToolsPartCtrl.UseFlyTools");
                // A flight that is not animated leaves the callback unrun, unlike
                // UseAutoSelectTools, which schedules it whenever there is a cell.
                if (isAnimation) {
                    ScheduleOwned(callback, ToolButtonHooks::kFlySeconds);
                }
            },
        .UseAutoSelectTools =
            [this](const std::shared_ptr<BingoGridNode>& cell, ItemType /*type*/,
                   const OwnedCallback& callback) {
                if (!cell) {
                    return;
                }
                LogMissingOnce("GameToolsPartCtrl.UseAutoSelectTools");
                ScheduleOwned(callback, ToolButtonHooks::kAutoSelectSeconds);
            },
    };

    ballStrip_ = BallStripHooks{
        .RestShowBalls = missing("TopbarBallPartUICtrl.RestShowBalls"),
        .MarkBall = missing("TopbarBallPartUICtrl.MarkBall"),
    };

    topBar_ = TopBarHooks{
        .instance =
            [this] {
                LogMissingOnce("TopBarCtrl.instance");
                return plat::Ref<plat::Node>();
            },
        .GetIconByType =
            [this](ItemType /*type*/) {
                LogMissingOnce("TopBarCtrl.GetIconByType");
                return plat::Ref<plat::Node>();
            },
    };

    touristGuide_ = TouristGuideHooks{
        .GetTouristGuideState =
            [this](int /*index*/) {
                LogMissingOnce("TouristGuideManager.GetTouristGuideState");
                return TouristGuideHooks::kNeverStored;
            },
        .SetTouristGuideState = missing("TouristGuideManager.SetTouristGuideState"),
    };

    season_ = SeasonHooks{
        .SendGetUseNearRankInfo = missing("RankDataManager.SendGetUseNearRankInfo"),
    };

    winners_ = WinnersHooks{
        .UpdateBingoUserList = missing("GetBingoPlayerManager.UpdateBingoUserList"),
    };

    newVersion_ = NewVersionHooks{
        .Show =
            [this](const std::string& /*version*/, bool /*isForceUp*/, const std::function<void()>& next) {
                LogMissingOnce("AppNewVersionTipUICtrl.Show");
                // next may be empty, and calling an empty std::function throws.
                if (next) {
                    next();
                }
            },
    };
}

} // namespace bingo
