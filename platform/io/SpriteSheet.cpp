#include "platform/io/SpriteSheet.h"

#include "platform/core/Console.h"
#include "platform/io/FileSystem.h"

#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

namespace plat {
namespace {

using Json = nlohmann::json;

constexpr std::size_t kRectValues = 4;

PixelRect ReadRect(const Json& rect, const std::string& spriteName) {
    if (!rect.is_array() || rect.size() != kRectValues) {
        throw std::runtime_error("sprite '" + spriteName + "': \"rect\" must be [x, y, width, height]");
    }
    for (const Json& value : rect) {
        if (!value.is_number_integer()) {
            throw std::runtime_error("sprite '" + spriteName + "': \"rect\" values must be whole pixels");
        }
    }
    return {rect[0].get<int>(), rect[1].get<int>(), rect[2].get<int>(), rect[3].get<int>()};
}

} // namespace

std::vector<std::shared_ptr<Sprite>> SpriteSheet::Load(const std::filesystem::path& stem) {
    auto textures = Texture::LoadPackaged(stem);
    if (textures.empty()) {
        return {};
    }
    std::filesystem::path sheetFile = stem;
    sheetFile += kSheetExtension;
    if (!FileSystem::FileExists(sheetFile)) {
        return {Sprite::FromTexture(std::move(textures.front()))};
    }
    const auto text = FileSystem::ReadAllText(sheetFile);
    try {
        if (!text) {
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
    const Json sheet = Json::parse(sheetText, nullptr, false);
    if (sheet.is_discarded() || !sheet.is_object() || !sheet.contains("sprites") ||
        !sheet["sprites"].is_array()) {
        throw std::runtime_error("expected an object with a \"sprites\" list");
    }
    std::vector<std::shared_ptr<Sprite>> sprites;
    std::set<std::string> names;
    for (const Json& entry : sheet["sprites"]) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
            !entry.contains("rect")) {
            throw std::runtime_error("every sprite needs a \"name\" text and a \"rect\"");
        }
        auto name = entry["name"].get<std::string>();
        if (!names.insert(name).second) {
            throw std::runtime_error("sprite '" + name + "' is listed twice");
        }
        const PixelRect rect = ReadRect(entry["rect"], name);
        if (!rect.FitsIn(texture->width(), texture->height())) {
            throw std::runtime_error("sprite '" + name + "' does not fit in the picture");
        }
        sprites.push_back(std::make_shared<Sprite>(std::move(name), texture, rect));
    }
    return sprites;
}

} // namespace plat
