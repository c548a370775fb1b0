/*
 * Measures text widths and line spacing through a borrowed SDL_ttf font.
 */
#include "platform/render/FontMetrics.h"

#include <string>

namespace plat::render {

float FontMetrics::Width(std::string_view text) const {
    if (text.empty()) {
        return 0.0F;
    }
    int width = 0;
    int height = 0;
    // The copy supplies the terminating null that a string_view may lack.
    TTF_SizeUTF8(font_, std::string(text).c_str(), &width, &height);
    return static_cast<float>(width);
}

float FontMetrics::LineHeight() const {
    return static_cast<float>(TTF_FontLineSkip(font_));
}

} // namespace plat::render
