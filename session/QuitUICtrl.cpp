/*
 * Runs the quit prompt from opening to answer, and holds the save-and-quit step a caller can use
 * after a Yes. OpenUI passes the caller's callback to Ask once the screen is there; a tap goes
 * through Answer, which stores the choice and schedules CloseAndAnswer. A filled answer_ means
 * that the prompt is closing, and Answer, Ask and CloseAndAnswer all rely on that.
 */
#include "session/QuitUICtrl.h"

#include "data/config/KXConst.h"
#include "data/player/KXPlayer.h"
#include "data/player/PlayerData.h"
#include "data/storage/AccountDataManager.h"
#include "framework/SchudleManger.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "framework/Util.h"
#include "platform/anim/Animation.h"
#include "platform/core/Application.h"
#include "platform/core/Delegate.h"
#include "platform/io/PreferenceStore.h"
#include "toolkit/AnimationExtent.h"
#include "toolkit/SoundManager.h"
#include "toolkit/SoundType.h"
#include "toolkit/base/SomeExtend.h"

namespace bingo {

void QuitUICtrl::OpenUI(const Callback& callback) {
    UIManager::instance().OpenUI(UITypeDefine::QuitUI, {}, [callback](const plat::Ref<plat::Node>& screen) {
        if (const auto prompt = screen->GetComponent<QuitUICtrl>()) {
            prompt->Ask(callback);
        }
    });
}

void QuitUICtrl::SaveAndQuit() {
    // Changes of this session may be in memory only (an answered rate prompt).
    PlayerData::Save(true);
    KXPlayer::Save(true);
    AccountDataManager::SaveData();
    // A failed save is only logged: the app quits all the same.
    if (!plat::PreferenceStore::Shared().Save()) {
        Util::LogError("SaveAndQuit: the preferences were not saved");
    }
    plat::Application::Quit();
}

void QuitUICtrl::Ask(const Callback& caller) {
    callback = caller;
    // A new prompt has no answer yet and just takes the callback; Start plays its opening. A
    // filled answer_ means the prompt was asked for again during its close.
    if (answer_) {
        answer_.reset();
        // Left scheduled, the old close would shut the reopened prompt and read the answer_ just
        // emptied.
        SchudleManger::instance().UnSchudle(SchudleManger::Action::Bind<&QuitUICtrl::CloseAndAnswer>(*this));
        AnimationExtent::OrderPlay(_content->GetComponent<plat::anim::Animation>(), KXConst::ani_DropOpenUI);
    }
}

void QuitUICtrl::Start() {
    _content = node()->Find("Content");
    _yesButton = _content->Find("Yes")->GetComponent<plat::ui::Button>();
    _noButton = _content->Find("No")->GetComponent<plat::ui::Button>();
    _yesButton->onClick().AddListener(plat::Delegate<void()>::Bind<&QuitUICtrl::OnYesClick>(*this));
    _noButton->onClick().AddListener(plat::Delegate<void()>::Bind<&QuitUICtrl::OnNoClick>(*this));
    AnimationExtent::OrderPlay(_content->GetComponent<plat::anim::Animation>(), KXConst::ani_DropOpenUI);
    SoundManager::instance().PlayEffect(SoundType::menu_open);
}

void QuitUICtrl::OnYesClick() {
    Answer(true);
}

void QuitUICtrl::OnNoClick() {
    Answer(false);
}

void QuitUICtrl::Answer(bool isYes) {
    // The first tap decides: a No tapped after a Yes must not overwrite the answer while the close
    // is pending.
    if (answer_) {
        return;
    }
    answer_ = isYes;
    SoundManager::instance().PlayEffect(SoundType::menu_close);
    AnimationExtent::OrderPlay(_content->GetComponent<plat::anim::Animation>(), KXConst::ani_DropCloseUI);
    // Owned by the prompt: a prompt closed otherwise meanwhile answers nothing.
    SchudleManger::instance().Schudle(SchudleManger::Action::Bind<&QuitUICtrl::CloseAndAnswer>(*this),
                                      kCloseSeconds, plat::Ref<plat::Object>(node()));
}

// Needs a filled answer_: Answer sets it before scheduling this call, and Ask cancels the call
// whenever it empties it.
void QuitUICtrl::CloseAndAnswer() {
    // The prompt is destroyed by the close; its answer and callback are taken first.
    const bool isYes = *answer_;
    const Callback caller = callback;
    UIManager::instance().Close(UITypeDefine::QuitUI);
    // The caller is told last, when the close has already been requested.
    SomeExtend::MyInvoke(caller, isYes);
}

} // namespace bingo
