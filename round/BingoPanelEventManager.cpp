/*
 * Turns pointer presses into taps on bingo cards. Update waits in turn for a press and for its
 * release, with _waitPreesUp telling which is next, and passes a release close enough to its press
 * to ExecuteClick. That finds the topmost UI hit, climbs from it to a card and hands the card the
 * point.
 */
#include "round/BingoPanelEventManager.h"

#include "platform/ui/Input.h"
#include "round/BingoPanelCtrl.h"

namespace bingo {

void BingoPanelEventManager::Start() {
    // On a screen 1000 wide the range is 50. Until this runs the default range applies.
    _clickMissRange = kClickMissRangeOfScreenWidth * plat::ui::Input::screenSize().x;
}

void BingoPanelEventManager::Update() {
    using plat::ui::Input;
    const plat::Vector2 pointer = Input::pointerPosition();
    if (!_waitPreesUp) {
        if (Input::pointerWentDown()) {
            _preesDownPos.x = pointer.x;
            _preesDownPos.y = pointer.y;
            _waitPreesUp = true;
        }
        // The frame of the press ends here, so a release is looked for from the next frame on.
        return;
    }
    if (!Input::pointerReleased()) {
        return;
    }
    _preesUpPos.x = pointer.x;
    _preesUpPos.y = pointer.y;
    _waitPreesUp = false;
    const float dx = _preesUpPos.x - _preesDownPos.x;
    const float dy = _preesUpPos.y - _preesDownPos.y;
    // Squared lengths are compared, which needs no root. With a range of 50, a move of 30 by 40 is
    // exactly 50 and no longer a tap.
    if (dx * dx + dy * dy < _clickMissRange * _clickMissRange) {
        ExecuteClick({_preesUpPos.x, _preesUpPos.y});
    }
}

void BingoPanelEventManager::ExecuteClick(plat::Vector2 pos) {
    _rayCastResults = plat::ui::UIRaycaster::RaycastAll(pos);
    if (_rayCastResults.empty()) {
        return;
    }
    // Only the first hit counts, so an object that lies over a card without belonging to it takes
    // the tap.
    const plat::Ref<plat::Node> hit = _rayCastResults.front().node;
    const plat::Ref<BingoPanelCtrl> panel = GetClickPanel(hit);
    if (!panel) {
        return;
    }
    // The UI canvas stands in for the main camera: its world is the one the cards are laid out in.
    panel->DoClick(plat::ui::UIRaycaster::ScreenToCanvasWorld(hit, pos));
}

plat::Ref<BingoPanelCtrl> BingoPanelEventManager::GetClickPanel(const plat::Ref<plat::Node>& hit) {
    for (plat::Ref<plat::Node> current = hit; current && current->parent(); current = current->parent()) {
        if (plat::Ref<BingoPanelCtrl> panel = current->GetComponent<BingoPanelCtrl>()) {
            return panel;
        }
    }
    return {};
}

} // namespace bingo
