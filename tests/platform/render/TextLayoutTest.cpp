#include "platform/render/TextLayout.h"

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace plat::render::test {
namespace {

using ui::TextAnchor;
using HorizontalWrapMode = ui::Text::HorizontalWrapMode;
using VerticalWrapMode = ui::Text::VerticalWrapMode;

// Every character (code point, not byte) is advance wide; lines are lineHeight apart.
class FixedMetrics final : public TextMetrics {
public:
    explicit FixedMetrics(float advance = 10.0F, float lineHeight = 20.0F)
        : advance_(advance), lineHeight_(lineHeight) {}

    [[nodiscard]] float Width(std::string_view text) const override {
        float width = 0.0F;
        for (const char byte : text) {
            // UTF-8 continuation bytes have the form 10xxxxxx and add no width, so a sequence is
            // counted once, at its lead byte. "héllo" is six bytes but measures 50 at the default
            // advance.
            if ((static_cast<unsigned char>(byte) & 0xC0U) != 0x80U) {
                width += advance_;
            }
        }
        return width;
    }
    [[nodiscard]] float LineHeight() const override { return lineHeight_; }

private:
    float advance_;
    float lineHeight_;
};

// Collects the line texts in order, so one comparison catches a wrong text, a wrong order and a
// missing or extra line.
std::vector<std::string> TextsOf(const TextLayout& layout) {
    std::vector<std::string> texts;
    for (const TextLine& line : layout.lines()) {
        texts.push_back(line.text);
    }
    return texts;
}

// Sets the box alone; the other settings keep their defaults, so a test states just what it
// changes.
TextLayout::Settings Box(float width, float height) {
    return {.box = {width, height}};
}

struct BreakCase {
    std::string_view name;
    std::string_view text;
    float width;
    HorizontalWrapMode mode;
    std::vector<std::string> lines;
};

// A width that is met exactly still fits, and the space at a break belongs to neither line: "one
// two" fills 70, and "three" starts the next line without a leading space. A word longer than the
// box first moves to a line of its own and is then cut, which is why "ab cdefgh" gives "ab" and
// not "ab c". A box narrower than one character still takes one per line. A newline at the end of
// the text leaves an empty last line.
TEST(TextLayoutTest, BreaksLinesAtNewlinesWordsAndCharacters) {
    const std::vector<BreakCase> cases{
        {"words wrap at the width", "one two three", 70.0F, HorizontalWrapMode::Wrap, {"one two", "three"}},
        {"a word fills a line exactly", "abc defg", 40.0F, HorizontalWrapMode::Wrap, {"abc", "defg"}},
        {"a long word breaks by characters",
         "abcdefghij",
         40.0F,
         HorizontalWrapMode::Wrap,
         {"abcd", "efgh", "ij"}},
        {"a long word after a short one", "ab cdefgh", 40.0F, HorizontalWrapMode::Wrap, {"ab", "cdef", "gh"}},
        {"a character wider than the box stands alone", "ab", 5.0F, HorizontalWrapMode::Wrap, {"a", "b"}},
        {"explicit breaks, empty lines kept",
         "a\n\nb c\n",
         100.0F,
         HorizontalWrapMode::Wrap,
         {"a", "", "b c", ""}},
        {"accented words measured by characters",
         "héllo wörld €",
         50.0F,
         HorizontalWrapMode::Wrap,
         {"héllo", "wörld", "€"}},
        {"character breaks never split a sequence",
         "€€€€€€ü",
         30.0F,
         HorizontalWrapMode::Wrap,
         {"€€€", "€€€", "ü"}},
        {"overflow breaks only at newlines",
         "one two three\nfour",
         30.0F,
         HorizontalWrapMode::Overflow,
         {"one two three", "four"}},
    };
    for (const BreakCase& item : cases) {
        // At 20 per line the height holds fifty lines, so none of these cases can lose a line for
        // lack of room.
        TextLayout::Settings settings = Box(item.width, 1000.0F);
        settings.horizontalOverflow = item.mode;
        EXPECT_EQ(TextsOf(TextLayout(item.text, FixedMetrics(), settings)), item.lines) << item.name;
    }
}

// Each line is shifted by its own free width, and the block as a whole by its free height.
// Centred, "abcd" starts at (100 - 40) / 2 = 30 and "ab" at (100 - 20) / 2 = 40, while the block
// starts at (100 - 40) / 2 = 30 from the top.
TEST(TextLayoutTest, AnchorsPlaceTheBlockAndEachLine) {
    struct AnchorCase {
        TextAnchor anchor;
        float firstX;  // "abcd", 40 wide
        float secondX; // "ab", 20 wide
        float top;
    };
    // A 100 x 100 box holding two lines, 40 high together.
    const std::vector<AnchorCase> cases{
        {TextAnchor::UpperLeft, 0.0F, 0.0F, 0.0F},       {TextAnchor::UpperCenter, 30.0F, 40.0F, 0.0F},
        {TextAnchor::UpperRight, 60.0F, 80.0F, 0.0F},    {TextAnchor::MiddleLeft, 0.0F, 0.0F, 30.0F},
        {TextAnchor::MiddleCenter, 30.0F, 40.0F, 30.0F}, {TextAnchor::MiddleRight, 60.0F, 80.0F, 30.0F},
        {TextAnchor::LowerLeft, 0.0F, 0.0F, 60.0F},      {TextAnchor::LowerCenter, 30.0F, 40.0F, 60.0F},
        {TextAnchor::LowerRight, 60.0F, 80.0F, 60.0F},
    };
    for (const AnchorCase& item : cases) {
        TextLayout::Settings settings = Box(100.0F, 100.0F);
        settings.alignment = item.anchor;
        const TextLayout layout("abcd\nab", FixedMetrics(), settings);
        // Stops the test here if the count is wrong, because the checks below index both lines.
        ASSERT_EQ(layout.lines().size(), 2U);
        const auto anchor = static_cast<int>(item.anchor);
        EXPECT_FLOAT_EQ(layout.lines()[0].x, item.firstX) << anchor;
        EXPECT_FLOAT_EQ(layout.lines()[1].x, item.secondX) << anchor;
        EXPECT_FLOAT_EQ(layout.lines()[0].y, item.top) << anchor;
        EXPECT_FLOAT_EQ(layout.lines()[1].y, item.top + 20.0F) << anchor;
    }
}

// The text has five lines of 20. In a box 50 high the third would end at 60, so two are kept, and
// LowerLeft then puts that block of 40 at 50 - 40 = 10. With Overflow all five stay, and
// MiddleLeft centres 100 in 50, so the first top is (50 - 100) / 2 = -25.
TEST(TextLayoutTest, TruncateDropsLinesEndingBelowTheBoxBeforeAligning) {
    struct TruncateCase {
        std::string_view name;
        float height;
        float lineSpacing;
        VerticalWrapMode mode;
        TextAnchor anchor;
        std::vector<float> tops;
    };
    // Spacing stretches the step between lines but not the height of a line: at 1.5 the second
    // line starts at 30 and ends at 50, just on the edge, so it is kept.
    const std::vector<TruncateCase> cases{
        {"lines that end inside are kept",
         50.0F,
         1.0F,
         VerticalWrapMode::Truncate,
         TextAnchor::UpperLeft,
         {0.0F, 20.0F}},
        {"a line ending on the edge is kept",
         60.0F,
         1.0F,
         VerticalWrapMode::Truncate,
         TextAnchor::UpperLeft,
         {0.0F, 20.0F, 40.0F}},
        {"the kept block is aligned",
         50.0F,
         1.0F,
         VerticalWrapMode::Truncate,
         TextAnchor::LowerLeft,
         {10.0F, 30.0F}},
        {"a box lower than one line shows none",
         15.0F,
         1.0F,
         VerticalWrapMode::Truncate,
         TextAnchor::UpperLeft,
         {}},
        {"line spacing moves the lines apart",
         50.0F,
         1.5F,
         VerticalWrapMode::Truncate,
         TextAnchor::UpperLeft,
         {0.0F, 30.0F}},
        {"overflow keeps every line",
         50.0F,
         1.0F,
         VerticalWrapMode::Overflow,
         TextAnchor::MiddleLeft,
         {-25.0F, -5.0F, 15.0F, 35.0F, 55.0F}},
    };
    for (const TruncateCase& item : cases) {
        TextLayout::Settings settings = Box(100.0F, item.height);
        settings.verticalOverflow = item.mode;
        settings.alignment = item.anchor;
        settings.lineSpacing = item.lineSpacing;
        const TextLayout layout("a\nb\nc\nd\ne", FixedMetrics(), settings);
        std::vector<float> tops;
        for (const TextLine& line : layout.lines()) {
            tops.push_back(line.y);
        }
        EXPECT_EQ(tops, item.tops) << item.name;
        // Even the overflow case does not fit: no line is dropped there, but the block is 100 high
        // in a box of 50.
        EXPECT_FALSE(layout.fits()) << item.name;
    }
}

TEST(TextLayoutTest, FitsOnlyWhenNothingIsDroppedOrWiderThanTheBox) {
    // Five characters of 10 and one line of 20 match the box exactly, and an exact match counts as
    // fitting.
    EXPECT_TRUE(TextLayout("ab cd", FixedMetrics(), Box(50.0F, 20.0F)).fits());
    EXPECT_FALSE(TextLayout("ab cd", FixedMetrics(), Box(40.0F, 20.0F)).fits()); // wraps to a dropped line

    TextLayout::Settings overflow = Box(40.0F, 100.0F);
    overflow.horizontalOverflow = HorizontalWrapMode::Overflow;
    // The single line is 50 wide in a box of 40. There is height to spare, so width alone decides
    // here.
    EXPECT_FALSE(TextLayout("ab cd", FixedMetrics(), overflow).fits());
}

TEST(TextLayoutTest, BestFitTakesTheLargestSizeThatFitsWithinTheLimits) {
    // At size s a character is s/2 wide and a line s high: "abcdefgh" fits an 80 x 40 box up to size 20
    // on one line; two lines of it need more height than the box has at every larger size.
    std::vector<FixedMetrics> bySize;
    // Starting at 0 makes the index equal to the font size. A size outside 0 to 100 would make
    // at() throw.
    for (int size = 0; size <= 100; ++size) {
        bySize.emplace_back(static_cast<float>(size) / 2.0F, static_cast<float>(size));
    }
    // The return type is spelled out because a deduced one would return a copy. The references
    // stay valid as bySize no longer grows after the loop.
    const auto metricsAt = [&](int size) -> const TextMetrics& {
        return bySize.at(static_cast<std::size_t>(size));
    };
    struct FitCase {
        std::string_view name;
        int minSize;
        int maxSize;
        int expected;
    };
    // At size 21 the text is 84 wide, wraps, and needs 42 of the 40 available. At 25 it needs two
    // lines of 25, so nothing in that range fits and the lower limit comes back.
    const std::vector<FitCase> cases{
        {"the largest fitting size", 10, 40, 20},
        {"never above the maximum", 10, 15, 15},
        {"the minimum when nothing fits", 25, 40, 25},
    };
    for (const FitCase& item : cases) {
        EXPECT_EQ(
            TextLayout::BestFitSize("abcdefgh", Box(80.0F, 40.0F), item.minSize, item.maxSize, metricsAt),
            item.expected)
            << item.name;
    }
}

} // namespace
} // namespace plat::render::test
