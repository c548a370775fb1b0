/*
 * Cuts a packaged picture into sprites as its sheet file describes. Load reads the picture first,
 * then the sheet, and hands the text to Parse, which checks entries in order and builds the
 * sprites on one shared texture. Faults travel as exceptions from the readers through Parse to
 * Load, which logs them and returns nothing, so a sheet is taken whole or not at all. Parse called
 * directly lets them reach its caller.
 */
#include "platform/io/SpriteSheet.h"

#include "platform/core/Console.h"
#include "platform/io/FileSystem.h"

#include <array>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

namespace plat {
namespace {

using Json = nlohmann::json;

constexpr std::size_t kRectValues = 4;

// The four whole numbers of an entry's field; throws naming the field and its layout.
std::array<int, kRectValues> ReadFour(const Json& values, const std::string& spriteName, const char* field,
                                      const char* layout) {
    if (!values.is_array() || values.size() != kRectValues) {
        throw std::runtime_error("sprite '" + spriteName + "': \"" + field + "\" must be " + layout);
    }
    std::array<int, kRectValues> read{};
    for (std::size_t index = 0; index < kRectValues; ++index) {
        // A number written with a fraction, even 64.0, is refused here rather than rounded.
        if (!values[index].is_number_integer()) {
            throw std::runtime_error("sprite '" + spriteName + "': \"" + field +
                                     "\" values must be whole pixels");
        }
        read.at(index) = values[index].get<int>();
    }
    return read;
}

PixelRect ReadRect(const Json& rect, const std::string& spriteName) {
    const auto [x, y, width, height] = ReadFour(rect, spriteName, "rect", "[x, y, width, height]");
    return {x, y, width, height};
}

SpriteBorder ReadBorder(const Json& entry, const std::string& spriteName, PixelRect rect) {
    // The border is optional; without one all four sides are zero.
    if (!entry.contains("border")) {
        return {};
    }
    const auto [left, bottom, right, top] =
        ReadFour(entry["border"], spriteName, "border", "[left, bottom, right, top]");
    const SpriteBorder border{left, bottom, right, top};
    // Checked before the Sprite constructor would do it, so the error is one that names the
    // sheet's entry in the same style as the others.
    if (!border.FitsIn(rect)) {
        throw std::runtime_error("sprite '" + spriteName + "': the border does not fit in the rectangle");
    }
    return border;
}

} // namespace

std::vector<std::shared_ptr<Sprite>> SpriteSheet::Load(const std::filesystem::path& stem) {
    // Without a picture the sheet is not looked at, so this case ends without a sheet error.
    auto textures = Texture::LoadPackaged(stem);
    if (textures.empty()) {
        return {};
    }
    std::filesystem::path sheetFile = stem;
    // Appends to the file name itself: "Coins" becomes "Coins.sheet.json", where /= would name a
    // child of a folder "Coins".
    sheetFile += kSheetExtension;
    if (!FileSystem::FileExists(sheetFile)) {
        return {Sprite::FromTexture(std::move(textures.front()))};
    }
    const auto text = FileSystem::ReadAllText(sheetFile);
    try {
        if (!text) {
            // Thrown inside the try so that an unreadable sheet is logged through the same handler
            // as a malformed one.
            throw std::runtime_error("cannot be read");
        }
        return Parse(*text, textures.front());
    } catch (const std::exception& error) {
        Console::Error("Sprite sheet '" + sheetFile.string() + "': " + error.what());
        return {};
    }
}

std::vector<std::shared_ptr<Sprite>> SpriteSheet::Parse(std::string_view sheetText,
                                                        const std::shared_ptr<Texture>& texture) {
    // With exceptions switched off, bad JSON comes back as a discarded value and shares the
    // message below with JSON of the wrong shape.
    const Json sheet = Json::parse(sheetText, nullptr, false);
    if (sheet.is_discarded() || !sheet.is_object() || !sheet.contains("sprites") ||
        !sheet["sprites"].is_array()) {
        throw std::runtime_error("expected an object with a \"sprites\" list");
    }
    // An empty "sprites" list passes and gives an empty result without an error.
    std::vector<std::shared_ptr<Sprite>> sprites;
    std::set<std::string> names;
    for (const Json& entry : sheet["sprites"]) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
            !entry.contains("rect")) {
            throw std::runtime_error("every sprite needs a \"name\" text and a \"rect\"");
        }
        auto name = entry["name"].get<std::string>();
        // The set keeps its own copy, and insert reports false for a name already seen.
        if (!names.insert(name).second) {
            throw std::runtime_error("sprite '" + name + "' is listed twice");
        }
        const PixelRect rect = ReadRect(entry["rect"], name);
        if (!rect.FitsIn(texture->width(), texture->height())) {
            throw std::runtime_error("sprite '" + name + "' does not fit in the picture");
        }
        const SpriteBorder border = ReadBorder(entry, name, rect);
        // The name is moved last because the checks above put it in their messages; the texture
        // pointer is copied, so the sprites share one picture.
        sprites.push_back(std::make_shared<Sprite>(std::move(name), texture, rect, border));
    }
    return sprites;
}

} // namespace plat
