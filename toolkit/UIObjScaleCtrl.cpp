/*
 * Snapshots the rectangles and their sizes at start in two parallel lists, where one index means
 * the same rectangle in both; DoScale only stores its number.
 */
#include "toolkit/UIObjScaleCtrl.h"

#include "platform/core/Node.h"

namespace bingo {

void UIObjScaleCtrl::Start() {
    constexpr bool kIncludeInactive = true;
    _childObjects = node()->GetComponentsInChildren<plat::ui::RectTransform>(kIncludeInactive);
    _childsStartSize.clear();
    for (const auto& rect : _childObjects) {
        _childsStartSize.push_back(rect->rect().size());
    }
}

void UIObjScaleCtrl::DoScale(float scale) {
    _nowScale = scale;
}

} // namespace bingo
