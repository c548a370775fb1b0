#pragma once

#include "platform/core/Color.h"
#include "platform/io/Texture.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat::render {
class OffscreenTarget;
class Renderer;
} // namespace plat::render

namespace plat::test {

// Draws the current world offscreen through the game's renderer, as a player would see it, for screen
// tests: the frame's pixels, its PNG, and what looks broken. Main thread, between frames.
class ScreenDrawing {
public:
    // What a drawn frame shows wrong, as node paths from the scene's roots ("Canvas/UIRoot/QuitUI/Bg").
    struct Findings {
        // Images and raw images with a sprite or texture whose drawn rectangle shows only the clear colour.
        std::vector<std::string> blankArt;
        // Labels whose laid-out text reaches outside their node's rectangle.
        std::vector<std::string> textOutside;
    };

    static constexpr int kDefaultWidth = 1134;
    static constexpr int kDefaultHeight = 750;
    // Drawn behind everything: a colour no art is expected to show over a whole rectangle.
    static constexpr Color kClearColor{0.0F, 0.25F, 0.25F, 1.0F};
    // Design units a label's text may reach past its rectangle (glyph edges, the outline, rounding).
    static constexpr float kTextSlack = 2.0F;

    // Where screen tests leave the picture of a screen for a person to look at: <name>.png in
    // $BINGO_SCREENS_DIR, or in "bingo-screens" under the system's temporary folder.
    [[nodiscard]] static std::filesystem::path PicturePath(std::string_view name);

    explicit ScreenDrawing(int width = kDefaultWidth, int height = kDefaultHeight);
    ~ScreenDrawing();
    ScreenDrawing(const ScreenDrawing&) = delete;
    ScreenDrawing& operator=(const ScreenDrawing&) = delete;

    // Draws the world as it stands and checks the frame.
    Findings Draw();
    // Draw, then the frame's PNG written to the file (its folder made); throws std::runtime_error when the
    // file cannot be written.
    Findings DrawTo(const std::filesystem::path& pngFile);

    // The last drawn frame (RGBA, top row first); none before the first Draw.
    [[nodiscard]] const std::shared_ptr<Texture>& frame() const noexcept { return frame_; }
    // A pixel of the last frame, origin top-left; throws std::out_of_range outside it or before a Draw.
    [[nodiscard]] Color PixelAt(int x, int y) const;
    [[nodiscard]] render::Renderer& renderer() noexcept { return *renderer_; }

private:
    std::unique_ptr<render::OffscreenTarget> target_;
    std::unique_ptr<render::Renderer> renderer_;
    std::shared_ptr<Texture> frame_;
};

} // namespace plat::test
