/*
 * Checks what can be read back from a drawn target and how textures are handled on the way there.
 * One group of tests draws a frame, captures it at the target's size and encodes pictures as PNG
 * and JPEG. Another counts uploads, which go by texture object and last no longer than the texture
 * is held. The last two read the findings that the screen drawing returns about invisible art and
 * text that leaves its rectangle.
 */
#include "platform/render/OffscreenTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "tests/platform/render/RenderFixture.h"

#include <stdexcept>

namespace plat::render::test {
namespace {

class CaptureTest : public RenderFixture {};

// Quarters of red, green, blue and yellow.
std::shared_ptr<Texture> Quarters(int width, int height) {
    // Halves are split by integer division: with 32 x 16, columns 0 to 15 of rows 0 to 7 are red,
    // columns 16 to 31 of those rows green, and rows 8 to 15 are blue and then yellow.
    return PaintedTexture(width, height, [width, height](int x, int y) {
        return y < height / 2 ? (x < width / 2 ? kRed : kGreen) : (x < width / 2 ? kBlue : kYellow);
    });
}

TEST_F(CaptureTest, TheCaptureIsTheLastFrameAtTheTargetSize) {
    // The design canvas is 1134 wide, so 567 covers its left half. In a target 300 wide the edge
    // falls at x = 150, and the pixels read at 140 and 160 lie on either side of it.
    Show("[" + ImageNode("Left", 0, 0, 567, 750, "#FF0000") + "]");
    OffscreenTarget target(300, 200);
    Renderer renderer(target);
    renderer.DrawFrame();
    auto frame = ScreenCapture::Capture(target);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width(), 300);
    EXPECT_EQ(frame->height(), 200);
    EXPECT_TRUE(SameColour(frame->GetPixel(140, 100), kRed));
    EXPECT_TRUE(SameColour(frame->GetPixel(160, 100), Renderer::kDefaultClearColor));

    target.Resize(120, 90);
    Renderer resized(target);
    resized.DrawFrame();
    frame = ScreenCapture::Capture(target);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width(), 120);
    EXPECT_EQ(frame->height(), 90);
    // A size without any area is refused with an exception.
    EXPECT_THROW(target.Resize(0, 10), std::invalid_argument);
}

TEST_F(CaptureTest, PngKeepsEveryPixelAndJpegKeepsTheColours) {
    const auto picture = Quarters(32, 16);
    const auto png = ScreenCapture::EncodePng(*picture);
    ASSERT_TRUE(png);
    const auto fromPng = Texture::Decode(*png, "png");
    ASSERT_TRUE(fromPng);
    // PNG is lossless, so the decoded pixels are compared exactly, without the tolerance the JPEG
    // needs.
    EXPECT_TRUE(std::ranges::equal(fromPng->pixels(), picture->pixels()));

    const auto jpeg = ScreenCapture::EncodeJpeg(*picture, 95);
    ASSERT_TRUE(jpeg);
    ASSERT_GE(jpeg->size(), 2U);
    EXPECT_EQ((*jpeg)[0], 0xFF);
    EXPECT_EQ((*jpeg)[1], 0xD8) << "a JPEG starts with its start-of-image marker";
    const auto fromJpeg = Texture::Decode(*jpeg, "jpeg");
    ASSERT_TRUE(fromJpeg);
    ASSERT_EQ(fromJpeg->width(), 32);
    // Lossy: the middle of each quarter stays near its colour.
    for (const auto& [x, y] : {std::pair{4, 4}, std::pair{27, 4}, std::pair{4, 11}, std::pair{27, 11}}) {
        const Color have = fromJpeg->GetPixel(x, y);
        const Color want = picture->GetPixel(x, y);
        EXPECT_NEAR(have.r, want.r, 0.1F);
        EXPECT_NEAR(have.g, want.g, 0.1F);
        EXPECT_NEAR(have.b, want.b, 0.1F);
    }
    // The same picture at quality 5 must take fewer bytes than at 95, which would fail if the
    // encoder ignored the argument.
    EXPECT_LT(ScreenCapture::EncodeJpeg(*picture, 5)->size(), jpeg->size()) << "quality is passed on";
}

TEST_F(CaptureTest, TexturesUploadOnceWhileHeldAndAreDroppedWithThem) {
    OffscreenTarget target(8, 8);
    // Declared after the target so that it is destroyed first: its SDL textures belong to the
    // target's renderer, which frees them when it goes.
    TextureCache cache(target.sdlRenderer());
    auto first = Quarters(4, 4);
    const auto second = Quarters(4, 4);
    SDL_Texture* const uploaded = cache.Get(first);
    ASSERT_NE(uploaded, nullptr);
    EXPECT_EQ(cache.Get(first), uploaded);
    // The two pictures have equal pixels but are separate objects, and the cache goes by object,
    // not by content.
    EXPECT_NE(cache.Get(second), uploaded);
    EXPECT_EQ(cache.size(), 2U);
    // This drops the test's only reference. The cache must not hold one itself, or Prune would
    // find the texture still in use and the size would stay at 2.
    first.reset();
    cache.Prune();
    EXPECT_EQ(cache.size(), 1U);
    // A texture made later at a reused address is uploaded as itself.
    const auto third = PaintedTexture(4, 4, [](int, int) { return kGreen; });
    EXPECT_NE(cache.Get(third), nullptr);
}

TEST_F(CaptureTest, ImagesSharingATextureUploadItOnce) {
    const auto texture = Quarters(4, 4);
    const Ref<Node> fixture = Show("[" + ImageNode("A", 0, 0, 40, 40, "#FFFFFF") + ", " +
                                   ImageNode("B", 50, 0, 40, 40, "#FFFFFF") + "]");
    for (const char* name : {"A", "B"}) {
        // The images get separate sprites over one texture, so an upload per sprite would count 2.
        // Drawing twice also shows that a second frame uploads nothing new.
        fixture->Find(name)->GetComponent<ui::Image>()->SetSprite(
            std::make_shared<Sprite>(name, texture, PixelRect{0, 0, 4, 4}));
    }
    OffscreenTarget target(64, 64);
    Renderer renderer(target);
    renderer.DrawFrame();
    renderer.DrawFrame();
    EXPECT_EQ(renderer.uploadedTextureCount(), 1U);
}

TEST_F(CaptureTest, TheScreenDrawingReportsBlankArt) {
    const auto clear = PaintedTexture(4, 4, [](int, int) { return Color::clear(); });
    // Four cases: clear art under an opaque tint, visible art, visible art under a tint with zero
    // alpha, and a zero-alpha tint with no art. The last must not be reported, since a plain
    // coloured rectangle may be transparent without hiding a picture.
    const Ref<Node> fixture = Show("[" + ImageNode("Invisible", 0, 0, 40, 40, "#FFFFFF") + ", " +
                                   ImageNode("Visible", 50, 0, 40, 40, "#FFFFFF") + ", " +
                                   ImageNode("Faded", 100, 0, 40, 40, "#FFFFFF00") + ", " +
                                   ImageNode("PlainColour", 150, 0, 40, 40, "#FFFFFF00") + "]");
    fixture->Find("Invisible")
        ->GetComponent<ui::Image>()
        ->SetSprite(std::make_shared<Sprite>("Clear", clear, PixelRect{0, 0, 4, 4}));
    for (const char* name : {"Visible", "Faded"}) {
        fixture->Find(name)->GetComponent<ui::Image>()->SetSprite(
            std::make_shared<Sprite>("Quarters", Quarters(4, 4), PixelRect{0, 0, 4, 4}));
    }
    const auto findings = screen.Draw();
    EXPECT_EQ(findings.blankArt,
              (std::vector<std::string>{"Canvas/UIRoot/Fixture/Invisible", "Canvas/UIRoot/Fixture/Faded"}));
    EXPECT_TRUE(findings.textOutside.empty());
}

TEST_F(CaptureTest, TheScreenDrawingReportsTextReachingOutOfItsRectangle) {
    // "Fits" has ample room for one short word. "Spills" puts 32 characters at size 24 on a box 60
    // wide, and its "Overflow" setting lets the line run past the sides instead of wrapping.
    Show(R"([{"name": "Fits", "rect": {"anchoredPosition": [0, 100], "sizeDelta": [300, 60]},
              "components": [{"type": "Text", "properties": {"text": "Bingo", "fontSize": 24}}]},
             {"name": "Spills", "rect": {"anchoredPosition": [0, -100], "sizeDelta": [60, 40]},
              "components": [{"type": "Text", "properties": {"text": "A label far too long for its box",
                              "fontSize": 24, "horizontalOverflow": "Overflow"}}]}])");
    const auto findings = screen.Draw();
    EXPECT_EQ(findings.textOutside, std::vector<std::string>{"Canvas/UIRoot/Fixture/Spills"});
}

} // namespace
} // namespace plat::render::test
