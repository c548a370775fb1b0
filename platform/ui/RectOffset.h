#pragma once

namespace plat::ui {

// Insets from the four edges of a rectangle, in whole units (a layout group's padding).
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    friend constexpr bool operator==(const RectOffset&, const RectOffset&) = default;
};

} // namespace plat::ui
