#pragma once

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Property.h"

#include <string_view>
#include <tuple>

namespace plat::ui {

// The root of a UI tree, laid out at its design size; the renderer scales it to the window. Graphics draw
// (and take pointer hits) by sorting order, lower first, then in tree order. A root canvas sorts by its own
// order; a canvas inside another tree sorts its subtree by its own order only with overrideSorting, and
// otherwise belongs to the tree it is in.
// Properties: "referenceResolution" ([1134, 750]), "overrideSorting" (false), "sortingOrder" (0).
class Canvas final : public Component {
public:
    static constexpr Vector2 kDesignSize{1134.0F, 750.0F};
    static constexpr std::string_view kCanvasName = "Canvas";
    static constexpr std::string_view kUIRootName = "UIRoot";

    // The scene's "Canvas" (a root node, its rectangle the design size centred on the origin) with its
    // child "UIRoot" stretched over it, under which the screens are shown. Returns the canvas node.
    static Ref<Node> CreateSceneCanvas(Vector2 designSize = kDesignSize);

    [[nodiscard]] Vector2 referenceResolution() const noexcept { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution) noexcept { referenceResolution_ = resolution; }
    [[nodiscard]] bool overrideSorting() const noexcept { return overrideSorting_; }
    void SetOverrideSorting(bool overrideSorting) noexcept { overrideSorting_ = overrideSorting; }
    [[nodiscard]] int sortingOrder() const noexcept { return sortingOrder_; }
    void SetSortingOrder(int sortingOrder) noexcept { sortingOrder_ = sortingOrder; }

    static constexpr auto Properties() {
        return std::tuple{Property("referenceResolution", &Canvas::referenceResolution_),
                          Property("overrideSorting", &Canvas::overrideSorting_),
                          Property("sortingOrder", &Canvas::sortingOrder_)};
    }

private:
    Vector2 referenceResolution_ = kDesignSize;
    bool overrideSorting_ = false;
    int sortingOrder_ = 0;
};

} // namespace plat::ui
