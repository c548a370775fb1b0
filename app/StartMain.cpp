#include "app/StartMain.h"

#include "data/config/TableDataMannager.h"
#include "data/player/KXPlayer.h"
#include "data/storage/AccountDataManager.h"
#include "data/storage/GameDataBaseManger.h"
#include "data/storage/PlazzRecord.h"
#include "framework/AppConfigs.h"
#include "framework/AppConst.h"
#include "framework/FrameManager.h"
#include "framework/GamePlayPosManager.h"
#include "framework/LogManger.h"
#include "framework/ProjectCommonFunction.h"
#include "framework/ProjectConstString.h"
#include "framework/ProjectConstValue.h"
#include "framework/SDKManager.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "framework/Util.h"
#include "platform/anim/Animation.h"
#include "platform/core/Application.h"
#include "platform/core/Node.h"
#include "platform/device/PlatformProfile.h"
#include "platform/io/PreferenceStore.h"
#include "services/AdsSuperManager.h"
#include "session/SessionComponents.h"
#include "toolkit/AnimationComponents.h"
#include "toolkit/GridComponents.h"
#include "toolkit/InputListeners.h"
#include "toolkit/UISoundCtrl.h"

#include <cmath>
#include <string>
#include <utility>

namespace bingo {

StartMain::StartMain(StartSettings settings) : settings_(std::move(settings)) {}

void StartMain::RunStep(std::string_view name, const std::function<void()>& step) {
    try {
        step();
    } catch (...) {
        Util::LogException("Start-up step \"" + std::string(name) + "\" failed");
        Util::LogCurrentException();
    }
}

void StartMain::Start() {
    RunStep("settings", [this] { ApplySettings(); });
    if (settings_.isClearnData) {
        RunStep("clear data", [this] { ClearStoredData(); });
    }
    RunStep("application", [this] { PrepareApplication(); });
    RunStep("InitData", [this] { InitData(); });
    RunStep("data links", [] { LinkDataLayers(); });
    RunStep("InitManager", [this] { InitManager(); });
    RunStep("login screen", [this] { OpenLoginScreen(); });
    RunStep("head-picture cache", [this] { PurgeHeadPictureCache(); });
}

void StartMain::ApplySettings() {
    AppConst::ServerIp = AppConst::ServersIps.at(static_cast<std::size_t>(settings_.serverIp));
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
    RunStep("preferences", [] {
        auto& preferences = plat::PreferenceStore::Shared();
        preferences.DeleteAll();
        if (!preferences.Save()) {
            Util::LogError("Start-up: the emptied preference store was not saved");
        }
    });
    RunStep("record files", [] { GameDataBaseManger::instance().Clearn(); });
    RunStep("account files", [] { AccountDataManager::Clearn(); });
}

void StartMain::PrepareApplication() {
    if (plat::PlatformProfile::IsMobile()) {
        plat::Application::SetTargetFrameRate(AppConst::GameFrameRate);
        plat::Application::SetSleepTimeout(plat::SleepTimeout::NeverSleep);
    }
    plat::Application::SetRunInBackground(true);
}

void StartMain::InitData() {
    const auto& self = *node();
    const plat::Vector3 difference =
        self.TransformPoint({1.0f, 1.0f, 1.0f}) - self.TransformPoint({0.0f, 0.0f, 0.0f});
    ProjectConstValue::localToWorldRate = {std::abs(difference.x), std::abs(difference.y),
                                           std::abs(difference.z)};
}

void StartMain::LinkDataLayers() {
    // Templates name their components by type; these live outside the UI's own registry.
    plat::anim::Animation::RegisterType();
    UISoundCtrl::Register();
    RegisterInputListeners();
    RegisterAnimationComponents();
    RegisterGridComponents();
    RegisterSessionComponents();
    // The puzzle table sits below the game progress, so it reports its saves through a mirror.
    PlazzRecord::SetProgressMirror(PlazzRecord::ProgressMirror(&KXPlayer::OnPlazzDataSaved));
}

void StartMain::InitManager() {
    RunStep("LogManger",
            [this] { LogManger::instance().Init(plat::PlatformProfile::IsMobile(), settings_.logLevel); });
    RunStep("TableDataMannager", [] { TableDataMannager::instance().InitConfig(); });
    RunStep("SDKManager", [] { static_cast<void>(SDKManager::instance()); });
    RunStep("AdsSuperManager", [] { AdsSuperManager::instance().Init(); });
    RunStep("FrameManager", [] { FrameManager::instance().Init(); });
    RunStep("GamePlayPosManager", [] { GamePlayPosManager::instance().Init(); });
}

void StartMain::OpenLoginScreen() {
    UIManager::instance().OpenUI(UITypeDefine::GameResUpdateUI, {}, {}, {}, true);
}

void StartMain::PurgeHeadPictureCache() {
    ProjectCommonFunction::DeleteTimeOutFile(ProjectConstString::headPicLocalCacheDir(),
                                             ProjectConstValue::minuteTimeSpan);
}

} // namespace bingo
