#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Property.h"

#include <tuple>

namespace plat::ui {

// The trail left behind a moving node: its settings only, the renderer does not draw it yet. The trail is
// drawn by its sorting order among the canvases while the component is enabled. Template type
// "TrailRenderer", properties: "sortingOrder" (0).
class TrailRenderer final : public Component {
public:
    [[nodiscard]] int sortingOrder() const noexcept { return sortingOrder_; }
    void SetSortingOrder(int order) noexcept { sortingOrder_ = order; }

    static constexpr auto Properties() {
        return std::tuple{Property("sortingOrder", &TrailRenderer::sortingOrder_)};
    }

private:
    int sortingOrder_ = 0;
};

} // namespace plat::ui
