#pragma once

#include "platform/ui/PointerEventData.h"
#include "platform/ui/ScrollRect.h"

namespace plat::ui {

// A scroll view's own response to a drag: the content follows the pointer along the view's enabled
// axes. The view reports the move to its value-changed listeners in its next update.
class ScrollRectDrag {
public:
    static void Drag(const ScrollRect& view, const PointerEventData& eventData);
};

} // namespace plat::ui
