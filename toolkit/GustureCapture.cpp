/*
 * Polls the pointer each frame, remembers where a press began and measures the distance on
 * release. The screen size is read once in Start and sets the threshold. Each component watches on
 * its own, so a press on one gesture area arms all active ones.
 */
#include "toolkit/GustureCapture.h"

#include "platform/core/Node.h"
#include "platform/ui/Input.h"
#include "platform/ui/UIRaycaster.h"

#include <cmath>

namespace bingo {

void GustureCapture::Start() {
    _screenSize = plat::ui::Input::screenSize();
}

bool GustureCapture::PressLandsOnAGestureArea(plat::Vector2 position) {
    const plat::Ref<plat::Node> top = plat::ui::UIRaycaster::RaycastTop(position);
    return top && top->GetComponentInParent<GustureCapture>();
}

float GustureCapture::Along(plat::Vector2 vector) const {
    return dir == GustureDir::Hori ? vector.x : vector.y;
}

void GustureCapture::Update() {
    using plat::ui::Input;
    if (Input::pointerWentDown() && PressLandsOnAGestureArea(Input::pointerPosition())) {
        _isWaitPreeUp = true;
        _preeDowPos = {Input::pointerPosition().x, Input::pointerPosition().y, 0.0F};
    }
    // Tested after the press, so a press and release within one frame still count.
    if (!_isWaitPreeUp || !Input::pointerReleased()) {
        return;
    }
    _isWaitPreeUp = false;
    const float distance = Along(Input::pointerPosition() - plat::Vector2{_preeDowPos.x, _preeDowPos.y});
    // On a screen 1000 wide with a rate of 0.05, a move of 60 or -60 reports, while exactly 50
    // does not.
    if (std::abs(distance) > Along(_screenSize) * missRate && onGustureEnd) {
        onGustureEnd(distance);
    }
}

void GustureCapture::OnDestroy() {
    onGustureEnd = nullptr;
}

} // namespace bingo
