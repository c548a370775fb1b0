#pragma once

#include "platform/render/SdlHandles.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextAnchor.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

namespace plat::render {

class FontLibrary;

// One textured quad of a laid-out label. rect: in the label's local space (design units, relative to the
// pivot, as UIMesh positions are). tinted: takes the label's colour; otherwise only its alpha (the outline).
struct TextLayer {
    SDL_Texture* texture;
    ui::Rect rect;
    bool tinted;
};

// Lays out and rasterises labels into textures, cached so an unchanged label costs a lookup.
class TextRenderer {
public:
    explicit TextRenderer(SDL_Renderer* renderer);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The label laid out in its rectangle and rasterised at pixelsPerUnit output pixels per design unit.
    // Cached per text, font (face/style), size, wrapping width, alignment, spacing and scale, so an
    // unchanged label costs a lookup; glyphs are white so the colour is applied by the quad. Layers are in
    // drawing order (the outline under the fill) and stay valid until the EndFrame that evicts them.
    [[nodiscard]] std::span<const TextLayer> Layers(const ui::Text& text, float pixelsPerUnit);
    // Drops cache entries not used since the last EndFrame (call once per frame).
    void EndFrame();

    // The number of laid-out labels held.
    [[nodiscard]] std::size_t cachedCount() const noexcept { return cache_.size(); }

private:
    // Everything the laid-out pixels depend on.
    struct Key {
        std::string text;
        ui::Rect rect;
        float pixelsPerUnit = 0.0F;
        int fontSize = 0;
        ui::Text::FontStyle fontStyle = ui::Text::FontStyle::Normal;
        float lineSpacing = 0.0F;
        ui::TextAnchor alignment = ui::TextAnchor::UpperLeft;
        ui::Text::HorizontalWrapMode horizontalOverflow = ui::Text::HorizontalWrapMode::Wrap;
        ui::Text::VerticalWrapMode verticalOverflow = ui::Text::VerticalWrapMode::Truncate;
        bool bestFit = false;
        int minSize = 0;
        int maxSize = 0;
        bool outline = false;

        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        [[nodiscard]] std::size_t operator()(const Key& key) const noexcept;
    };
    struct Entry {
        std::vector<TextureHandle> textures;
        std::vector<TextLayer> layers;
        bool used = true;
    };

    [[nodiscard]] static Key KeyOf(const ui::Text& text, float pixelsPerUnit);
    [[nodiscard]] Entry Build(const Key& key);
    [[nodiscard]] Entry Rasterise(const Key& key);
    [[nodiscard]] int FontSizeOf(const Key& key, const TextLayout::Settings& settings);
    [[nodiscard]] TextureHandle Upload(SDL_Surface& surface);

    SDL_Renderer* renderer_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unordered_map<Key, Entry, KeyHash> cache_;
};

} // namespace plat::render
