/*
 * Checks the layout arithmetic between anchors, pivot, size and position, in both directions.
 * Tests set a layout and read back the rectangle and local position, or move the node and read
 * back the anchored position. Most read straight after the change, without running a frame, so the
 * values must be brought up to date on reading.
 */
#include "platform/ui/Canvas.h"
#include "tests/platform/ui/UiFixture.h"

namespace plat::ui::test {
namespace {

using RectTransformTest = UiFixture;

// A parent of 400 x 200 centred on its pivot: its rectangle spans x -200..200 and y -100..100.
constexpr RectLayout kParentLayout{{0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, {400.0F, 200.0F}, {}};

// The rectangle is x, y, width and height measured from the node's own pivot; the local position
// places that pivot relative to the parent's.
struct LayoutCase {
    const char* description;
    RectLayout layout;
    Rect rect;
    Vector2 localPosition;
};

TEST_F(RectTransformTest, RectAndPlacementFollowFixedAndStretchAnchors) {
    // On a stretched axis the size is added to the parent's, so a width of -100 gives 400 - 100 =
    // 300. The anchored position counts from the anchor point: for the top-left case (-200, 100) +
    // (10, -20) = (-190, 80).
    const LayoutCase cases[] = {
        {"fixed at the centre",
         {{0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, {100.0F, 50.0F}, {10.0F, 20.0F}},
         {-50.0F, -25.0F, 100.0F, 50.0F},
         {10.0F, 20.0F}},
        {"fixed at the top-left corner",
         {{0.0F, 1.0F}, {0.0F, 1.0F}, {0.0F, 1.0F}, {100.0F, 50.0F}, {10.0F, -20.0F}},
         {0.0F, -50.0F, 100.0F, 50.0F},
         {-190.0F, 80.0F}},
        {"stretched over the parent with a margin",
         {{0.0F, 0.0F}, {1.0F, 1.0F}, {0.5F, 0.5F}, {-20.0F, -10.0F}, {0.0F, 0.0F}},
         {-190.0F, -95.0F, 380.0F, 190.0F},
         {0.0F, 0.0F}},
        {"stretched across, pinned to the vertical middle, pivot on top",
         {{0.0F, 0.5F}, {1.0F, 0.5F}, {0.5F, 1.0F}, {0.0F, 40.0F}, {0.0F, 5.0F}},
         {-200.0F, -40.0F, 400.0F, 40.0F},
         {0.0F, 5.0F}},
        {"stretched along the bottom edge, pivot bottom-left",
         {{0.0F, 0.0F}, {1.0F, 0.0F}, {0.0F, 0.0F}, {-100.0F, 30.0F}, {50.0F, 0.0F}},
         {0.0F, 0.0F, 300.0F, 30.0F},
         {-150.0F, -100.0F}},
    };
    const auto parent = MakeRectNode("parent", {}, kParentLayout);
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.description);
        const auto child = MakeRectNode("child", parent, testCase.layout);
        const auto layout = child->GetComponent<RectTransform>();
        ExpectNear(layout->rect(), testCase.rect);
        ExpectNear(child->localPosition().xy(), testCase.localPosition);
        ExpectNear(layout->anchoredPosition(), testCase.layout.anchoredPosition);
    }
}

TEST_F(RectTransformTest, ParentResizeKeepsAnchoredPositionsBelow) {
    const auto parent = MakeRectNode("parent", {}, kParentLayout);
    const auto corner = MakeRectNode(
        "corner", parent, {{1.0F, 1.0F}, {1.0F, 1.0F}, {1.0F, 1.0F}, {40.0F, 40.0F}, {-5.0F, -5.0F}});
    const auto fill = MakeRectNode("fill", parent, {{0.0F, 0.0F}, {1.0F, 1.0F}, {0.5F, 0.5F}, {}, {}});
    const auto inner =
        MakeRectNode("inner", fill, {{0.0F, 0.0F}, {0.0F, 0.0F}, {0.0F, 0.0F}, {10.0F, 10.0F}, {}});

    // The parent now reaches 300 across and 150 up from its centre, so the corner node sits at 300
    // - 5 = 295 and 150 - 5 = 145.
    parent->GetComponent<RectTransform>()->SetSizeDelta({600.0F, 300.0F});

    ExpectNear(corner->localPosition().xy(), {295.0F, 145.0F});
    ExpectNear(fill->GetComponent<RectTransform>()->rect(), {-300.0F, -150.0F, 600.0F, 300.0F});
    // Two levels down, still at the bottom-left corner.
    ExpectNear(inner->localPosition().xy(), {-300.0F, -150.0F});
}

TEST_F(RectTransformTest, ReparentingKeepingTheLocalPositionKeepsTheLayout) {
    const auto small =
        MakeRectNode("small", {}, {{0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, {100.0F, 100.0F}, {}});
    const auto large = MakeRectNode("large", {}, kParentLayout);
    const auto pinned = MakeRectNode(
        "pinned", small, {{0.0F, 1.0F}, {0.0F, 1.0F}, {0.0F, 1.0F}, {20.0F, 20.0F}, {4.0F, -4.0F}});
    ExpectNear(pinned->localPosition().xy(), {-46.0F, 46.0F});

    // Passing false keeps the layout and lets the node move: 4 units in from the larger parent's
    // top-left corner is (-200 + 4, 100 - 4).
    pinned->SetParent(large, false);
    const auto layout = pinned->GetComponent<RectTransform>();
    ExpectNear(layout->anchoredPosition(), {4.0F, -4.0F});
    ExpectNear(pinned->localPosition().xy(), {-196.0F, 96.0F});

    pinned->SetParent(small, false);
    RunFrames(2); // the per-frame sync places it without anyone reading it
    ExpectNear(pinned->localPosition().xy(), {-46.0F, 46.0F});
}

TEST_F(RectTransformTest, MovesByOtherCodeBecomeTheAnchoredPosition) {
    const auto parent = MakeRectNode("parent", {}, kParentLayout);
    const auto child = MakeRectNode(
        "child", parent, {{0.0F, 0.0F}, {0.0F, 0.0F}, {0.5F, 0.5F}, {50.0F, 50.0F}, {25.0F, 25.0F}});
    const auto layout = child->GetComponent<RectTransform>();

    child->SetLocalPosition({-100.0F, 0.0F, 3.0F}); // as a tween of the local position does
    // The anchor is the parent's bottom-left corner at (-200, -100), so a local position of (-100,
    // 0) is 100 away from it on both axes.
    ExpectNear(layout->anchoredPosition(), {100.0F, 100.0F});

    layout->SetPivot({0.0F, 0.0F}); // the pivot moves, the anchored position stays
    ExpectNear(child->localPosition().xy(), {-100.0F, 0.0F});
    // With the pivot at the bottom-left the same box starts at zero; as the local position did not
    // change, it now lies 25 units further right and up.
    ExpectNear(layout->rect(), {0.0F, 0.0F, 50.0F, 50.0F});
    EXPECT_FLOAT_EQ(child->localPosition().z, 3.0F) << "depth is left alone";
}

TEST_F(RectTransformTest, SceneCanvasHasTheDesignSize) {
    const auto canvas = Canvas::CreateSceneCanvas();
    const auto uiRoot = canvas->Find(Canvas::kUIRootName);
    ASSERT_TRUE(uiRoot);
    EXPECT_EQ(canvas->name(), Canvas::kCanvasName);
    // Half of 1134 x 750 on each side of a centred pivot.
    ExpectNear(uiRoot->GetComponent<RectTransform>()->rect(), {-567.0F, -375.0F, 1134.0F, 750.0F});
    const auto corners = uiRoot->GetComponent<RectTransform>()->GetWorldCorners();
    // Corner 0 is the bottom left and corner 2 the top right; they equal the local values because
    // the canvas is centred on the world origin at scale one.
    ExpectNear(corners[0].xy(), {-567.0F, -375.0F});
    ExpectNear(corners[2].xy(), {567.0F, 375.0F});
}

} // namespace
} // namespace plat::ui::test
