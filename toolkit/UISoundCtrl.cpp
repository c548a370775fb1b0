/*
 * Attaches sounds to a screen's buttons and toggles and starts or stops its music. Start walks the
 * subtree through Init, at once or after delayInit, and Init adds listeners to each node that
 * IsSkipped lets through. Playback goes through SoundManager with the sound folder put before the
 * name.
 */
#include "toolkit/UISoundCtrl.h"

#include "framework/SchudleManger.h"
#include "platform/ui/Button.h"
#include "platform/ui/CopyContext.h"
#include "platform/ui/Toggle.h"
#include "toolkit/SoundManager.h"

#include <algorithm>

namespace bingo {

void UISoundCtrl::Init(const plat::Ref<plat::Node>& go) {
    // A skipped node ends the walk here, so its whole subtree gets no listeners from this
    // component.
    if (IsSkipped(go)) {
        return;
    }
    AddListeners(*go);
    for (int index = 0; index < go->childCount(); ++index) {
        Init(go->GetChild(index));
    }
}

void UISoundCtrl::CopyProperties(const UISoundCtrl& source, const plat::ui::CopyContext& context) {
    exceptObjs.clear();
    for (const auto& except : source.exceptObjs) {
        // IsSkipped compares nodes, so the copy has to list its own nodes, not the source's.
        exceptObjs.push_back(context.Map(except));
    }
}

void UISoundCtrl::Start() {
    if (isAutoInit) {
        if (delayInit <= 0.0F) {
            Init(node());
        } else {
            // Owned by the node: the walk is dropped with it, and skipped when only this component went.
            const plat::Ref<UISoundCtrl> self = plat::RefOf(*this);
            const SchudleManger::Action init([self] {
                if (self) {
                    self->Init(self->node());
                }
            });
            SchudleManger::instance().Schudle(init, delayInit, plat::Ref<plat::Object>(node()));
        }
    }
    if (!backgroundSound.empty() && isAutoPlayBackGroundSound) {
        PlayMusic(backgroundSound, false);
    }
}

void UISoundCtrl::OnDestroy() {
    // The exists check keeps teardown from reaching for a manager that is already gone.
    if (!backgroundSound.empty() && isAutoStopBackGroundSound && SoundManager::exists()) {
        PlayMusic(backgroundSound, true);
    }
}

bool UISoundCtrl::IsSkipped(const plat::Ref<plat::Node>& go) const {
    if (!go) {
        return true;
    }
    // The component's own node is exempt, or the walk would end at its root.
    if (go != node() && go->GetComponent<UISoundCtrl>()) {
        return true;
    }
    return std::ranges::find(exceptObjs, go) != exceptObjs.end();
}

void UISoundCtrl::AddListeners(const plat::Node& go) const {
    if (const auto button = go.GetComponent<plat::ui::Button>()) {
        // The lambda copies the sound name, so changing buttonSound later affects only listeners
        // added after that.
        button->onClick().AddListener([sound = buttonSound] { PlayEffect(sound); });
    }
    if (const auto toggle = go.GetComponent<plat::ui::Toggle>()) {
        toggle->onValueChanged().AddListener([sound = toggleSound, onlyOn = toggleIsOnlyOn](bool isOn) {
            if (isOn || !onlyOn) {
                PlayEffect(sound);
            }
        });
    }
}

void UISoundCtrl::PlayEffect(const std::string& name) {
    SoundManager::instance().PlaySound(SoundManager::kSoundFolder + name);
}

void UISoundCtrl::PlayMusic(const std::string& name, bool isStop) {
    SoundManager::instance().PlaySound(SoundManager::kSoundFolder + name, true, isStop);
}

} // namespace bingo
