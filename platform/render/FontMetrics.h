#pragma once

#include "platform/render/TextMetrics.h"

#include <SDL_ttf.h>

namespace plat::render {

// The metrics of an opened font, in its pixels.
class FontMetrics final : public TextMetrics {
public:
    explicit FontMetrics(TTF_Font* font) noexcept : font_(font) {}

    [[nodiscard]] float Width(std::string_view text) const override;
    [[nodiscard]] float LineHeight() const override;

private:
    TTF_Font* font_;
};

} // namespace plat::render
