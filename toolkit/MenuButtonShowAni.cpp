/*
 * Animates a stack of tab buttons and reports which one is chosen. Awake finds the nodes, and
 * Start records the hidden position and connects the clicks, so both must run before the show and
 * hide animations. Each animation is one sequence: showing moves the stack and then spreads the
 * buttons, hiding gathers them and then moves the stack back.
 */
#include "toolkit/MenuButtonShowAni.h"

#include "framework/GuardedCall.h"
#include "framework/ProjectCommonFunction.h"
#include "platform/anim/Tweens.h"
#include "platform/ui/Button.h"

#include <utility>

namespace bingo {

using plat::Ref;
using plat::anim::Ease;
using plat::anim::Tweens;

void MenuButtonShowAni::Awake() {
    _meunButtons = node()->Find("MenuButtons");
    _menuButtonsShowPos = node()->Find("MenuButtonsShowPos");
    _arrow = node()->Find("Arrow");
    // The text is parsed once, so changing it after Awake leaves the colour as it was.
    buttonUnActiveColor = ProjectCommonFunction::HexStringToColor(buttonUnActiveColorStr);
}

void MenuButtonShowAni::Start() {
    if (!_meunButtons) {
        return;
    }
    // Must be read before the stack first moves, since hiding returns to this place.
    _menuHiddenPos = _meunButtons->position();
    const Ref<MenuButtonShowAni> self = plat::RefOf(*this);
    const int count = ButtonCount();
    for (int child = 0; child < count; ++child) {
        if (const auto button = _meunButtons->GetChild(child)->GetComponent<plat::ui::Button>()) {
            // With 4 children, child 3 is tab 0 and child 0 is tab 3. The number is fixed here
            // while TabButton counts the children afresh, so the two agree only as long as the
            // child count stays the same.
            const int tab = count - 1 - child;
            button->onClick().AddListener([self, tab] { self->DoMenuSelect(tab); });
        }
    }
}

int MenuButtonShowAni::ButtonCount() const {
    return _meunButtons ? _meunButtons->childCount() : 0;
}

Ref<plat::Node> MenuButtonShowAni::TabButton(int index) const {
    const int count = ButtonCount();
    if (index < 0 || index >= count) {
        return {};
    }
    return _meunButtons->GetChild(count - 1 - index);
}

void MenuButtonShowAni::UpdateMenuButtons(int index) {
    const Ref<plat::Node> button = TabButton(index);
    if (!button || !_arrow) {
        return;
    }
    // The arrow goes under the button, not directly under the stack, so it does not add to
    // ButtonCount.
    _arrow->SetParent(button, false);
    _arrow->SetLocalPosition(plat::Vector3::zero());
}

void MenuButtonShowAni::DoMenuSelect(int index) {
    // An index without a tab raises no callback; a missing arrow does not hold the callback back.
    if (!TabButton(index)) {
        return;
    }
    UpdateMenuButtons(index);
    GuardedCall(onMenuSelect, index);
}

void MenuButtonShowAni::AppendStep(plat::anim::Sequence& sequence, int children, plat::Vector3 slot,
                                   float seconds) const {
    for (int child = 0; child < children; ++child) {
        const auto move = Tweens::LocalMove(_meunButtons->GetChild(child), slot, seconds);
        move->SetEase(Ease::Linear);
        // The first move opens a new step and the others join it, so all run at the same time.
        if (child == 0) {
            sequence.Append(move);
        } else {
            sequence.Join(move);
        }
    }
}

void MenuButtonShowAni::PlayShowAnimation(Callback callback) {
    if (!_meunButtons || !_menuButtonsShowPos) {
        return;
    }
    const auto sequence = Tweens::CreateSequence();
    sequence->SetLink(plat::RefOf(*this));
    sequence->Append(Tweens::Move(_meunButtons, _menuButtonsShowPos->position(), kStackMoveSeconds)
                         ->SetEase(Ease::Linear));
    const int count = ButtonCount();
    // With 4 buttons of height 132, children 0 to 2 move to -132, then 0 and 1 to -264, then 0 to
    // -396. Child 3 stays at the top, so tab k ends at -132 * k. With one button or none, only the
    // stack moves.
    for (int step = 1; step < count; ++step) {
        const plat::Vector3 slot{0.0F, -_buttonHeight * static_cast<float>(step), 0.0F};
        AppendStep(*sequence, count - step, slot, kUnfoldStepSeconds);
    }
    sequence->AppendCallback([callback = std::move(callback)] { GuardedCall(callback); });
}

void MenuButtonShowAni::PlayHideenAnimation(Callback callback) {
    // Without the stack the callback is dropped, not called early.
    if (!_meunButtons) {
        return;
    }
    const auto sequence = Tweens::CreateSequence();
    sequence->SetLink(plat::RefOf(*this));
    const int count = ButtonCount();
    // Undoes the unfolding from the bottom. With 4 buttons, child 0 moves to -264 onto child 1,
    // then both to -132, then children 0 to 2 to 0.
    for (int step = 1; step < count; ++step) {
        const plat::Vector3 slot{0.0F, -_buttonHeight * static_cast<float>(count - 1 - step), 0.0F};
        AppendStep(*sequence, step, slot, kFoldStepSeconds);
    }
    sequence->Append(Tweens::Move(_meunButtons, _menuHiddenPos, kStackMoveSeconds)->SetEase(Ease::Linear));
    sequence->AppendCallback([callback = std::move(callback)] { GuardedCall(callback); });
}

} // namespace bingo
