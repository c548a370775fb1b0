/*
 * Checks the mesh of an overlay that draws a frame around a target rectangle and leaves the
 * target's area open. The main fixture places a panel, a target and the overlay, then runs one
 * frame so that the overlay takes over the target's placement; a test then moves, resizes or
 * disables something, runs another frame and compares the corners. Two smaller suites check how a
 * sprite's aspect shapes the drawing rectangle and how a template wires the component to its
 * target.
 */
#include "toolkit/HightLinghtMask.h"

#include "platform/core/HeadlessDriver.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/io/PixelRect.h"
#include "platform/io/Sprite.h"
#include "platform/io/Texture.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Template.h"
#include "platform/ui/UIMesh.h"
#include "tests/support/HeadlessGame.h"
#include "toolkit/ToolkitComponents.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo {
namespace {

using plat::Ref;
using plat::Vector2;
using plat::Vector3;
using plat::ui::UIMesh;

constexpr double kFrame = 0.1;

// A 400 x 300 overlay at its parent's origin over a 100 x 50 target beside it, centred at (20, 10).
class HightLinghtMaskTest : public test::HeadlessGame {
protected:
    // The target gets its size and position before the frame runs, because the overlay picks up
    // placements during a frame. After this constructor a test can read the finished frame mesh at
    // once.
    HightLinghtMaskTest() {
        auto& world = plat::World::Instance();
        const Ref<plat::Node> panel = world.CreateNode("Panel");
        panel->AddComponent<plat::ui::RectTransform>()->SetSizeDelta({1000.0F, 800.0F});
        target = world.CreateNode("Target", panel)->AddComponent<plat::ui::RectTransform>();
        target->SetSizeDelta({100.0F, 50.0F});
        target->SetAnchoredPosition({20.0F, 10.0F});
        const Ref<plat::Node> cover = world.CreateNode("Cover", panel);
        cover->AddComponent<plat::ui::RectTransform>()->SetSizeDelta({400.0F, 300.0F});
        overlay = cover->AddComponent<HightLinghtMask>();
        overlay->mask = target;
        RunFrame();
    }

    void RunFrame() { driver_.RunFrames(1, kFrame); }

    // Returns the vertex positions in mesh order, which the tests rely on when they index the
    // result. Of the eight corners of a frame, 0 to 3 are the overlay's and 4 to 7 the target's,
    // both running lower left, upper left, upper right, lower right. A standard image has only the
    // first four.
    [[nodiscard]] std::vector<Vector2> Corners() {
        std::vector<Vector2> corners;
        for (const UIMesh::Vertex& vertex : overlay->mesh().vertices()) {
            corners.push_back({vertex.position.x, vertex.position.y});
        }
        return corners;
    }

    Ref<plat::ui::RectTransform> target;
    Ref<HightLinghtMask> overlay;
};

TEST_F(HightLinghtMaskTest, FrameIsFourBandsAroundTheTargetInTheSpecifiedOrder) {
    overlay->uvCenter = {0.25F, 0.75F};
    // The coordinate is a plain member, so the change has to be announced by hand. No frame runs
    // before the mesh is read, so mesh() has to deliver the rebuilt vertices itself.
    overlay->SetVerticesDirty();
    const UIMesh& mesh = overlay->mesh();

    // The overlay spans 0 ± 200 by 0 ± 150. The target spans 20 ± 50 by 10 ± 25, which gives x
    // from -30 to 70 and y from -15 to 35.
    EXPECT_EQ(Corners(), (std::vector<Vector2>{{-200.0F, -150.0F},
                                               {-200.0F, 150.0F},
                                               {200.0F, 150.0F},
                                               {200.0F, -150.0F},
                                               {-30.0F, -15.0F},
                                               {-30.0F, 35.0F},
                                               {70.0F, 35.0F},
                                               {70.0F, -15.0F}}));
    // Each side joins outer corners i and i + 1 to inner corners i + 4 and i + 5 with two
    // triangles, wrapping round at the end. The left band comes first as {0, 1, 4} and {4, 1, 5},
    // followed by top, right and bottom.
    const std::vector<UIMesh::Triangle> bands{{0, 1, 4}, {4, 1, 5}, {1, 2, 5}, {5, 2, 6},
                                              {2, 3, 6}, {6, 3, 7}, {3, 0, 7}, {7, 0, 4}};
    EXPECT_EQ(std::vector<UIMesh::Triangle>(mesh.triangles().begin(), mesh.triangles().end()), bands);
    for (const UIMesh::Vertex& vertex : mesh.vertices()) {
        EXPECT_EQ(vertex.uv, (Vector2{0.25F, 0.75F}));
        EXPECT_EQ(vertex.color, overlay->color());
    }
}

TEST_F(HightLinghtMaskTest, TargetPartlyOutsideKeepsItsBandsUncorrected) {
    // The target now spans 230 ± 50, from 180 to 280, and crosses the overlay's edge. The inner
    // corners are not clamped, and the frame keeps its eight triangles.
    target->SetAnchoredPosition({230.0F, 0.0F});
    RunFrame();

    const std::vector<Vector2> corners = Corners();
    ASSERT_EQ(corners.size(), 8U);
    EXPECT_EQ(overlay->mesh().triangleCount(), 8U);
    EXPECT_EQ(corners[4], (Vector2{180.0F, -25.0F}));
    EXPECT_EQ(corners[6], (Vector2{280.0F, 25.0F})) << "past the overlay's right edge at 200";
}

TEST_F(HightLinghtMaskTest, FollowsTheTargetOnlyWhenItMovesByTheThresholdOrMore) {
    // Near 1 a float resolves 1e-7, so both moves below are seen exactly.
    target->SetAnchoredPosition({1.0F, 0.0F});
    RunFrame();
    ASSERT_EQ(Corners()[4].x, -49.0F);

    // The step is about 4e-6, whose square of 1.6e-11 lies under the threshold. The later position
    // is 2e-5 away from 1, with a square of 4e-10, so that one is followed.
    target->SetAnchoredPosition({1.000004F, 0.0F});
    RunFrame();
    // The stored centre also has to stay at 1, not just the mesh: the small step is not taken
    // over.
    EXPECT_EQ(overlay->center.x, 1.0F) << "a squared distance below 1e-10";
    EXPECT_EQ(Corners()[4].x, -49.0F) << "no rebuild";

    target->SetAnchoredPosition({1.00002F, 0.0F});
    RunFrame();
    EXPECT_EQ(overlay->center.x, 1.00002F);
    EXPECT_FLOAT_EQ(Corners()[4].x, 1.00002F - 50.0F);
}

TEST_F(HightLinghtMaskTest, FollowsTheOverlaysOwnPlacementAndSize) {
    // Half of 200 x 100 puts the upper right corner at (100, 50). The target has not moved, so
    // this rebuild comes from the overlay's own size alone.
    overlay->node()->GetComponent<plat::ui::RectTransform>()->SetSizeDelta({200.0F, 100.0F});
    RunFrame();
    EXPECT_EQ(overlay->thisSize, (Vector2{200.0F, 100.0F}));
    EXPECT_EQ(Corners()[2], (Vector2{100.0F, 50.0F}));

    overlay->node()->GetComponent<plat::ui::RectTransform>()->SetAnchoredPosition({10.0F, 0.0F});
    RunFrame();
    EXPECT_EQ(overlay->thisCenter, (Vector3{10.0F, 0.0F, 0.0F}));
    // The overlay's own position is part of its corners: 10 - 100 gives -90 for the left edge.
    EXPECT_EQ(Corners()[0], (Vector2{-90.0F, -50.0F}));
}

TEST_F(HightLinghtMaskTest, MissingOrInactiveTargetGivesTheStandardImage) {
    // With the target inactive the overlay falls back to one plain rectangle of four vertices and
    // two triangles, with no opening. The change is noticed in the next frame without a call to
    // SetVerticesDirty.
    target->node()->SetActive(false);
    RunFrame();
    EXPECT_FALSE(overlay->maskIsAcitive);
    EXPECT_EQ(Corners(), (std::vector<Vector2>{
                             {-200.0F, -150.0F}, {-200.0F, 150.0F}, {200.0F, 150.0F}, {200.0F, -150.0F}}));
    EXPECT_EQ(overlay->mesh().triangleCount(), 2U);

    target->node()->SetActive(true);
    RunFrame();
    EXPECT_EQ(overlay->mesh().triangleCount(), 8U) << "the frame again on the next frame";

    // Clearing the reference and marking the mesh dirty takes effect without a frame. The frame
    // that follows checks that the per-frame tracking copes with an empty reference.
    overlay->mask = {};
    overlay->SetVerticesDirty();
    EXPECT_EQ(overlay->mesh().vertexCount(), 4U);
    RunFrame();
    EXPECT_EQ(overlay->mesh().vertexCount(), 4U) << "no target is no change to follow";
}

// A sprite rectangle of zero width stands for a case without a sprite; the test then skips
// SetSprite.
struct DimensionsCase {
    const char* name;
    plat::PixelRect sprite;
    Vector2 pivot;
    bool preserveAspect;
    // x, y, width, height
    plat::ui::Rect expected;
};

class HightLinghtMaskDimensionsTest : public test::HeadlessGame,
                                      public ::testing::WithParamInterface<DimensionsCase> {};

TEST_P(HightLinghtMaskDimensionsTest, DrawsTheSpriteInTheRectangleOrItsAspect) {
    const DimensionsCase& dimensions = GetParam();
    const Ref<plat::Node> node = plat::World::Instance().CreateNode("Cover");
    const auto layout = node->AddComponent<plat::ui::RectTransform>();
    layout->SetSizeDelta({100.0F, 100.0F});
    layout->SetPivot(dimensions.pivot);
    const auto overlay = node->AddComponent<HightLinghtMask>();
    if (dimensions.sprite.width > 0) {
        // The texture measures 200 x 200 at four bytes per pixel, large enough to contain the
        // sprite rectangles in the table.
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(200 * 200) * 4, 0xFF);
        auto texture = std::make_shared<plat::Texture>("Picture", 200, 200, std::move(pixels));
        overlay->SetSprite(
            Ref<plat::Sprite>(std::make_shared<plat::Sprite>("Picture", texture, dimensions.sprite)));
    }
    EXPECT_EQ(overlay->GetDrawingDimensions(dimensions.preserveAspect), dimensions.expected);
}

// With the aspect kept, the sprite is scaled to fit the 100 x 100 rectangle. Wide, at 200 x 100,
// becomes 100 x 50, and half of the spare 50 moves y from -50 to -25. Tall, at 50 x 200, becomes
// 25 x 100, and half of the spare 75 moves x from -50 to -12.5.
INSTANTIATE_TEST_SUITE_P(
    Sprites, HightLinghtMaskDimensionsTest,
    ::testing::Values(
        DimensionsCase{"Plain", {0, 0, 200, 100}, {0.5F, 0.5F}, false, {-50.0F, -50.0F, 100.0F, 100.0F}},
        DimensionsCase{"NoSprite", {}, {0.5F, 0.5F}, true, {-50.0F, -50.0F, 100.0F, 100.0F}},
        DimensionsCase{"Wide", {0, 0, 200, 100}, {0.5F, 0.5F}, true, {-50.0F, -25.0F, 100.0F, 50.0F}},
        DimensionsCase{"Tall", {0, 0, 50, 200}, {0.5F, 0.5F}, true, {-12.5F, -50.0F, 25.0F, 100.0F}},
        // The spare height is split as the pivot splits the rectangle: a pivot at the bottom keeps the
        // picture at the bottom.
        DimensionsCase{"WideLowPivot", {0, 0, 200, 100}, {0.5F, 0.0F}, true, {-50.0F, 0.0F, 100.0F, 50.0F}}),
    [](const ::testing::TestParamInfo<DimensionsCase>& caseInfo) {
        return std::string(caseInfo.param.name);
    });

class HightLinghtMaskTemplateTest : public test::HeadlessGame {};

TEST_F(HightLinghtMaskTemplateTest, TemplateNamesTheTargetAndTheFramesTextureCoordinate) {
    // Registration comes first because the template refers to the component by its type name.
    RegisterToolkitComponents();
    const auto copy = plat::ui::Template::FromJson(R"({"rect": {"sizeDelta": [400, 300]}, "children": [
        {"name": "Button", "rect": {"sizeDelta": [80, 40]}},
        {"name": "Cover", "rect": {"sizeDelta": [400, 300]}, "components": [
            {"type": "HightLinghtMask", "properties": {"mask": "Button", "uvCenter": [0.1, 0.2],
                                                       "color": "#00000080"}}]}]})",
                                                   "Tutorial")
                          ->Instantiate();
    const auto overlay = copy->Find("Cover")->GetComponent<HightLinghtMask>();
    ASSERT_TRUE(overlay);
    // The template gives the target as a node name, which has to resolve to the node inside this
    // copy.
    EXPECT_EQ(overlay->mask, copy->Find("Button")->GetComponent<plat::ui::RectTransform>());
    EXPECT_EQ(overlay->uvCenter, (Vector2{0.1F, 0.2F}));
    driver_.RunFrames(1, kFrame);
    EXPECT_EQ(overlay->mesh().triangleCount(), 8U);
}

} // namespace
} // namespace bingo
