/*
 * Turns labels into textures and keeps them from frame to frame. Layers reduces a label to a Key
 * and looks it up in cache_; on a miss, Build calls Rasterise, which lays the text out in pixels,
 * composes the lines on surfaces and uploads them. Labels with equal keys share an entry. EndFrame
 * belongs after the frame's drawing: it drops the entries Layers did not touch, and with them the
 * textures their layers point to.
 */
#include "platform/render/TextRenderer.h"

#include "platform/core/Console.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/FontMetrics.h"
#include "platform/render/RichTextMarkup.h"
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <utility>

#include <SDL_ttf.h>

namespace plat::render {

namespace {

// The outline's width in design units.
constexpr float kOutlineUnits = 1.5F;
// White leaves a multiplied tint unchanged, so the label's colour can be applied when drawing and
// stay out of the Key.
constexpr SDL_Color kFillColour{255, 255, 255, 255};
constexpr SDL_Color kOutlineColour{0, 0, 0, 255};

int PixelSize(int size, float pixelsPerUnit) {
    // Size 14 at 1.5 pixels per unit gives 21; a size that rounds to 0 becomes 1.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * pixelsPerUnit)));
}

void Combine(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6U) + (seed >> 2U);
}

std::size_t HashOf(float value) {
    return std::hash<std::uint32_t>{}(std::bit_cast<std::uint32_t>(value));
}

// The lines drawn in colour onto a transparent canvas, each moved by offset. The canvas starts as the
// colour at alpha 0 so blended glyph edges keep their colour.
SurfaceHandle Compose(TTF_Font* font, const std::vector<TextLine>& lines, SDL_Color colour, int width,
                      int height, SDL_Point offset) {
    SurfaceHandle canvas(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!canvas) {
        throw std::runtime_error(std::string("no surface for a label: ") + SDL_GetError());
    }
    SDL_FillRect(canvas.get(), nullptr, SDL_MapRGBA(canvas->format, colour.r, colour.g, colour.b, 0));
    for (const TextLine& line : lines) {
        // SDL_ttf reports an error for text of zero width, which would fail the whole label.
        if (line.text.empty()) {
            continue;
        }
        const SurfaceHandle glyphs(TTF_RenderUTF8_Blended(font, line.text.c_str(), colour));
        if (!glyphs) {
            throw std::runtime_error(std::string("a label line is not rasterised: ") + TTF_GetError());
        }
        // Glyph surfaces of neighbouring lines can overlap; blending keeps the transparent pixels
        // of one from erasing the other.
        SDL_SetSurfaceBlendMode(glyphs.get(), SDL_BLENDMODE_BLEND);
        SDL_Rect place{static_cast<int>(std::lround(line.x)) + offset.x,
                       static_cast<int>(std::lround(line.y)) + offset.y, glyphs->w, glyphs->h};
        SDL_BlitSurface(glyphs.get(), nullptr, canvas.get(), &place);
    }
    return canvas;
}

} // namespace

std::size_t TextRenderer::KeyHash::operator()(const Key& key) const noexcept {
    std::size_t seed = std::hash<std::string>{}(key.text);
    for (const float value :
         {key.rect.x, key.rect.y, key.rect.width, key.rect.height, key.pixelsPerUnit, key.lineSpacing}) {
        Combine(seed, HashOf(value));
    }
    for (const int value :
         {key.fontSize, static_cast<int>(key.fontStyle), static_cast<int>(key.alignment),
          static_cast<int>(key.horizontalOverflow), static_cast<int>(key.verticalOverflow),
          static_cast<int>(key.bestFit), key.minSize, key.maxSize, static_cast<int>(key.outline)}) {
        Combine(seed, std::hash<int>{}(value));
    }
    return seed;
}

TextRenderer::TextRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), fonts_(std::make_unique<FontLibrary>()) {}

TextRenderer::~TextRenderer() = default;

std::span<const TextLayer> TextRenderer::Layers(const ui::Text& text, float pixelsPerUnit) {
    Key key = KeyOf(text, pixelsPerUnit);
    auto found = cache_.find(key);
    if (found == cache_.end()) {
        // The entry is built before it is stored, so an exception that Build lets through leaves
        // cache_ unchanged. An entry without layers is stored too, which saves trying a failed
        // label again in the next frame.
        Entry entry = Build(key);
        found = cache_.emplace(std::move(key), std::move(entry)).first;
    }
    found->second.used = true;
    return found->second.layers;
}

void TextRenderer::EndFrame() {
    // Erasing comes before the flags are cleared; the other way round, every entry would go. A
    // label not drawn for a whole frame is rasterised again when it returns.
    std::erase_if(cache_, [](const auto& item) { return !item.second.used; });
    for (auto& [key, entry] : cache_) {
        entry.used = false;
    }
}

TextRenderer::Key TextRenderer::KeyOf(const ui::Text& text, float pixelsPerUnit) {
    // Tags are removed before the lookup, so labels that differ in their tags alone share an
    // entry.
    return Key{.text = VisibleText(text.text()),
               .rect = text.GetPixelAdjustedRect(),
               .pixelsPerUnit = pixelsPerUnit,
               .fontSize = text.fontSize(),
               .fontStyle = text.fontStyle(),
               .lineSpacing = text.lineSpacing(),
               .alignment = text.alignment(),
               .horizontalOverflow = text.horizontalOverflow(),
               .verticalOverflow = text.verticalOverflow(),
               .bestFit = text.resizeTextForBestFit(),
               .minSize = text.resizeTextMinSize(),
               .maxSize = text.resizeTextMaxSize(),
               .outline = text.outline()};
}

// A label that cannot be drawn is logged once and kept as drawing nothing.
TextRenderer::Entry TextRenderer::Build(const Key& key) {
    // The negated comparison turns away NaN as well as zero and negative scales.
    if (key.text.empty() || !(key.pixelsPerUnit > 0.0F) || !fonts_->available()) {
        return {};
    }
    try {
        return Rasterise(key);
    } catch (const std::runtime_error& error) {
        Console::Error(std::string("Text \"") + key.text + "\" is not drawn: " + error.what());
        return {};
    }
}

TextRenderer::Entry TextRenderer::Rasterise(const Key& key) {
    const float ppu = key.pixelsPerUnit;
    const TextLayout::Settings settings{.box = {key.rect.width * ppu, key.rect.height * ppu},
                                        .alignment = key.alignment,
                                        .horizontalOverflow = key.horizontalOverflow,
                                        .verticalOverflow = key.verticalOverflow,
                                        .lineSpacing = key.lineSpacing};
    const int size = FontSizeOf(key, settings);
    TTF_Font* font = fonts_->Font(key.fontStyle, PixelSize(size, ppu));
    const TextLayout layout(key.text, FontMetrics(font), settings);
    const auto& lines = layout.lines();
    const auto inked = [](const TextLine& line) { return !line.text.empty(); };
    // This also holds for an empty list, so front(), back(), min and max below have a line to work
    // on.
    if (std::ranges::none_of(lines, inked)) {
        return {};
    }

    // The bounds round outwards, so a partly covered pixel stays on the canvas, which spans the
    // lines rather than the whole box.
    const auto left = static_cast<int>(std::floor(std::ranges::min(lines, {}, &TextLine::x).x));
    const auto right = static_cast<int>(std::ceil(std::ranges::max(
        lines | std::views::transform([](const TextLine& line) { return line.x + line.width; }))));
    const auto top = static_cast<int>(std::floor(lines.front().y));
    // Glyph surfaces can be taller than the line height; taking the larger keeps the last line
    // from being cut off.
    const float lineBottom = std::max(layout.lineHeight(), static_cast<float>(TTF_FontHeight(font)));
    const auto bottom = static_cast<int>(std::ceil(lines.back().y + lineBottom));
    // The outline stays at least a pixel wide: at 0.2 pixels per unit, 1.5 units round to 0 and
    // become 1.
    const int border = key.outline ? std::max(1, static_cast<int>(std::lround(kOutlineUnits * ppu))) : 0;
    const int width = right - left + 2 * border;
    const int height = bottom - top + 2 * border;

    // Converts from pixels measured down from the top of the label's rectangle to units with y
    // running up. At 2 pixels per unit, with yMax 50, bottom 24 and border 3, y is 50 - 27 / 2 =
    // 36.5.
    const ui::Rect rect{.x = key.rect.x + static_cast<float>(left - border) / ppu,
                        .y = key.rect.yMax() - static_cast<float>(bottom + border) / ppu,
                        .width = static_cast<float>(width) / ppu,
                        .height = static_cast<float>(height) / ppu};
    Entry entry;
    const auto add = [&](SurfaceHandle surface, bool tinted) {
        TextureHandle texture = Upload(*surface);
        // The layer borrows the pointer while the entry's textures own it, so the two lists must
        // live and go together.
        entry.layers.push_back({texture.get(), rect, tinted});
        entry.textures.push_back(std::move(texture));
    };
    if (key.outline) {
        // The plain font is used again for the fill below, so it has to stay open while the
        // library hands out this one.
        TTF_Font* stroke = fonts_->Font(key.fontStyle, PixelSize(size, ppu), border);
        // SDL_ttf's outlined glyphs already reach out by the border on each side, so the fill
        // alone is shifted by it: with left 0 and border 3, the outline starts at 0 and the fill
        // at 3. The outline goes in first so that the fill lies over it.
        add(Compose(stroke, lines, kOutlineColour, width, height, {-left, -top}), false);
    }
    add(Compose(font, lines, kFillColour, width, height, {border - left, border - top}), true);
    return entry;
}

// Best fit measures the candidates at the output's pixel sizes, so the chosen size fits as drawn.
int TextRenderer::FontSizeOf(const Key& key, const TextLayout::Settings& settings) {
    if (!key.bestFit) {
        return key.fontSize;
    }
    // Holds one candidate's metrics at a time. Each emplace ends the previous one, which
    // BestFitSize has finished with by then.
    std::optional<FontMetrics> metrics;
    return TextLayout::BestFitSize(
        key.text, settings, key.minSize, key.maxSize, [&](int candidate) -> const TextMetrics& {
            return metrics.emplace(fonts_->Font(key.fontStyle, PixelSize(candidate, key.pixelsPerUnit)));
        });
}

TextureHandle TextRenderer::Upload(SDL_Surface& surface) {
    // The pixels are copied into the texture, so the surface can be freed afterwards.
    TextureHandle texture(SDL_CreateTextureFromSurface(renderer_, &surface));
    if (!texture) {
        throw std::runtime_error(std::string("no texture for a label: ") + SDL_GetError());
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

} // namespace plat::render
