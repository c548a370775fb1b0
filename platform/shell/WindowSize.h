#pragma once

namespace plat {

// A window's size in points: the canvas design size at start.
struct WindowSize {
    static constexpr int kDefaultWidth = 1134;
    static constexpr int kDefaultHeight = 750;

    int width = kDefaultWidth;
    int height = kDefaultHeight;
};

} // namespace plat
