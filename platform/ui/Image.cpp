#include "platform/ui/Image.h"

#include "platform/core/Node.h"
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
    if (meshDirty_ || rect != meshRect_) {
        mesh_.Clear();
        BuildMesh(mesh_);
        meshRect_ = rect;
        meshDirty_ = false;
    }
    return mesh_;
}

void Image::BuildMesh(UIMesh& mesh) const {
    const Rect rect = GetPixelAdjustedRect();
    const Sprite::UvRect uv = sprite_ ? sprite_->outerUv() : Sprite::UvRect{0.0F, 0.0F, 1.0F, 1.0F};
    const Color tint = color();
    mesh.AddVert({{rect.xMin(), rect.yMin()}, tint, {uv.left, uv.bottom}});
    mesh.AddVert({{rect.xMin(), rect.yMax()}, tint, {uv.left, uv.top}});
    mesh.AddVert({{rect.xMax(), rect.yMax()}, tint, {uv.right, uv.top}});
    mesh.AddVert({{rect.xMax(), rect.yMin()}, tint, {uv.right, uv.bottom}});
    mesh.AddTriangle(0, 1, 2);
    mesh.AddTriangle(2, 3, 0);
}

} // namespace plat::ui
