/*
 * Brings the game up in one start callback. The steps pass no results to each other and meet in
 * shared state, namely the AppConst and AppConfigs globals, the hook tables and the manager
 * singletons, so their order carries the dependencies: settings first, then the wipe, the app, the
 * component types and the hooks, and only then the managers and the login screen. The hooks are
 * function slots through which a caller reaches session and player code without naming it.
 */
#include "app/StartMain.h"

#include "data/config/TableDataMannager.h"
#include "data/net/NetComponents.h"
#include "data/player/KXPlayer.h"
#include "data/player/PlayerData.h"
#include "data/storage/AccountDataManager.h"
#include "data/storage/GameDataBaseManger.h"
#include "data/storage/PlazzRecord.h"
#include "framework/AppConfigs.h"
#include "framework/AppConst.h"
#include "framework/FrameManager.h"
#include "framework/FrameworkComponents.h"
#include "framework/FrameworkHooks.h"
#include "framework/GamePlayPosManager.h"
#include "framework/GuardedCall.h"
#include "framework/LogManger.h"
#include "framework/ProjectCommonFunction.h"
#include "framework/ProjectConstString.h"
#include "framework/ProjectConstValue.h"
#include "framework/SDKManager.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "framework/Util.h"
#include "platform/anim/AnimComponents.h"
#include "platform/core/Application.h"
#include "platform/core/Node.h"
#include "platform/device/PlatformProfile.h"
#include "platform/io/PreferenceStore.h"
#include "progress/ProgressComponents.h"
#include "round/RoundComponents.h"
#include "round/RoundHooks.h"
#include "services/AdsSuperManager.h"
#include "session/AppNewVersionTipUICtrl.h"
#include "session/GetBingoPlayerManager.h"
#include "session/SessionComponents.h"
#include "session/TopBarCtrl.h"
#include "session/TouristGuideManager.h"
#include "toolkit/ToolkitComponents.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace bingo {
namespace {

// The start of the log line of a failed step.
std::string StepFailed(std::string_view step) {
    return "Start-up step \"" + std::string(step) + "\" failed: ";
}

// The framework's coin grant: the coins go to the player's wallet, saved to disk at once.
void GrantCoins(std::int64_t count) {
    PlayerData::i()->coinCount += count;
    PlayerData::Save(true);
}

} // namespace

StartMain::StartMain(StartSettings settings) : settings_(std::move(settings)) {}

void StartMain::Start() {
    // First, so that the later steps find the globals already set.
    GuardedCall(StepFailed("settings"), [this] { ApplySettings(); });
    if (settings_.isClearnData) {
        // Comes before InitManager and the login screen, so that whatever they load is read after
        // the wipe.
        GuardedCall(StepFailed("clear data"), [this] { ClearStoredData(); });
    }
    GuardedCall(StepFailed("application"), [this] { PrepareApplication(); });
    GuardedCall(StepFailed("InitData"), [this] { InitData(); });
    // Has to precede OpenLoginScreen, the first step here to open a screen, because templates can
    // use only component types they know.
    GuardedCall(StepFailed("template components"), [] { RegisterTemplateComponents(); });
    GuardedCall(StepFailed("puzzle progress"), [] { LinkPuzzleProgress(); });
    // Handed over as a plain function, so the framework can pay out coins without depending on the
    // player's data.
    GuardedCall(StepFailed("framework hooks"), [] { FrameworkHooks::SetCoinGrant(&GrantCoins); });
    GuardedCall(StepFailed("new-version prompt"),
                [] { RoundHooks::newVersion().Show = &AppNewVersionTipUICtrl::Show; });
    GuardedCall(StepFailed("winners list"), [] {
        RoundHooks::winners().UpdateBingoUserList = [] {
            GetBingoPlayerManager::instance().UpdateBingoUserList();
        };
    });
    GuardedCall(StepFailed("top bar"), [] {
        // Both functions look the bar up on each call and give an empty reference when there is
        // none, so the hook can be set before a bar exists and does not keep an old one. Callers
        // have to expect the empty reference.
        RoundHooks::topBar() = {[] {
                                    const auto bar = TopBarCtrl::instance();
                                    return bar ? bar->node() : plat::Ref<plat::Node>();
                                },
                                [](ItemType type) {
                                    const auto bar = TopBarCtrl::instance();
                                    return bar ? bar->GetIconByType(type) : plat::Ref<plat::Node>();
                                }};
    });
    GuardedCall(StepFailed("tutorial flags"), [] {
        // The order in the braces counts: the reading function fills the first slot, the writing
        // one the second.
        RoundHooks::touristGuide() = {&TouristGuideManager::GetTouristGuideState,
                                      &TouristGuideManager::SetTouristGuideState};
    });
    GuardedCall(StepFailed("InitManager"), [this] { InitManager(); });
    GuardedCall(StepFailed("login screen"), [this] { OpenLoginScreen(); });
    GuardedCall(StepFailed("head-picture cache"), [this] { PurgeHeadPictureCache(); });
}

void StartMain::ApplySettings() {
    // The enumeration's value is the index into ServersIps, so the two must keep the same order.
    // at() throws for an index outside the table, and the settings below then keep their former
    // values.
    AppConst::ServerIp = AppConst::ServersIps.at(static_cast<std::size_t>(settings_.serverIp));
    // Any other server leaves ResServerIp at the value it already has.
    if (settings_.serverIp == ServerIP::Remote) {
        AppConst::ResServerIp = AppConst::ServersIps[0];
    }
    AppConst::Channel = settings_.channel;
    AppConfigs::IsOpenLevel = settings_.isOpenLevel;
    AppConfigs::logLevel = settings_.logLevel;
    AppConst::DebugMode = settings_.debugMode;
    AppConst::BundleMode = settings_.isBundleModel;
    AppConst::UpdateMode = settings_.isUpdateModel;
}

void StartMain::ClearStoredData() {
    // Each store has its own guard inside the guarded step, so a failure with the preferences does
    // not keep the record and account files from being cleared.
    GuardedCall(StepFailed("preferences"), [] {
        auto& preferences = plat::PreferenceStore::Shared();
        preferences.DeleteAll();
        // Save tells of a failure through its result, which the guard around this lambda never
        // sees, so it is logged here.
        if (!preferences.Save()) {
            Util::LogError("Start-up: the emptied preference store was not saved");
        }
    });
    GuardedCall(StepFailed("record files"), [] { GameDataBaseManger::instance().Clearn(); });
    GuardedCall(StepFailed("account files"), [] { AccountDataManager::Clearn(); });
}

void StartMain::PrepareApplication() {
    // Reads the profile that main sets before it creates this component. On a desktop profile the
    // frame rate and the sleep timeout stay untouched, while running in the background is asked
    // for on every profile.
    if (plat::PlatformProfile::IsMobile()) {
        plat::Application::SetTargetFrameRate(AppConst::GameFrameRate);
        plat::Application::SetSleepTimeout(plat::SleepTimeout::NeverSleep);
    }
    plat::Application::SetRunInBackground(true);
}

void StartMain::InitData() {
    const auto& self = *node();
    // Subtracting the images of two points cancels the node's position and leaves its scale. For
    // an unrotated node at x = 5 with scale 2, local 1 maps to 7 and local 0 to 5, so the rate is
    // 2. The absolute values below drop the sign that a mirrored or turned axis would give.
    const plat::Vector3 difference =
        self.TransformPoint({1.0f, 1.0f, 1.0f}) - self.TransformPoint({0.0f, 0.0f, 0.0f});
    ProjectConstValue::localToWorldRate = {std::abs(difference.x), std::abs(difference.y),
                                           std::abs(difference.z)};
}

void StartMain::RegisterTemplateComponents() {
    plat::anim::RegisterAnimComponents();
    RegisterToolkitComponents();
    RegisterFrameworkComponents();
    RegisterNetComponents();
    RegisterRoundComponents();
    RegisterSessionComponents();
    RegisterProgressComponents();
}

void StartMain::LinkPuzzleProgress() {
    // The puzzle table sits below the game progress, so it reports its saves through a mirror.
    PlazzRecord::SetProgressMirror(PlazzRecord::ProgressMirror(&KXPlayer::OnPlazzDataSaved));
}

// The inner guards let the remaining managers start when one fails. The log comes first, so that
// it is set up before the others run. An override replaces the whole sequence unless it calls this
// one.
void StartMain::InitManager() {
    GuardedCall(StepFailed("LogManger"), [this] {
        // Takes the level from settings_ and not from AppConfigs, so it holds even when
        // ApplySettings stopped before copying it.
        LogManger::instance().Init(plat::PlatformProfile::IsMobile(), settings_.logLevel);
    });
    GuardedCall(StepFailed("TableDataMannager"), [] { TableDataMannager::instance().InitConfig(); });
    // Called only so that the instance exists from here on; the cast marks the dropped result as
    // intended.
    GuardedCall(StepFailed("SDKManager"), [] { static_cast<void>(SDKManager::instance()); });
    GuardedCall(StepFailed("AdsSuperManager"), [] { AdsSuperManager::instance().Init(); });
    GuardedCall(StepFailed("FrameManager"), [] { FrameManager::instance().Init(); });
    GuardedCall(StepFailed("GamePlayPosManager"), [] { GamePlayPosManager::instance().Init(); });
}

void StartMain::OpenLoginScreen() {
    UIManager::instance().OpenUI(UITypeDefine::GameResUpdateUI, {}, {}, {}, true);
}

void StartMain::PurgeHeadPictureCache() {
    ProjectCommonFunction::DeleteTimeOutFile(ProjectConstString::headPicLocalCacheDir(),
                                             ProjectConstValue::minuteTimeSpan);
}

} // namespace bingo
