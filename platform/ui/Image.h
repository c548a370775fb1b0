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
// image changes, when SetVerticesDirty is called, and when the rectangle changes. One sprite pixel is one
// design unit.
//   Simple: the sprite stretched over the rectangle, or with preserveAspect the largest rectangle of the
//     sprite's shape inside it, placed by the pivot.
//   Sliced: the sprite's border kept at its size on every side and the middle stretched (drawn only with
//     fillCenter); a rectangle too small for the border shrinks it in proportion. Simple without a border.
//   Tiled: the middle repeated at the sprite's size from the lower-left corner, the border kept as Sliced
//     keeps it (its edges repeated along their length).
//   Filled: the fillAmount share of the Simple quad; Horizontal from the left (fillOrigin 0) or right (1),
//     Vertical from the bottom (0) or top (1); Radial360 swept about the centre from the bottom, right,
//     top or left (0 to 3), Radial180 about the middle of the bottom, left, top or right edge, Radial90
//     about the lower-left, upper-left, upper-right or lower-right corner, clockwise or not.
// Properties: those of Graphic, "sprite", "type" (Simple, Sliced, Tiled, Filled), "fillMethod"
// (Horizontal, Vertical, Radial90, Radial180, Radial360), "fillAmount" (1), "fillOrigin" (0),
// "fillClockwise" (true), "fillCenter" (true), "preserveAspect" (false).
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
    [[nodiscard]] bool fillCenter() const noexcept { return fillCenter_; }
    void SetFillCenter(bool fill);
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
                                         Property("fillCenter", &Image::fillCenter_),
                                         Property("preserveAspect", &Image::preserveAspect_)});
    }

protected:
    // The standard mesh of the image's type, in the image's colour, with the sprite's texture coordinates
    // (0 to 1 without a sprite). A Simple image is one quad; its vertices: lower-left, upper-left,
    // upper-right, lower-right.
    virtual void BuildMesh(UIMesh& mesh) const;
    void OnAppearanceChanged() override { SetVerticesDirty(); }

private:
    // The rectangle Simple and Filled images draw in: the sprite's shape fitted in with preserveAspect.
    [[nodiscard]] Rect ShapedRect(const Rect& rect) const;

    Ref<Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0F;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool fillCenter_ = true;
    bool preserveAspect_ = false;
    UIMesh mesh_;
    Rect meshRect_;
    bool meshDirty_ = true;
};

} // namespace plat::ui
