#pragma once

#include "platform/ui/Text.h"

#include <filesystem>
#include <map>
#include <memory>
#include <tuple>

#include <SDL_ttf.h>

namespace plat::render {

// The label faces (DejaVu Sans and its bold face), found in the system's font folders, each opened per
// pixel size and outline width on first use and kept. Italic is the face slanted by the rasteriser.
class FontLibrary {
public:
    // Logs one error when the faces are not installed; no font is available then.
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    [[nodiscard]] bool available() const noexcept { return !regularPath_.empty() && !boldPath_.empty(); }
    // The face for style at pixelSize (at least 1), its glyphs stroked outline pixels wide when outline is
    // above 0. Throws std::runtime_error when the faces are missing or the rasteriser cannot open them.
    [[nodiscard]] TTF_Font* Font(ui::Text::FontStyle style, int pixelSize, int outline = 0);

private:
    // The rasteriser's library, started before the first font opens and stopped after the last closes.
    class Session {
    public:
        Session();
        ~Session();
        Session(const Session&) = delete;
        Session& operator=(const Session&) = delete;
    };
    struct FontCloser {
        void operator()(TTF_Font* font) const noexcept { TTF_CloseFont(font); }
    };
    using Key = std::tuple<ui::Text::FontStyle, int, int>;

    Session session_;
    std::filesystem::path regularPath_;
    std::filesystem::path boldPath_;
    std::map<Key, std::unique_ptr<TTF_Font, FontCloser>> fonts_;
};

} // namespace plat::render
