#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Material.h"
#include "platform/ui/Property.h"
#include "platform/ui/Rect.h"

#include <tuple>

namespace plat::ui {

// Base of the widgets that draw: a tint colour and whether the widget takes pointer hits.
// Properties: "color" (white), "raycastTarget" (true), "material" (none: the default drawing).
class Graphic : public Component {
public:
    [[nodiscard]] Color color() const noexcept { return color_; }
    void SetColor(Color color);
    [[nodiscard]] bool raycastTarget() const noexcept { return raycastTarget_; }
    void SetRaycastTarget(bool raycastTarget) noexcept { raycastTarget_ = raycastTarget; }
    // None draws with the default material.
    [[nodiscard]] const Ref<Material>& material() const noexcept { return material_; }
    void SetMaterial(Ref<Material> material);

    // The rect transform's rectangle; empty without one.
    [[nodiscard]] Rect GetPixelAdjustedRect() const;

    static constexpr auto Properties() {
        return std::tuple{Property("color", &Graphic::color_),
                          Property("raycastTarget", &Graphic::raycastTarget_),
                          Property("material", &Graphic::material_)};
    }

protected:
    Graphic() = default;

    // Called when a value the drawing depends on changes.
    virtual void OnAppearanceChanged() {}

private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
    Ref<Material> material_;
};

} // namespace plat::ui
