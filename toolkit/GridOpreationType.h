#pragma once

namespace bingo {

// The touch operation a draggable grid is tracking.
enum class GridOpreationType { None = 0, Scale = 1, LongTouch = 2, Click = 3, Drag = 4 };

} // namespace bingo
