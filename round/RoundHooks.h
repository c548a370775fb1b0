#pragma once

#include "data/common/ItemType.h"
#include "framework/SingleSysObj.h"
#include "platform/anim/Sequence.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace bingo {

class BingoGridNode;

// A callback that ends unrun once its owner, a scene object, is destroyed; one without an owner always runs.
struct OwnedCallback {
    plat::Ref<plat::Object> owner;
    std::function<void()> action;
};

// The round HUD, GameMainOprationsCtrl on the round screen's "Content/GameMainOprations". The default
// answers the HUD's nodes from the open round screen (none while it is not open); its other operations
// log once and do nothing, and those returning a sequence return none.
struct HudHooks {
    // The HUD's object: icons flying to the break-egg box are moved under it while they fly.
    std::function<plat::Ref<plat::Node>()> instance;
    // "GameMainTopbar/TopbarBox", the break-egg box with its clip.
    std::function<plat::Ref<plat::Node>()> topbarBoxTran;
    // "EffectsObject/UsePreventBingoEffectObj", the template of the flying prevent effect.
    std::function<plat::Ref<plat::Node>()> usePreventBingoEffectObj;
    // "GameMainTopbar/DefendTools", the defend button.
    std::function<plat::Ref<plat::Node>()> defendTools;
    std::function<void(ItemType toolsType)> ShowUseToolsTip;
    std::function<void()> AddPage;
    std::function<void()> ReducePage;
    // The prevent-bad-bingo animation, or none when it does not apply.
    std::function<plat::anim::SequencePtr()> UseDefentTools;
    std::function<void()> UseDefenToolsNoAnimation;
    std::function<void()> ShowRoundOver;
    // The task-progress tip, or none when no task advanced.
    std::function<plat::anim::SequencePtr()> ShowTaskProgresTip;
    std::function<void(const std::string& text)> ShowMissBall;
    std::function<void()> UpdateRounderDataText;
};

// The power-up button, GameToolsPartCtrl on "GameMainTopbar/GameToolsPart". Nothing for no cell. The
// default logs once and calls back when the flight would end: UseFlyTools 0.7 s later when animated (not
// at all otherwise), UseAutoSelectTools 1.3 s later.
struct ToolButtonHooks {
    static constexpr double kFlySeconds = 0.7;
    static constexpr double kAutoSelectSeconds = 1.3;

    std::function<void(const std::shared_ptr<BingoGridNode>& cell, ItemType type, bool isAnimation,
                       const OwnedCallback& callback)>
        UseFlyTools;
    std::function<void(const std::shared_ptr<BingoGridNode>& cell, ItemType type,
                       const OwnedCallback& callback)>
        UseAutoSelectTools;
};

// The called-ball strip, TopbarBallPartUICtrl. The default logs once and does nothing.
struct BallStripHooks {
    std::function<void()> RestShowBalls;
    std::function<void()> MarkBall;
};

// The currency bar, TopBarCtrl. The default logs once and answers none.
struct TopBarHooks {
    // The bar's object while one exists.
    std::function<plat::Ref<plat::Node>()> instance;
    // The bar's icon of the type (key, diamond, coin, or power-up icon).
    std::function<plat::Ref<plat::Node>(ItemType type)> GetIconByType;
};

// The tutorial flags, TouristGuideManager. The default logs once; a step's state reads as never stored.
struct TouristGuideHooks {
    static constexpr int kNeverStored = -1;

    std::function<int(int index)> GetTouristGuideState;
    std::function<void(int index, int state)> SetTouristGuideState;
};

// The season service, RankDataManager. The default logs once and sends nothing.
struct SeasonHooks {
    std::function<void(int seasonId, int count)> SendGetUseNearRankInfo;
};

// The new-version prompt, AppNewVersionTipUICtrl::Show: next runs when the prompt closes or is skipped. The
// default logs once and runs next at once, so that the login goes on without a prompt.
struct NewVersionHooks {
    std::function<void(const std::string& version, bool isForceUp, const std::function<void()>& next)> Show;
};

// The winners list, GetBingoPlayerManager. The default logs once and asks for nothing.
struct WinnersHooks {
    std::function<void()> UpdateBingoUserList;
};

// The round's calls to the screens and services above it. Each slot starts with its default; the class
// named beside a table, app/ at start-up, or a test replaces the slots it serves, one operation at a time.
// Fresh defaults come with a fresh instance (SingletonRegistry::DestroyAll). Main thread only.
class RoundHooks : public SingleSysObj<RoundHooks> {
public:
    RoundHooks();

    [[nodiscard]] static HudHooks& hud() { return instance().hud_; }
    [[nodiscard]] static ToolButtonHooks& toolButton() { return instance().toolButton_; }
    [[nodiscard]] static BallStripHooks& ballStrip() { return instance().ballStrip_; }
    [[nodiscard]] static TopBarHooks& topBar() { return instance().topBar_; }
    [[nodiscard]] static TouristGuideHooks& touristGuide() { return instance().touristGuide_; }
    [[nodiscard]] static SeasonHooks& season() { return instance().season_; }
    [[nodiscard]] static NewVersionHooks& newVersion() { return instance().newVersion_; }
    [[nodiscard]] static WinnersHooks& winners() { return instance().winners_; }

    // Puts every slot back to its default; each default logs once again.
    void Reset();

private:
    // Logs at level Log that the operation has no installed service, the first time only.
    void LogMissingOnce(std::string_view operation);
    // The node at path under the open round screen's HUD; none while the screen is not open.
    [[nodiscard]] static plat::Ref<plat::Node> HudChild(std::string_view path);

    HudHooks hud_;
    ToolButtonHooks toolButton_;
    BallStripHooks ballStrip_;
    TopBarHooks topBar_;
    TouristGuideHooks touristGuide_;
    SeasonHooks season_;
    NewVersionHooks newVersion_;
    WinnersHooks winners_;
    std::set<std::string, std::less<>> logged_;
};

} // namespace bingo
