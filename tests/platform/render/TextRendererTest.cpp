/*
 * Checks which texture layers TextRenderer returns for a label and how long it keeps them. Tests
 * ask for a label's layers at a given scale, compare texture pointers to tell reuse from a new
 * rendering, and call EndFrame to mark where one frame stops and the next begins. The drawing goes
 * to a small offscreen target, so no window is needed.
 */
#include "platform/render/TextRenderer.h"

#include "platform/render/OffscreenTarget.h"
#include "tests/platform/render/TextFixture.h"

#include <functional>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace plat::render::test {
namespace {

class TextRendererTest : public TextFixture {
protected:
    // The target must be declared before the text renderer, which is built from its SDL renderer.
    // Members are destroyed in reverse order, so the text renderer also goes first.
    OffscreenTarget target{64, 64};
    TextRenderer text{target.sdlRenderer()};
};

// The fill is the last layer, whether or not an outline lies beneath it. No layers gives null.
SDL_Texture* FillOf(std::span<const TextLayer> layers) {
    return layers.empty() ? nullptr : layers.back().texture;
}

TEST_F(TextRendererTest, AnUnchangedLabelKeepsItsTextureAndAnyChangeMakesANewOne) {
    struct Change {
        std::string_view name;
        std::function<void(ui::Text&)> apply;
        float pixelsPerUnit = 1.0F;
    };
    const std::vector<Change> changes{
        {"text", [](ui::Text& label) { label.SetText("Bingo!"); }},
        {"font size", [](ui::Text& label) { label.SetFontSize(20); }},
        {"font style", [](ui::Text& label) { label.SetFontStyle(ui::Text::FontStyle::Bold); }},
        {"alignment", [](ui::Text& label) { label.SetAlignment(ui::TextAnchor::LowerRight); }},
        {"line spacing", [](ui::Text& label) { label.SetLineSpacing(2.0F); }},
        {"wrapping",
         [](ui::Text& label) { label.SetHorizontalOverflow(ui::Text::HorizontalWrapMode::Overflow); }},
        {"truncation",
         [](ui::Text& label) { label.SetVerticalOverflow(ui::Text::VerticalWrapMode::Overflow); }},
        {"best fit", [](ui::Text& label) { label.SetResizeTextForBestFit(true); }},
        {"outline", [](ui::Text& label) { label.SetOutline(true); }},
        {"rectangle",
         [](ui::Text& label) {
             // The Text component is not touched here, only the rectangle of its node, and that
             // too has to lead to a new texture.
             label.node()->GetComponent<ui::RectTransform>()->SetSizeDelta({150.0F, 100.0F});
         }},
        {"scale", [](ui::Text& /*label*/) {}, 2.0F},
    };
    // Each case gets a fresh label, so one change cannot hide behind an earlier one.
    for (const Change& change : changes) {
        const Ref<ui::Text> label = AddLabel("Bingo");
        SDL_Texture* const first = FillOf(text.Layers(*label, 1.0F));
        ASSERT_NE(first, nullptr) << change.name;
        EXPECT_EQ(FillOf(text.Layers(*label, 1.0F)), first) << change.name;

        // EndFrame must not run between the two lookups: a texture dropped there could have its
        // address reused by the new one, and the pointers would compare equal.
        change.apply(*label);
        EXPECT_NE(FillOf(text.Layers(*label, change.pixelsPerUnit)), first) << change.name;
        // The first call closes the frame that drew the label; the second closes one that drew
        // nothing, which empties the cache for the next case.
        text.EndFrame();
        text.EndFrame();
    }
}

TEST_F(TextRendererTest, EndFrameDropsTheLabelsNotDrawnSinceTheLastOne) {
    const Ref<ui::Text> kept = AddLabel("kept");
    const Ref<ui::Text> changing = AddLabel("0");
    // In frame 2 "kept" and "2" are asked for but "1" is not, so EndFrame drops "1" and two
    // entries remain.
    for (int frame = 1; frame <= 5; ++frame) {
        (void)text.Layers(*kept, 1.0F);
        changing->SetText(std::to_string(frame));
        (void)text.Layers(*changing, 1.0F);
        text.EndFrame();
        EXPECT_EQ(text.cachedCount(), 2U) << frame; // the old number's entry is gone
    }
    text.EndFrame(); // a frame that drew nothing
    EXPECT_EQ(text.cachedCount(), 0U);
}

TEST_F(TextRendererTest, AnOutlineIsAnUntintedLayerUnderTheFill) {
    const Ref<ui::Text> label = AddLabel("Bingo");
    ASSERT_EQ(text.Layers(*label, 1.0F).size(), 1U);
    EXPECT_TRUE(text.Layers(*label, 1.0F)[0].tinted);

    label->SetOutline(true);
    const auto layers = text.Layers(*label, 1.0F);
    ASSERT_EQ(layers.size(), 2U);
    EXPECT_FALSE(layers[0].tinted);
    EXPECT_TRUE(layers[1].tinted);
    // Both layers cover the same rectangle, so drawing them one after the other lines the outline
    // up with the fill.
    EXPECT_EQ(layers[0].rect, layers[1].rect);
}

// Covers three separate ways to have nothing visible: no text, line breaks without characters, and
// a scale of zero.
TEST_F(TextRendererTest, NothingToDrawGivesNoLayers) {
    const Ref<ui::Text> empty = AddLabel("");
    EXPECT_TRUE(text.Layers(*empty, 1.0F).empty());
    const Ref<ui::Text> breaks = AddLabel("\n\n");
    EXPECT_TRUE(text.Layers(*breaks, 1.0F).empty());
    const Ref<ui::Text> unscaled = AddLabel("Bingo");
    EXPECT_TRUE(text.Layers(*unscaled, 0.0F).empty());
}

} // namespace
} // namespace plat::render::test
