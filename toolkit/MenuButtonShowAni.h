#pragma once

#include "platform/anim/Sequence.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Delegate.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/ui/Property.h"

#include <string>
#include <tuple>

namespace bingo {

// A stacked tab menu: the buttons under "MenuButtons" unfold downward one slot at a time from the place
// of "MenuButtonsShowPos" and fold back to where the stack started; "Arrow" marks the selected tab. Tab k
// is the button n - 1 - k of the n children (tab 0 is the last child). Property: "_buttonHeight" (132).
class MenuButtonShowAni final : public plat::Component {
public:
    static constexpr const char* kTypeName = "MenuButtonShowAni";
    static constexpr float kDefaultButtonHeight = 132.0F;
    static constexpr float kStackMoveSeconds = 0.2F;
    static constexpr float kUnfoldStepSeconds = 0.2F;
    static constexpr float kFoldStepSeconds = 0.1F;

    using Callback = plat::Delegate<void()>;

    plat::Delegate<void(int)> onMenuSelect;
    std::string buttonUnActiveColorStr = "#9A9A9AFF";
    plat::Color buttonUnActiveColor;

    [[nodiscard]] float buttonHeight() const noexcept { return _buttonHeight; }
    void SetButtonHeight(float height) noexcept { _buttonHeight = height; }

    // Puts the arrow on the tab's button; nothing for an index that names no tab.
    void UpdateMenuButtons(int index);
    // UpdateMenuButtons, then onMenuSelect(index).
    void DoMenuSelect(int index);
    // Moves the stack to the show position in 0.2 s, then unfolds the buttons in n - 1 steps of 0.2 s;
    // callback at the end.
    void PlayShowAnimation(Callback callback);
    // Folds the buttons in n - 1 steps of 0.1 s, then moves the stack back in 0.2 s; callback at the end.
    void PlayHideenAnimation(Callback callback);

    static constexpr auto Properties() {
        return std::tuple{plat::ui::Property("_buttonHeight", &MenuButtonShowAni::_buttonHeight)};
    }

protected:
    void Awake() override;
    void Start() override;

private:
    [[nodiscard]] int ButtonCount() const;
    // The button of tab index; empty for an index that names no tab.
    [[nodiscard]] plat::Ref<plat::Node> TabButton(int index) const;
    // One step of a sequence: the first children move together to the local slot, linearly.
    void AppendStep(plat::anim::Sequence& sequence, int children, plat::Vector3 slot, float seconds) const;

    plat::Ref<plat::Node> _meunButtons;
    plat::Ref<plat::Node> _menuButtonsShowPos;
    plat::Ref<plat::Node> _arrow;
    float _buttonHeight = kDefaultButtonHeight;
    plat::Vector3 _menuHiddenPos;
};

} // namespace bingo
