#pragma once

#include "platform/io/Sprite.h"
#include "platform/io/Texture.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace plat {

// A packaged picture cut into named sprites by a sheet file beside it, "<name>.sheet.json":
//
//     {"sprites": [{"name": "Coin", "rect": [0, 0, 64, 64]}, {"name": "Gem", "rect": [64, 0, 64, 64]}]}
//
// Each "rect" is x, y, width, height in pixels from the picture's top-left corner; names are unique. An
// entry may carry "border": [left, bottom, right, top], the edges in pixels kept unscaled when the sprite
// is drawn sliced (none by default).
class SpriteSheet {
public:
    static constexpr const char* kSheetExtension = ".sheet.json";

    // The sheet's sprites in file order; without a sheet file, the whole picture as one sprite named
    // like the file. Empty (and an error logged) for a malformed sheet; empty for a missing picture.
    [[nodiscard]] static std::vector<std::shared_ptr<Sprite>> Load(const std::filesystem::path& stem);

    // The sprites the sheet text describes; throws std::runtime_error naming the fault.
    [[nodiscard]] static std::vector<std::shared_ptr<Sprite>> Parse(std::string_view sheetText,
                                                                    const std::shared_ptr<Texture>& texture);
};

} // namespace plat
