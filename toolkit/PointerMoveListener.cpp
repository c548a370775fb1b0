/*
 * Converts each drag position to a world point through a cached main camera and hands the result
 * to the listeners of onPointerMove.
 */
#include "toolkit/PointerMoveListener.h"

namespace bingo {

void PointerMoveListener::Start() {
    _camera = plat::ui::Camera::main();
}

void PointerMoveListener::OnDrag(plat::ui::PointerEventData& eventData) {
    if (!interactable) {
        return;
    }
    // Start may have found no main camera, so it is looked up again here; without one the drag
    // reports nothing and _tempPos keeps its last value.
    if (!_camera) {
        _camera = plat::ui::Camera::main();
        if (!_camera) {
            return;
        }
    }
    _tempPos = {eventData.position.x, eventData.position.y, kDepthInFrontOfCamera};
    onPointerMove.Invoke(_camera->ScreenToWorldPoint(_tempPos));
}

} // namespace bingo
