/*
 * Renders one frame of the world offscreen, reads its pixels back and checks them against the
 * renderer's own list of drawn graphics. It looks for art whose rectangle holds nothing but the
 * clear colour, and for text laid out beyond its node's rectangle. Draw does the work and keeps
 * the frame, which DrawTo then writes to disk and PixelAt reads, so a Draw must come before
 * PixelAt.
 */
#include "platform/testing/ScreenDrawing.h"

#include "platform/core/Node.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenCapture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace plat::test {
namespace {

// Channel steps a pixel may differ from the clear colour and still count as it.
constexpr float kClearTolerance = 2.5F / 255.0F;

std::string PathOf(const Node& node) {
    std::string path = node.name();
    for (Ref<Node> above = node.parent(); above; above = above->parent()) {
        path = above->name() + "/" + path;
    }
    return path;
}

// Compares red, green and blue only; alpha is not looked at. With 8-bit channels a difference of 2
// steps (2/255) still counts as clear, 3 steps do not.
bool IsClear(Color pixel) {
    const Color clear = ScreenDrawing::kClearColor;
    return std::abs(pixel.r - clear.r) <= kClearTolerance && std::abs(pixel.g - clear.g) <= kClearTolerance &&
           std::abs(pixel.b - clear.b) <= kClearTolerance;
}

// Graphics of other kinds, and images without a sprite or texture, count as having no art, so Draw
// never reports them as blank.
bool HasArt(const ui::Graphic& graphic) {
    if (const auto* image = dynamic_cast<const ui::Image*>(&graphic)) {
        return static_cast<bool>(image->sprite());
    }
    if (const auto* raw = dynamic_cast<const ui::RawImage*>(&graphic)) {
        return static_cast<bool>(raw->texture());
    }
    return false;
}

// Stops at the first pixel that differs. An empty rectangle would answer true, which is why Draw
// checks width and height first.
bool ShowsOnlyClear(const Texture& frame, const SDL_Rect& pixels) {
    for (int y = pixels.y; y < pixels.y + pixels.h; ++y) {
        for (int x = pixels.x; x < pixels.x + pixels.w; ++x) {
            if (!IsClear(frame.GetPixel(x, y))) {
                return false;
            }
        }
    }
    return true;
}

// True when a side sticks out by more than the slack: with a room ending at x = 100, text up to
// 102 passes and 102.5 is reported.
bool Reaches(const ui::Rect& drawn, const ui::Rect& room) {
    const float slack = ScreenDrawing::kTextSlack;
    return drawn.xMin() < room.xMin() - slack || drawn.yMin() < room.yMin() - slack ||
           drawn.xMax() > room.xMax() + slack || drawn.yMax() > room.yMax() + slack;
}

} // namespace

// The renderer is built on *target_, so target_ must stay declared before renderer_: members are
// initialised in declaration order and destroyed in reverse.
ScreenDrawing::ScreenDrawing(int width, int height)
    : target_(std::make_unique<render::OffscreenTarget>(width, height))
    , renderer_(std::make_unique<render::Renderer>(*target_)) {
    renderer_->SetClearColor(kClearColor);
}

// Defined here because the header only forward-declares the target and the renderer, and
// unique_ptr needs the complete types to delete them.
ScreenDrawing::~ScreenDrawing() = default;

ScreenDrawing::Findings ScreenDrawing::Draw() {
    renderer_->DrawFrame();
    frame_ = render::ScreenCapture::Capture(*target_);
    if (!frame_) {
        throw std::runtime_error("ScreenDrawing: the frame cannot be read back");
    }
    Findings findings;
    for (const render::Renderer::DrawnGraphic& drawn : renderer_->drawnGraphics()) {
        const ui::Graphic* const graphic = drawn.graphic.TryGet();
        const Node* const node = drawn.node.TryGet();
        if (graphic == nullptr || node == nullptr) {
            continue;
        }
        if (HasArt(*graphic) && drawn.pixels.w > 0 && drawn.pixels.h > 0 &&
            ShowsOnlyClear(*frame_, drawn.pixels)) {
            findings.blankArt.push_back(PathOf(*node));
        }
        const auto layout = node->GetComponent<ui::RectTransform>();
        if (dynamic_cast<const ui::Text*>(graphic) != nullptr && layout && drawn.local.width > 0.0F &&
            Reaches(drawn.local, layout->rect())) {
            findings.textOutside.push_back(PathOf(*node));
        }
    }
    return findings;
}

std::filesystem::path ScreenDrawing::PicturePath(std::string_view name) {
    const char* folder = std::getenv("BINGO_SCREENS_DIR");
    const std::filesystem::path base = folder != nullptr && *folder != '\0'
                                           ? std::filesystem::path(folder)
                                           : std::filesystem::temp_directory_path() / "bingo-screens";
    return base / (std::string(name) + ".png");
}

ScreenDrawing::Findings ScreenDrawing::DrawTo(const std::filesystem::path& pngFile) {
    Findings findings = Draw();
    if (pngFile.has_parent_path()) {
        // An error here is not reported; only the outcome of the write below decides whether
        // DrawTo throws.
        std::error_code ignored;
        std::filesystem::create_directories(pngFile.parent_path(), ignored);
    }
    if (!render::ScreenCapture::WritePng(*frame_, pngFile)) {
        throw std::runtime_error("ScreenDrawing: cannot write " + pngFile.string());
    }
    return findings;
}

Color ScreenDrawing::PixelAt(int x, int y) const {
    if (!frame_) {
        throw std::out_of_range("ScreenDrawing: nothing drawn yet");
    }
    return frame_->GetPixel(x, y);
}

} // namespace plat::test
