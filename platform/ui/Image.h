#pragma once

#include "platform/core/Ref.h"
#include "platform/io/Sprite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UIMesh.h"

#include <array>
#include <string_view>
#include <tuple>
#include <utility>

namespace plat::ui {

// A sprite drawn over the node's rectangle. The mesh it is drawn with is built by BuildMesh, which
// image types of their own override to draw another shape (the custom-mesh hook); it is rebuilt when the
// image changes, when SetVerticesDirty is called, and when the rectangle changes.
// Properties: those of Graphic, "sprite", "type" (Simple, Sliced, Tiled, Filled), "fillMethod"
// (Horizontal, Vertical, Radial90, Radial180, Radial360), "fillAmount" (1), "fillOrigin" (0),
// "fillClockwise" (true), "preserveAspect" (false).
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    static constexpr std::array<std::pair<std::string_view, Type>, 4> kTypeNames{{
        {"Simple", Type::Simple},
        {"Sliced", Type::Sliced},
        {"Tiled", Type::Tiled},
        {"Filled", Type::Filled},
    }};
    static constexpr std::array<std::pair<std::string_view, FillMethod>, 5> kFillMethodNames{{
        {"Horizontal", FillMethod::Horizontal},
        {"Vertical", FillMethod::Vertical},
        {"Radial90", FillMethod::Radial90},
        {"Radial180", FillMethod::Radial180},
        {"Radial360", FillMethod::Radial360},
    }};

    [[nodiscard]] const Ref<Sprite>& sprite() const noexcept { return sprite_; }
    void SetSprite(Ref<Sprite> sprite);
    [[nodiscard]] Type type() const noexcept { return type_; }
    void SetType(Type type);
    [[nodiscard]] FillMethod fillMethod() const noexcept { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    [[nodiscard]] float fillAmount() const noexcept { return fillAmount_; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);
    [[nodiscard]] int fillOrigin() const noexcept { return fillOrigin_; }
    void SetFillOrigin(int origin);
    [[nodiscard]] bool fillClockwise() const noexcept { return fillClockwise_; }
    void SetFillClockwise(bool clockwise);
    [[nodiscard]] bool preserveAspect() const noexcept { return preserveAspect_; }
    void SetPreserveAspect(bool preserve);

    // Sizes the rect transform to the sprite's pixels; nothing without a sprite or a rect transform.
    void SetNativeSize();

    void SetVerticesDirty() noexcept { meshDirty_ = true; }
    [[nodiscard]] const UIMesh& mesh();

    static constexpr auto Properties() {
        return std::tuple_cat(Graphic::Properties(),
                              std::tuple{Property("sprite", &Image::sprite_),
                                         Property("type", &Image::type_, kTypeNames),
                                         Property("fillMethod", &Image::fillMethod_, kFillMethodNames),
                                         Property("fillAmount", &Image::fillAmount_).Clamped(0.0F, 1.0F),
                                         Property("fillOrigin", &Image::fillOrigin_),
                                         Property("fillClockwise", &Image::fillClockwise_),
                                         Property("preserveAspect", &Image::preserveAspect_)});
    }

protected:
    // The standard mesh: one quad over the rectangle in the image's colour, with the sprite's texture
    // coordinates (0 to 1 without a sprite). Vertices: lower-left, upper-left, upper-right, lower-right.
    virtual void BuildMesh(UIMesh& mesh) const;
    void OnAppearanceChanged() override { SetVerticesDirty(); }

private:
    Ref<Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0F;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
    UIMesh mesh_;
    Rect meshRect_;
    bool meshDirty_ = true;
};

} // namespace plat::ui
