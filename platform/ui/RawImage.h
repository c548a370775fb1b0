#pragma once

#include "platform/core/Ref.h"
#include "platform/io/Texture.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"

#include <tuple>
#include <utility>

namespace plat::ui {

// A whole texture (or the part uvRect selects) drawn over the node's rectangle.
// Properties: those of Graphic, "texture" (a picture path), "uvRect" ([x, y, width, height], 0 0 1 1).
class RawImage final : public Graphic {
public:
    [[nodiscard]] const Ref<Texture>& texture() const noexcept { return texture_; }
    void SetTexture(Ref<Texture> texture) { texture_ = std::move(texture); }
    [[nodiscard]] Rect uvRect() const noexcept { return uvRect_; }
    void SetUvRect(Rect uvRect) noexcept { uvRect_ = uvRect; }

    static constexpr auto Properties() {
        return std::tuple_cat(Graphic::Properties(), std::tuple{Property("texture", &RawImage::texture_),
                                                                Property("uvRect", &RawImage::uvRect_)});
    }

private:
    Ref<Texture> texture_;
    Rect uvRect_{0.0F, 0.0F, 1.0F, 1.0F};
};

} // namespace plat::ui
