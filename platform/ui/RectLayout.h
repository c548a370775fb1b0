#pragma once

#include "platform/core/Vector2.h"

namespace plat::ui {

// The rect transform values of a template node; the defaults are those of a new UI node.
struct RectLayout {
    Vector2 anchorMin{0.5F, 0.5F};
    Vector2 anchorMax{0.5F, 0.5F};
    Vector2 pivot{0.5F, 0.5F};
    Vector2 sizeDelta{100.0F, 100.0F};
    Vector2 anchoredPosition;
};

} // namespace plat::ui
