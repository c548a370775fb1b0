/*
 * Finds the two label font files once, at construction, and opens faces on demand into a cache
 * keyed by style, pixel size and outline. Font hands out pointers that the cache owns, so callers
 * must not close them, and they end with the library. When either file is missing, construction
 * still succeeds and Font throws on every call.
 */
#include "platform/render/FontLibrary.h"

#include "platform/core/Console.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace plat::render {

namespace {

constexpr std::array<std::string_view, 3> kFontFolders{
    "/usr/share/fonts/truetype/dejavu",
    "/usr/share/fonts/dejavu",
    "/usr/local/share/fonts/dejavu",
};
constexpr std::string_view kRegularFile = "DejaVuSans.ttf";
constexpr std::string_view kBoldFile = "DejaVuSans-Bold.ttf";

std::filesystem::path Locate(std::string_view file) {
    for (const std::string_view folder : kFontFolders) {
        std::filesystem::path path = std::filesystem::path(folder) / file;
        std::error_code error;
        // With the error code passed, a folder that cannot be read counts as a miss instead of
        // throwing.
        if (std::filesystem::is_regular_file(path, error)) {
            return path;
        }
    }
    // The empty path is what available() tests for.
    return {};
}

bool IsBold(ui::Text::FontStyle style) {
    return style == ui::Text::FontStyle::Bold || style == ui::Text::FontStyle::BoldAndItalic;
}

bool IsItalic(ui::Text::FontStyle style) {
    return style == ui::Text::FontStyle::Italic || style == ui::Text::FontStyle::BoldAndItalic;
}

} // namespace

FontLibrary::Session::Session() {
    if (TTF_Init() != 0) {
        throw std::runtime_error(std::string("SDL_ttf does not start: ") + TTF_GetError());
    }
}

FontLibrary::Session::~Session() {
    TTF_Quit();
}

FontLibrary::FontLibrary() : regularPath_(Locate(kRegularFile)), boldPath_(Locate(kBoldFile)) {
    if (!available()) {
        std::string folders;
        for (const std::string_view folder : kFontFolders) {
            folders += folders.empty() ? "" : ", ";
            folders += folder;
        }
        Console::Error("Text is not drawn: " + std::string(kRegularFile) + " and " + std::string(kBoldFile) +
                       " are not in " + folders + " (install the fonts-dejavu-core package)");
    }
}

FontLibrary::~FontLibrary() = default;

TTF_Font* FontLibrary::Font(ui::Text::FontStyle style, int pixelSize, int outline) {
    if (!available()) {
        throw std::runtime_error("the label fonts are not installed");
    }
    // Makes an empty slot for a new key, which the open below fills.
    auto& font = fonts_[Key{style, pixelSize, outline}];
    if (!font) {
        const std::filesystem::path& path = IsBold(style) ? boldPath_ : regularPath_;
        font.reset(TTF_OpenFont(path.c_str(), pixelSize));
        if (!font) {
            // Takes the empty slot out again; font refers into it and must not be used after this.
            fonts_.erase(Key{style, pixelSize, outline});
            throw std::runtime_error("cannot open " + path.string() + " at " + std::to_string(pixelSize) +
                                     " pixels: " + TTF_GetError());
        }
        // Style and outline are settings of the opened font, so each combination has its own;
        // changing them on a returned font would change it for later callers too.
        TTF_SetFontStyle(font.get(), IsItalic(style) ? TTF_STYLE_ITALIC : TTF_STYLE_NORMAL);
        TTF_SetFontOutline(font.get(), outline);
    }
    return font.get();
}

} // namespace plat::render
