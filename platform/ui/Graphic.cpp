/*
 * Holds the setters and layout lookup shared by drawing widgets; OnAppearanceChanged runs only
 * when a colour or material really differs, so setting the same value again costs no refresh.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/Node.h"
#include "platform/ui/RectTransform.h"

#include <utility>

namespace plat::ui {

void Graphic::SetColor(Color color) {
    if (color_ != color) {
        color_ = color;
        OnAppearanceChanged();
    }
}

void Graphic::SetMaterial(Ref<Material> material) {
    if (material_ != material) {
        material_ = std::move(material);
        OnAppearanceChanged();
    }
}

Rect Graphic::GetPixelAdjustedRect() const {
    const auto owner = node();
    // A component without a node has no layout to ask.
    if (!owner) {
        return {};
    }
    const auto layout = owner->GetComponent<RectTransform>();
    return layout ? layout->rect() : Rect{};
}

} // namespace plat::ui
