/*
 * Draws labels into an offscreen target and judges them by the bounds of the pixels they leave, so
 * no test depends on exact glyph shapes. A test adds a label, changes its settings, draws, and
 * compares the resulting box with the label's own rectangle or with the box of an earlier drawing.
 * BoundsOf does the measuring, with IsInk or IsDark choosing the pixels that count. The same label
 * is usually drawn again after one change, so that the change alone explains the difference.
 */
#include "platform/core/Color.h"
#include "platform/io/Texture.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/Renderer.h"
#include "tests/platform/render/TextFixture.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace plat::render::test {
namespace {

// Pixel bounds, inclusive, y down.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // Both ends belong to the box, hence the 1: left 3 and right 5 are three pixels.
    [[nodiscard]] int width() const { return right - left + 1; }
    [[nodiscard]] int height() const { return bottom - top + 1; }
    // Shared edges count as inside, so a box contains itself.
    [[nodiscard]] bool Contains(const Box& inner) const {
        return inner.left >= left && inner.right <= right && inner.top >= top && inner.bottom <= bottom;
    }
};

// The bounds of the pixels that match; none when none does.
std::optional<Box> BoundsOf(const Texture& picture, const std::function<bool(Color)>& matches) {
    std::optional<Box> bounds;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (!matches(picture.GetPixel(x, y))) {
                continue;
            }
            // The first match starts a box of one pixel. Starting from a default Box would stretch
            // every result to the corner (0, 0).
            if (!bounds) {
                bounds = Box{x, y, x, y};
            }
            bounds->left = std::min(bounds->left, x);
            bounds->right = std::max(bounds->right, x);
            bounds->top = std::min(bounds->top, y);
            bounds->bottom = std::max(bounds->bottom, y);
        }
    }
    return bounds;
}

bool IsInk(Color pixel) {
    // The brightest channel decides, so tinted text counts as well as white, while the faintest
    // pixels of a smoothed edge are left out.
    return std::max({pixel.r, pixel.g, pixel.b}) > 0.25F;
}

bool IsDark(Color pixel) {
    // Black background counts as dark too, so a test that looks for dark pixels needs a lighter
    // clear colour first.
    return std::max({pixel.r, pixel.g, pixel.b}) < 0.2F;
}

// Labels drawn at one target pixel per design unit onto black.
class TextDrawingTest : public TextFixture {
protected:
    static constexpr int kWidth = 1134;
    static constexpr int kHeight = 750;

    // A label centred on the canvas at anchoredPosition with that size.
    Ref<ui::Text> AddBox(std::string text, Vector2 size, Vector2 position = {}) {
        return AddLabel(std::move(text), {.sizeDelta = size, .anchoredPosition = position});
    }

    // The label's rectangle in target pixels (its pivot is its centre).
    static Box PixelsOf(Vector2 size, Vector2 position = {}) {
        // Design y runs up and pixel y down, so the top edge is subtracted from the centre row. A
        // 300 x 120 box at the centre gives left 567 - 150 = 417 and top 375 - 60 = 315, and with
        // inclusive ends right 716 and bottom 434.
        const int left = kWidth / 2 + static_cast<int>(position.x - size.x / 2.0F);
        const int top = kHeight / 2 - static_cast<int>(position.y + size.y / 2.0F);
        return {left, top, left + static_cast<int>(size.x) - 1, top + static_cast<int>(size.y) - 1};
    }

    std::shared_ptr<Texture> Draw() {
        renderer.DrawFrame();
        auto picture = target.ReadPixels();
        // Throwing ends the test with a message; Ink and the tests dereference the picture without
        // checking it.
        if (!picture) {
            throw std::runtime_error("the frame is not read back");
        }
        return picture;
    }

    // The bounds of what the frame draws.
    std::optional<Box> Ink() { return BoundsOf(*Draw(), IsInk); }

    // Declared before the renderer, which is built from it: members are initialised in the order
    // of declaration.
    OffscreenTarget target{kWidth, kHeight};
    Renderer renderer{target};
};

TEST_F(TextDrawingTest, InkLiesInsideTheRectangleOnTheAlignedSide) {
    constexpr Vector2 kSize{300.0F, 120.0F};
    constexpr int kSideSlack = 4; // a glyph's side bearing
    constexpr int kRowSlack = 12; // the space above capitals and below the baseline within a line
    const Box rect = PixelsOf(kSize);
    const Ref<ui::Text> label = AddBox("Bingo", kSize);
    label->SetFontSize(30);
    std::vector<int> tops;
    for (const auto& [name, anchor] : ui::kTextAnchorNames) {
        label->SetAlignment(anchor);
        const auto ink = Ink();
        ASSERT_TRUE(ink.has_value()) << name;
        EXPECT_TRUE(rect.Contains(*ink)) << name;
        // The anchors count row by row, three to a row, so value 5 is column 2 and row 1: right
        // side, middle height.
        const int column = static_cast<int>(anchor) % 3;
        const int row = static_cast<int>(anchor) / 3;
        // One gap for each column, of which only the one for the label's alignment is checked. The
        // middle entry compares doubled centres and halves the difference: ink from 500 to 640 in
        // a box from 417 to 716 gives |1140 - 1133| / 2 = 3.
        const std::vector<int> sideGaps{ink->left - rect.left,
                                        std::abs((ink->left + ink->right) - (rect.left + rect.right)) / 2,
                                        rect.right - ink->right};
        EXPECT_LE(sideGaps[static_cast<std::size_t>(column)], kSideSlack) << name;
        const std::vector<int> rowGaps{ink->top - rect.top,
                                       std::abs((ink->top + ink->bottom) - (rect.top + rect.bottom)) / 2,
                                       rect.bottom - ink->bottom};
        EXPECT_LE(rowGaps[static_cast<std::size_t>(row)], kRowSlack) << name;
    }
}

TEST_F(TextDrawingTest, WrappingKeepsLinesWithinTheWidth) {
    constexpr Vector2 kSize{160.0F, 400.0F};
    const Ref<ui::Text> label = AddBox("one two three four five six", kSize);
    label->SetFontSize(30);
    const auto wrapped = Ink();
    ASSERT_TRUE(wrapped.has_value());
    EXPECT_TRUE(PixelsOf(kSize).Contains(*wrapped));
    EXPECT_GT(wrapped->height(), 3 * 30); // at least four lines

    // Only the wrapping changes, so the text that took several lines now has to fit on one. A
    // height below 40 leaves no room for a second line at font size 30.
    label->SetHorizontalOverflow(ui::Text::HorizontalWrapMode::Overflow);
    const auto overflowing = Ink();
    ASSERT_TRUE(overflowing.has_value());
    EXPECT_GT(overflowing->width(), static_cast<int>(kSize.x)); // one line, past both sides
    EXPECT_LT(overflowing->height(), 40);
}

TEST_F(TextDrawingTest, AccentedAndEuroCharactersAreSingleGlyphs) {
    constexpr Vector2 kSize{200.0F, 80.0F};
    const Ref<ui::Text> label = AddBox("", kSize);
    label->SetFontSize(40);
    // Reuses one label with a fixed size and alignment, so the rows of different letters can be
    // compared. A missing glyph is noted with EXPECT, since ASSERT can't be used in a function
    // that returns a value, and an empty Box lets the test go on.
    const auto inkOf = [&](const char* text) {
        label->SetText(text);
        const auto ink = Ink();
        EXPECT_TRUE(ink.has_value()) << text;
        return ink.value_or(Box{});
    };
    const Box plainE = inkOf("e");
    const Box acuteE = inkOf("é");
    const Box plainU = inkOf("u");
    const Box umlautU = inkOf("ü");
    EXPECT_LT(acuteE.top, plainE.top - 4); // the accent above the letter
    // Equal bottoms mean that the accented letter stands on the same baseline as the plain one and
    // is not shifted down to make room.
    EXPECT_EQ(acuteE.bottom, plainE.bottom);
    EXPECT_LT(umlautU.top, plainU.top - 4);
    EXPECT_EQ(umlautU.bottom, plainU.bottom);
    EXPECT_LT(inkOf("€").width(), 2 * plainE.width()); // one glyph, not three bytes' worth
}

TEST_F(TextDrawingTest, AnOutlineDrawsDarkPixelsAroundTheTintedFill) {
    // Mid grey is neither dark nor red by the tests used here, so the background can't be taken
    // for outline or fill.
    renderer.SetClearColor(Color{0.5F, 0.5F, 0.5F, 1.0F});
    constexpr Vector2 kSize{300.0F, 80.0F};
    const Ref<ui::Text> label = AddBox("Bingo", kSize);
    label->SetFontSize(36);
    label->SetColor(Color{1.0F, 0.0F, 0.0F, 1.0F});
    label->SetAlignment(ui::TextAnchor::MiddleCenter);
    const auto isRed = [](Color pixel) { return pixel.r > 0.9F && pixel.g < 0.1F && pixel.b < 0.1F; };

    const auto plain = Draw();
    // The drawing without an outline is the control: the dark pixels found later can only come
    // from the outline.
    EXPECT_FALSE(BoundsOf(*plain, IsDark).has_value());
    const auto fill = BoundsOf(*plain, isRed);
    ASSERT_TRUE(fill.has_value());

    label->SetOutline(true);
    const auto outlined = Draw();
    const auto dark = BoundsOf(*outlined, IsDark);
    ASSERT_TRUE(dark.has_value());
    // The outline may reach at most 3 pixels beyond the fill on each side.
    EXPECT_TRUE((Box{fill->left - 3, fill->top - 3, fill->right + 3, fill->bottom + 3}.Contains(*dark)));
    EXPECT_LT(dark->left, fill->left); // around the fill, not only inside it
    EXPECT_GT(dark->bottom, fill->bottom);
    // The fill has to stay visible on top of its outline.
    EXPECT_TRUE(BoundsOf(*outlined, isRed).has_value());
}

TEST_F(TextDrawingTest, BestFitShrinksALongTextIntoItsBox) {
    constexpr Vector2 kSize{220.0F, 60.0F};
    const Ref<ui::Text> label = AddBox("Bingo is a game of luck and speed", kSize);
    label->SetFontSize(40);
    // Lets lines run past the bottom of the box, so that the text at its full size can be seen to
    // spill.
    label->SetVerticalOverflow(ui::Text::VerticalWrapMode::Overflow);
    const auto spilling = Ink();
    ASSERT_TRUE(spilling.has_value());
    // The box is 60 high, room for one line at size 40 but not for two, and the text is too long
    // for one line of 220.
    EXPECT_FALSE(PixelsOf(kSize).Contains(*spilling));

    label->SetResizeTextForBestFit(true);
    const auto fitted = Ink();
    ASSERT_TRUE(fitted.has_value());
    EXPECT_TRUE(PixelsOf(kSize).Contains(*fitted));
    EXPECT_GT(fitted->height(), 30); // two lines, larger than the minimum size allows on one
}

} // namespace
} // namespace plat::render::test
