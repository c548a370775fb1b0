/*
 * Carries the loading screen from its opening to the lobby. ShowLoading fills in the component
 * once the screen is open and schedules StartAnimation, which sets m_IsUpdate and so lets Update
 * move the bar. When the time has run out, Update calls Finish, which opens the lobby and
 * schedules CloseAndReport.
 */
#include "framework/LoadUICtrl.h"

#include "framework/AppConst.h"
#include "framework/GuardedCall.h"
#include "framework/MessageManger.h"
#include "framework/ProjectMessage.h"
#include "framework/SchudleManger.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "framework/Util.h"
#include "platform/anim/Animation.h"
#include "platform/core/Console.h"
#include "platform/core/Delegate.h"
#include "platform/core/Time.h"
#include "toolkit/AnimationExtent.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace bingo {

void LoadUICtrl::ShowLoading(float maxTime, const WaitThing& waitThing, const Action& callback,
                             const Action& openUICallback) {
    // Captured by copy, so the lambda does not depend on the caller's arguments staying alive.
    UIManager::instance().OpenUI(UITypeDefine::LoadingUI, {}, [=](const plat::Ref<plat::Node>& screen) {
        const auto loading = screen->GetComponent<LoadUICtrl>();
        if (!loading) {
            return;
        }
        loading->maxWaitTime = maxTime;
        loading->waitThing = waitThing;
        loading->onFinish = callback;
        loading->openUICallback_ = openUICallback;
        SchudleManger::instance().Schudle(SchudleManger::Action::Bind<&LoadUICtrl::StartAnimation>(loading),
                                          kStartSeconds, plat::Ref<plat::Object>(screen));
    });
}

void LoadUICtrl::LoadAd() {
    plat::Console::Log("Do LoadAd  Gmae ");
    // m_WaitThingIsOk starts out true, so this matters only after something has cleared it.
    if (AppConst::DebugMode) {
        m_WaitThingIsOk = true;
    }
}

void LoadUICtrl::Start() {
    // Held weakly, so the static does not keep a closed screen alive.
    instance_ = std::static_pointer_cast<LoadUICtrl>(shared_from_this());
    _content = node()->Find("Content");
    m_Slider = _content->Find("Progress")->GetComponent<plat::ui::Slider>();
    m_ProgressText = _content->Find("ProgressText/Text")->GetComponent<plat::ui::Text>();
    // The clock runs from here, not from StartAnimation: with maxWaitTime 10, a first move 0.2 s
    // later puts the bar at 0.02.
    m_StartTime = static_cast<float>(plat::Time::time());
    if (!waitThing) {
        m_IsCheckWaithThing = false;
    }
}

void LoadUICtrl::Update() {
    if (!m_IsUpdate) {
        return;
    }
    const auto now = static_cast<float>(plat::Time::time());
    const float elapsed = now - m_StartTime;
    const float progress = std::clamp(elapsed / maxWaitTime, 0.0F, 1.0F);
    // Weighted so that the ends are met exactly.
    m_Slider->SetValue((1.0F - progress) * m_StartValue + progress * m_EndValue);
    // Rounded up, so a slider value of 0.503 shows as 51%.
    const auto percent = static_cast<int>(std::ceil(m_Slider->value() * 100.0F));
    m_ProgressText->SetText("Loading:" + std::to_string(percent) + "%");
    if (elapsed > maxWaitTime) {
        // Cleared before Finish, so that later frames do not open the lobby and schedule the close
        // again.
        m_IsUpdate = false;
        Finish();
        return;
    }
    // The rest of the bar is replayed from its present value in kEarlyFinishSeconds. If the
    // condition comes true at 0.4, the bar stands at 0.7 half a second later. Clearing
    // m_IsCheckWaithThing makes this happen once; otherwise each frame would restart the clock and
    // the bar would not reach its end.
    if (m_IsCheckWaithThing && waitThing && waitThing() && m_WaitThingIsOk) {
        m_IsCheckWaithThing = false;
        m_StartValue = m_Slider->value();
        m_StartTime = now;
        maxWaitTime = kEarlyFinishSeconds;
    }
}

void LoadUICtrl::StartAnimation() {
    // A callback that throws is logged by the guard, and the bar still starts.
    GuardedCall(openUICallback_);
    LoadAd();
    m_IsUpdate = true;
}

void LoadUICtrl::Finish() {
    AnimationExtent::ReserverPlay(_content->GetComponent<plat::anim::Animation>());
    UIManager& screens = UIManager::instance();
    screens.OpenUI(UITypeDefine::DatingUI, {},
                   [](const plat::Ref<plat::Node>& lobby) { lobby->SetAsFirstSibling(); });
    const auto lobby = screens.FindItem(UITypeDefine::DatingUI);
    // Only logged: the loading screen closes and reports in either case.
    if (!lobby || !lobby->uiObj) {
        Util::LogError("LoadUICtrl: the lobby \"" + UITypeDefine::DatingUI.assetName() + "\" did not open");
    }
    SchudleManger::instance().Schudle(SchudleManger::Action::Bind<&LoadUICtrl::CloseAndReport>(*this),
                                      kCloseSeconds, plat::Ref<plat::Object>(node()));
}

void LoadUICtrl::CloseAndReport() {
    // The close destroys the screen: its callback is taken first.
    const Action finished = onFinish;
    UIManager::instance().Close(UITypeDefine::LoadingUI);
    // This only queues the message, so finished runs before the handlers of LoadingShowFinish do.
    MessageManger::SendMessage(ProjectMessage::LoadingShowFinish);
    GuardedCall(finished);
}

} // namespace bingo
