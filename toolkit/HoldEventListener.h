#pragma once

#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Property.h"
#include "platform/ui/UIEvent.h"

#include <tuple>

namespace bingo {

// Press and hold on a control: a press held longer than holdTimes fires onHoldTimeEnough once, and its
// release fires onHoldEvent; a shorter press clicks the node's button at the release. The button gets
// its clicks only from here. While the node's selectable control is not interactable, presses start no
// timing and releases fire nothing (but always end the timing). Property: "holdTimes" (2 seconds).
class HoldEventListener final : public plat::Component,
                                public plat::ui::IPointerDownHandler,
                                public plat::ui::IPointerUpHandler,
                                public plat::ui::IPointerClickHandler {
public:
    static constexpr const char* kTypeName = "HoldEventListener";
    static constexpr float kDefaultHoldTimes = 2.0F;

    float holdTimes = kDefaultHoldTimes;
    plat::ui::UIEvent<> onHoldEvent;
    plat::ui::UIEvent<> onHoldTimeEnough;

    [[nodiscard]] bool isHanding() const noexcept { return _isHanding; }
    [[nodiscard]] float nowHoldTime() const noexcept { return _nowHoldTime; }

    void OnPointerDown(plat::ui::PointerEventData& eventData) override;
    void OnPointerUp(plat::ui::PointerEventData& eventData) override;
    // Clicks are passed on at the release instead.
    void OnPointerClick(plat::ui::PointerEventData& eventData) override;

    static constexpr auto Properties() {
        return std::tuple{plat::ui::Property("holdTimes", &HoldEventListener::holdTimes)};
    }

protected:
    void Update() override;

private:
    // False when the node has a selectable control that is not interactable.
    [[nodiscard]] bool ControlAllowsInput() const;

    bool _isHanding = false;
    float _nowHoldTime = 0.0F;
    bool _isHandEvent = false;
};

} // namespace bingo
