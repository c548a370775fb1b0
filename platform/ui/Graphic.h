#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace plat::ui {

class CopyContext;
class TemplateProperties;

// Base of the widgets that draw: a tint colour and whether the widget takes pointer hits.
// Properties: "color" (white), "raycastTarget" (true).
class Graphic : public Component {
public:
    [[nodiscard]] Color color() const noexcept { return color_; }
    void SetColor(Color color);
    [[nodiscard]] bool raycastTarget() const noexcept { return raycastTarget_; }
    void SetRaycastTarget(bool raycastTarget) noexcept { raycastTarget_ = raycastTarget; }

    // The rect transform's rectangle; empty without one.
    [[nodiscard]] Rect GetPixelAdjustedRect() const;

    void ReadProperties(const TemplateProperties& properties);
    void CopyProperties(const Graphic& source, const CopyContext& context);

protected:
    Graphic() = default;

    // Called when a value the drawing depends on changes.
    virtual void OnAppearanceChanged() {}

private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
};

} // namespace plat::ui
