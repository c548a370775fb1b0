/*
 * Draws a small scene in a headless game and checks a handful of pixels in the resulting picture.
 * The fixture's constructor builds four images under the canvas's UI root, in the order panel,
 * avatar, button, overlay, and runs one frame; the test body then draws the screen and samples it.
 * Expected colours follow from the fixture's own colours and sizes, so moving or recolouring an
 * image there means reworking the sample points and numbers in the test.
 */
#include "platform/core/Color.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/io/Sprite.h"
#include "platform/io/Texture.h"
#include "platform/testing/ScreenDrawing.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/HeadlessGame.h"
#include "toolkit/CricleImage.h"
#include "toolkit/HightLinghtMask.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo {
namespace {

using plat::Color;
using plat::Node;
using plat::Ref;
using plat::Vector2;
using plat::test::ScreenDrawing;

// The default screen shows the canvas one to one; its centre is the canvas origin.
constexpr int kCentreX = 567;
// Both values are half of the 1134 x 750 area that the overlay fills. Canvas y grows upwards while
// picture y grows downwards, so a canvas y is subtracted from kCentreY.
constexpr int kCentreY = 375;
constexpr float kChannelTolerance = 0.03F;

// A 64 x 64 picture: orange with a white square in the middle.
Ref<plat::Sprite> MakeAvatar() {
    constexpr int kSide = 64;
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // The bounds are half open, so columns and rows 24 to 39 are white: a 16 pixel square
            // with 24 orange pixels on each side.
            const bool middle = x >= 24 && x < 40 && y >= 24 && y < 40;
            for (const std::uint8_t channel : middle ? std::vector<std::uint8_t>{255, 255, 255, 255}
                                                     : std::vector<std::uint8_t>{240, 140, 40, 255}) {
                pixels.push_back(channel);
            }
        }
    }
    auto texture = std::make_shared<plat::Texture>("Avatar", kSide, kSide, std::move(pixels));
    return Ref<plat::Sprite>(plat::Sprite::FromTexture(std::move(texture)));
}

// Compares red, green and blue only; a difference in alpha goes unnoticed.
bool Near(Color actual, Color expected) {
    return std::abs(actual.r - expected.r) < kChannelTolerance &&
           std::abs(actual.g - expected.g) < kChannelTolerance &&
           std::abs(actual.b - expected.b) < kChannelTolerance;
}

// A light panel with a round avatar on the left and a green button on the right, under a dark overlay
// with a hole over the button.
class CricleImageDrawingTest : public test::HeadlessGame {
protected:
    CricleImageDrawingTest() {
        const Ref<Node> uiRoot = plat::ui::Canvas::CreateSceneCanvas()->Find(plat::ui::Canvas::kUIRootName);
        MakeImage<plat::ui::Image>("Panel", uiRoot, {900.0F, 500.0F}, {0.0F, 0.0F})->SetColor(kPanel);
        const auto avatar = MakeImage<CricleImage>("Avatar", uiRoot, {240.0F, 240.0F}, {-200.0F, 0.0F});
        avatar->SetSprite(MakeAvatar());
        const auto button = MakeImage<plat::ui::Image>("Button", uiRoot, {200.0F, 100.0F}, {220.0F, 40.0F});
        button->SetColor(kButton);
        const auto overlay = MakeImage<HightLinghtMask>("Overlay", uiRoot, {1134.0F, 750.0F}, {0.0F, 0.0F});
        // Black at 0.7 alpha leaves 0.3 of the colour beneath it, so the panel's red of 0.9 should
        // come out as 0.27.
        overlay->SetColor({0.0F, 0.0F, 0.0F, 0.7F});
        overlay->mask = button->node()->GetComponent<plat::ui::RectTransform>();
        driver_.RunFrames(1, 0.1);
    }

    template <class T>
    Ref<T> MakeImage(std::string name, const Ref<Node>& parent, Vector2 size, Vector2 position) {
        // The rectangle is sized and placed before T is added, so T joins a node whose layout is
        // already set.
        const Ref<Node> node = plat::World::Instance().CreateNode(std::move(name), parent);
        const auto layout = node->AddComponent<plat::ui::RectTransform>();
        layout->SetSizeDelta(size);
        layout->SetAnchoredPosition(position);
        return node->AddComponent<T>();
    }

    static constexpr Color kPanel{0.9F, 0.9F, 0.85F, 1.0F};
    static constexpr Color kButton{0.2F, 0.8F, 0.3F, 1.0F};
};

TEST_F(CricleImageDrawingTest, AvatarIsRoundAndOnlyTheButtonStaysUncovered) {
    ScreenDrawing screen;
    const ScreenDrawing::Findings findings = screen.DrawTo(ScreenDrawing::PicturePath("CustomImages"));

    EXPECT_EQ(findings.blankArt, std::vector<std::string>{});
    const Color buttonCentre = screen.PixelAt(kCentreX + 220, kCentreY - 40);
    EXPECT_TRUE(Near(buttonCentre, kButton)) << "the hole shows the button as it is";
    // This point is 150 below the centre: the button spans canvas y from -10 to 90 and the panel
    // reaches down to -250, so only panel and overlay meet here.
    const Color panel = screen.PixelAt(kCentreX + 220, kCentreY + 150);
    EXPECT_TRUE(Near(panel, {kPanel.r * 0.3F, kPanel.g * 0.3F, kPanel.b * 0.3F, 1.0F})) << "covered";

    const Color avatarMiddle = screen.PixelAt(kCentreX - 200, kCentreY);
    // The disc's radius is 120, so 100 to the right is still inside. The 64 pixel picture is
    // stretched to 240, or 3.75 per pixel, which ends the white square 30 from the middle and
    // leaves orange here.
    const Color avatarRim = screen.PixelAt(kCentreX - 200 + 100, kCentreY);
    // An offset of 105 on both axes is about 148 from the middle, beyond the radius of 120 but
    // within the 240 square. An image drawn as a full rectangle would show orange here.
    const Color avatarCorner = screen.PixelAt(kCentreX - 200 + 105, kCentreY - 105);
    EXPECT_TRUE(Near(avatarMiddle, {0.3F, 0.3F, 0.3F, 1.0F})) << "the white middle of the picture, covered";
    // Orange is 240, 140, 40 out of 255, and each channel is scaled by 0.3: 240 / 255 * 0.3 is
    // about 0.282.
    EXPECT_TRUE(Near(avatarRim, {0.282F, 0.165F, 0.047F, 1.0F})) << "orange inside the disc, covered";
    EXPECT_TRUE(Near(avatarCorner, {kPanel.r * 0.3F, kPanel.g * 0.3F, kPanel.b * 0.3F, 1.0F}))
        << "the square's corner lies outside the disc";
}

} // namespace
} // namespace bingo
