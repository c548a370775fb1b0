/*
 * Holds the settings of a drawn sprite and builds its mesh only when someone asks for it. The
 * setters store a value and mark the mesh dirty if it changed; mesh() looks at that flag and at
 * the current rectangle, and calls BuildMesh when either calls for it. BuildMesh hands the work to
 * the ImageMesh routine for the type, and a type that lacks the sprite or border it needs ends up
 * as a single quad.
 */
#include "platform/ui/Image.h"

#include "platform/core/Node.h"
#include "platform/ui/ImageMesh.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <utility>

namespace plat::ui {
namespace {

// Assigns and reports whether the value changed.
template <class T>
bool Assign(T& field, T value) {
    if (field == value) {
        return false;
    }
    field = std::move(value);
    return true;
}

// The sprite's texture coordinates; the whole texture without a sprite.
Sprite::UvRect UvOf(const Sprite* sprite) {
    return sprite != nullptr ? sprite->outerUv() : Sprite::UvRect{0.0F, 0.0F, 1.0F, 1.0F};
}

} // namespace

void Image::SetSprite(Ref<Sprite> sprite) {
    if (sprite_ != sprite) {
        sprite_ = std::move(sprite);
        SetVerticesDirty();
    }
}

void Image::SetType(Type type) {
    if (Assign(type_, type)) {
        SetVerticesDirty();
    }
}

void Image::SetFillMethod(FillMethod method) {
    if (Assign(fillMethod_, method)) {
        SetVerticesDirty();
    }
}

void Image::SetFillAmount(float amount) {
    // The clamp comes before the comparison, so passing 1.5 to an image already at 1 leaves the
    // mesh alone.
    if (Assign(fillAmount_, std::clamp(amount, 0.0F, 1.0F))) {
        SetVerticesDirty();
    }
}

void Image::SetFillOrigin(int origin) {
    if (Assign(fillOrigin_, origin)) {
        SetVerticesDirty();
    }
}

void Image::SetFillClockwise(bool clockwise) {
    if (Assign(fillClockwise_, clockwise)) {
        SetVerticesDirty();
    }
}

void Image::SetFillCenter(bool fill) {
    if (Assign(fillCenter_, fill)) {
        SetVerticesDirty();
    }
}

void Image::SetPreserveAspect(bool preserve) {
    if (Assign(preserveAspect_, preserve)) {
        SetVerticesDirty();
    }
}

void Image::SetNativeSize() {
    const auto owner = node();
    if (!sprite_ || !owner) {
        return;
    }
    if (const auto layout = owner->GetComponent<RectTransform>()) {
        const PixelRect pixels = sprite_->rect();
        layout->SetSizeDelta({static_cast<float>(pixels.width), static_cast<float>(pixels.height)});
    }
}

const UIMesh& Image::mesh() {
    const Rect rect = GetPixelAdjustedRect();
    // The rectangle is compared on every call, so a resize is picked up without anyone calling
    // SetVerticesDirty.
    if (meshDirty_ || rect != meshRect_) {
        // BuildMesh appends, so the old vertices have to go first.
        mesh_.Clear();
        BuildMesh(mesh_);
        meshRect_ = rect;
        meshDirty_ = false;
    }
    return mesh_;
}

void Image::BuildMesh(UIMesh& mesh) const {
    const Rect rect = GetPixelAdjustedRect();
    const Color tint = color();
    const bool bordered = sprite_ && !sprite_->border().IsZero();
    switch (type_) {
    case Type::Sliced:
        if (bordered) {
            ImageMesh::AddSliced(mesh, rect, *sprite_, tint, fillCenter_, false);
            return;
        }
        break;
    case Type::Tiled:
        if (sprite_) {
            ImageMesh::AddSliced(mesh, rect, *sprite_, tint, fillCenter_, true);
            return;
        }
        break;
    case Type::Filled:
        // Works without a sprite too: UvOf then gives the full 0 to 1 range.
        ImageMesh::AddFilled(mesh, ShapedRect(rect), UvOf(sprite_.TryGet()), tint,
                             ImageMesh::Fill{fillMethod_, fillAmount_, fillOrigin_, fillClockwise_});
        return;
    case Type::Simple:
        break;
    }
    const Sprite::UvRect uv = UvOf(sprite_.TryGet());
    // Sliced and Tiled images that left the switch early fill the whole rectangle; preserveAspect
    // has no say for them.
    const Rect shaped = type_ == Type::Simple ? ShapedRect(rect) : rect;
    ImageMesh::AddQuad(mesh, shaped.min(), shaped.max(), {uv.left, uv.bottom}, {uv.right, uv.top}, tint);
}

Rect Image::ShapedRect(const Rect& rect) const {
    const auto owner = node();
    const auto layout = owner ? owner->GetComponent<RectTransform>() : Ref<RectTransform>{};
    // The sprite gives the shape and the rect transform the pivot, so without either the rectangle
    // is returned as it came.
    if (!preserveAspect_ || !sprite_ || !layout) {
        return rect;
    }
    return ImageMesh::FitAspect(rect, sprite_->rect(), layout->pivot());
}

} // namespace plat::ui
