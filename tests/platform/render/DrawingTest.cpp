/*
 * Draws small node trees and compares single pixels with the colours that layout, sorting, alpha,
 * clipping and meshes should give. Most tests build their nodes from JSON with Show, draw the
 * shared screen and read it through PixelAtDesign, whose origin is the centre of the 1134 x 750
 * design canvas. ImageNode instead places an image from the canvas's lower-left corner, so a 200 x
 * 200 image at 0, 0 has its centre at (-467, -275). Tests that loop over cases hide or destroy the
 * nodes of one case before the next, as leftovers would show in its pixels.
 */
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DrawnEffect.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/LineDrawing.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIRaycaster.h"
#include "tests/platform/render/RenderFixture.h"

#include <algorithm>
#include <array>

namespace plat::render::test {
namespace {

using plat::test::ScreenDrawing;

class DrawingTest : public RenderFixture {};

// Colour to expect under a screen point: the topmost fixture image whose rectangle holds it, else the clear
// colour.
struct Sample {
    const char* node;
    Vector2 fraction; // of the node's rectangle, from its lower-left corner
};

// Returns the tint, which is also the colour expected on screen because the images it is used for
// have no sprite. The node must carry an Image.
Color ColourOf(const Ref<Node>& node) {
    return node->GetComponent<ui::Image>()->color();
}

// Works in the node's local rectangle first and transforms afterwards, so rotation and scale are
// included. Fractions outside 0 to 1 give points beyond the edges: -0.06 of a 120 wide rectangle
// is 7.2 units to the left of it. The result counts y upwards from the bottom of the screen.
Vector2 ScreenPointOf(const Ref<Node>& node, Vector2 fraction) {
    const ui::Rect rect = node->GetComponent<ui::RectTransform>()->rect();
    const Vector3 local{rect.x + rect.width * fraction.x, rect.y + rect.height * fraction.y, 0.0F};
    return ui::UIRaycaster::CanvasWorldToScreen(node, node->TransformPoint(local));
}

TEST_F(DrawingTest, ImagesLandWhereTheirAnchorsPutThemAndThePointerHitsWhatIsDrawn) {
    // Corners by anchors, a rotated and a scaled image in the middle: at the design size and letterboxed
    // both ways, the pixel under each screen point shows the image the raycaster finds there.
    const Ref<Node> fixture = Show(R"([
        {"name": "LowerLeft", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [120, 80]},
         "components": [{"type": "Image", "properties": {"color": "#FF0000"}}]},
        {"name": "UpperRight", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [120, 80]},
         "components": [{"type": "Image", "properties": {"color": "#00FF00"}}]},
        {"name": "TopStrip", "rect": {"anchorMin": [0.25, 1], "anchorMax": [0.75, 1], "pivot": [0.5, 1], "sizeDelta": [0, 40]},
         "components": [{"type": "Image", "properties": {"color": "#0000FF"}}]},
        {"name": "Turned", "rect": {"anchoredPosition": [-200, 0], "sizeDelta": [160, 60]}, "rotation": [0, 0, 30],
         "components": [{"type": "Image", "properties": {"color": "#FFFF00"}}]},
        {"name": "Grown", "rect": {"anchoredPosition": [200, 0], "sizeDelta": [60, 60]}, "scale": 2,
         "components": [{"type": "Image", "properties": {"color": "#FF00FF"}}]}
    ])");
    // The centre and three points close to corners, set in from the edges so that rounding to a
    // whole pixel does not leave the image. For the strip 40 units high, 0.1 is a margin of 4
    // units.
    const std::array insidePoints{Vector2{0.5F, 0.5F}, Vector2{0.08F, 0.1F}, Vector2{0.92F, 0.9F},
                                  Vector2{0.1F, 0.9F}};
    const std::array outsidePoints{Vector2{-0.06F, 0.5F}, Vector2{1.06F, 0.5F}, Vector2{0.5F, -0.1F},
                                   Vector2{0.5F, 1.1F}};
    // The first size is the design size. At 1400 x 700 the height limits the scale to 700 / 750 =
    // 0.933, so the canvas is about 1058 wide with bars at the sides. At 700 x 900 the width
    // limits it to 0.617, which leaves bars above and below.
    for (const auto& [width, height] : {std::pair{1134, 750}, std::pair{1400, 700}, std::pair{700, 900}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        // Must match the size of the drawing, because the screen points and raycasts below are
        // compared with its pixels.
        ui::Input::SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
        ScreenDrawing drawing(width, height);
        drawing.Draw();
        for (const char* name : {"LowerLeft", "UpperRight", "TopStrip", "Turned", "Grown"}) {
            SCOPED_TRACE(name);
            const Ref<Node> node = fixture->Find(name);
            for (const Vector2 fraction : insidePoints) {
                const Vector2 point = ScreenPointOf(node, fraction);
                // Input's origin is the bottom-left corner, the frame's the top-left.
                const auto x = static_cast<int>(point.x);
                // With a height of 750, a point 40 above the bottom falls in row 710.
                const auto y = static_cast<int>(static_cast<float>(height) - point.y);
                EXPECT_TRUE(SameColour(drawing.PixelAt(x, y), ColourOf(node))) << "at " << x << ", " << y;
                // Aims at the centre of the pixel just read, converted back to a bottom-left
                // origin. Row 710 of 750 covers heights 39 to 40, so the ray goes through 750 -
                // 710 - 0.5 = 39.5.
                EXPECT_EQ(ui::UIRaycaster::RaycastTop(
                              {static_cast<float>(x) + 0.5F, static_cast<float>(height - y) - 0.5F}),
                          node);
            }
            for (const Vector2 fraction : outsidePoints) {
                const Vector2 point = ScreenPointOf(node, fraction);
                const auto x = static_cast<int>(point.x);
                const auto y = static_cast<int>(static_cast<float>(height) - point.y);
                // Images anchored to a screen edge have some of their outside points beyond the
                // frame, where there is no pixel to read. At the design size the point left of
                // "LowerLeft" has x = -7.
                if (x < 0 || x >= width || y < 0 || y >= height) {
                    continue;
                }
                EXPECT_FALSE(SameColour(drawing.PixelAt(x, y), ColourOf(node))) << "at " << x << ", " << y;
            }
        }
        // The bars beside or below the fitted canvas show the clear colour.
        EXPECT_TRUE(SameColour(drawing.PixelAt(0, 0), kBackground));
        // At the design size there are no bars, but the check still holds because no image is
        // anchored to the upper-left or lower-right corner.
        EXPECT_TRUE(SameColour(drawing.PixelAt(width - 1, height - 1), kBackground));
    }
}

TEST_F(DrawingTest, CanvasesDrawBySortingOrderThenCreation) {
    struct Case {
        int firstOrder;
        int secondOrder;
        Color top;
    };
    for (const Case& testCase :
         {Case{5, 0, kRed}, Case{0, 0, kGreen}, Case{0, -1, kRed}, Case{-3, 2, kGreen}}) {
        SCOPED_TRACE(std::to_string(testCase.firstOrder) + " then " + std::to_string(testCase.secondOrder));
        const Ref<Node> first = ui::Canvas::CreateSceneCanvas();
        const Ref<Node> second = ui::Canvas::CreateSceneCanvas();
        first->GetComponent<ui::Canvas>()->SetSortingOrder(testCase.firstOrder);
        second->GetComponent<ui::Canvas>()->SetSortingOrder(testCase.secondOrder);
        Show("[" + ImageNode("Back", 0, 0, 400, 400, "#FF0000") + "]", first->Find(ui::Canvas::kUIRootName));
        Show("[" + ImageNode("Front", 0, 0, 400, 400, "#00FF00") + "]",
             second->Find(ui::Canvas::kUIRootName));
        screen.Draw();
        // Both 400 x 400 images cover this point: they span x -567 to -167 and y -375 to 25.
        EXPECT_TRUE(SameColour(PixelAtDesign(screen, -400.0F, -200.0F), testCase.top));
        // Without this, the red canvas of order 5 from the first case would cover the green one
        // expected in the second.
        first->SetActive(false);
        second->SetActive(false);
    }
}

TEST_F(DrawingTest, ANestedCanvasThatOverridesSortingDrawsAboveLaterTrees) {
    const Ref<Node> fixture = Show("[" + ImageNode("Raised", 0, 0, 300, 300, "#FF0000") + "]");
    auto nested = fixture->Find("Raised")->AddComponent<ui::Canvas>();
    // Lets the nested canvas compete with its own order, 10, against the 5 of the separate tree
    // made later.
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(10);
    const Ref<Node> later = ui::Canvas::CreateSceneCanvas();
    later->GetComponent<ui::Canvas>()->SetSortingOrder(5);
    Show("[" + ImageNode("Cover", 0, 0, 600, 600, "#00FF00") + "]", later->Find(ui::Canvas::kUIRootName));
    screen.Draw();
    // "Raised" ends at x = -267 and "Cover" at x = 33. The first point lies in both images and
    // shows which is on top; the second lies in "Cover" alone and shows that it was drawn at all.
    EXPECT_TRUE(SameColour(PixelAtDesign(screen, -500.0F, -300.0F), kRed));
    EXPECT_TRUE(SameColour(PixelAtDesign(screen, -200.0F, -100.0F), kGreen));
}

TEST_F(DrawingTest, CanvasGroupAlphasScaleTheTint) {
    struct Case {
        float outer;
        float inner;
        bool innerIgnoresParent;
        float shown;
    };
    for (const Case& testCase :
         {Case{0.5F, 1.0F, false, 0.5F}, Case{0.5F, 0.5F, false, 0.25F}, Case{0.2F, 0.5F, true, 0.5F}}) {
        SCOPED_TRACE(testCase.shown);
        const Ref<Node> fixture =
            Show(R"([{"name": "Outer", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1],
            "sizeDelta": [0, 0]}, "children": [)" +
                 ImageNode("White", 0, 0, 200, 200, "#FFFFFF") + "]}]");
        const auto outer = fixture->Find("Outer")->AddComponent<ui::CanvasGroup>();
        outer->SetAlpha(testCase.outer);
        const auto inner = fixture->Find("Outer/White")->AddComponent<ui::CanvasGroup>();
        inner->SetAlpha(testCase.inner);
        inner->SetIgnoreParentGroups(testCase.innerIgnoresParent);
        screen.Draw();
        const float shown = testCase.shown;
        // White has 1 in each channel, so blending it over the background leaves shown * 1 plus
        // the background times the rest. At 0.25 that is a quarter white and three quarters
        // background.
        const Color expected{shown + kBackground.r * (1.0F - shown), shown + kBackground.g * (1.0F - shown),
                             shown + kBackground.b * (1.0F - shown), 1.0F};
        EXPECT_TRUE(SameColour(PixelAtDesign(screen, -467.0F, -275.0F), expected));
        // The images are translucent, so one left visible would mix into the next case's pixel.
        fixture->SetActive(false);
    }
}

TEST_F(DrawingTest, HiddenNodesGraphicsAndGroupsDrawNothing) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; the parent and
        // the image are passed in, and a case uses just the one it hides.
        void (*hide)(const Ref<Node>& parent, const Ref<Node>& image);
    };
    const std::array cases{
        Case{"inactive node", [](const Ref<Node>&, const Ref<Node>& image) { image->SetActive(false); }},
        Case{"inactive parent", [](const Ref<Node>& parent, const Ref<Node>&) { parent->SetActive(false); }},
        Case{"disabled image",
             [](const Ref<Node>&, const Ref<Node>& image) {
                 image->GetComponent<ui::Image>()->SetEnabled(false);
             }},
        Case{"transparent group",
             [](const Ref<Node>& parent, const Ref<Node>&) {
                 parent->AddComponent<ui::CanvasGroup>()->SetAlpha(0.0F);
             }},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        const Ref<Node> fixture =
            Show(R"([{"name": "Parent", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1],
            "sizeDelta": [0, 0]}, "children": [)" +
                 ImageNode("Hidden", 0, 0, 200, 200, "#FF0000") + "]}]");
        testCase.hide(fixture->Find("Parent"), fixture->Find("Parent/Hidden"));
        screen.Draw();
        EXPECT_TRUE(SameColour(PixelAtDesign(screen, -467.0F, -275.0F), kBackground));
        // The pixel alone could not tell a skipped image from one drawn fully transparent. The
        // renderer's list shows that the node was left out of the drawing.
        EXPECT_TRUE(std::ranges::none_of(screen.renderer().drawnGraphics(),
                                         [](const auto& drawn) { return drawn.node->name() == "Hidden"; }));
        World::Instance().Destroy(fixture);
        // Runs a frame after Destroy, before the next case builds nodes with the same names.
        driver_.RunFrames(1, 0.0);
    }
}

TEST_F(DrawingTest, ScrollViewsClipTheirContentAndNestedClipsIntersect) {
    // Outer viewport: design x -100..100, y -100..100; the inner one is 100 x 100 at (50, 50)..(150, 150),
    // so together they leave (50, 50)..(100, 100). Each holds an image much larger than itself.
    const Ref<Node> fixture = Show(R"([
        {"name": "Outer", "rect": {"sizeDelta": [200, 200]},
         "components": [{"type": "ScrollRect", "properties": {"content": "Outer/Content"}}],
         "children": [
           {"name": "Content", "rect": {"sizeDelta": [600, 600]},
            "components": [{"type": "Image", "properties": {"color": "#FF0000"}}],
            "children": [
              {"name": "Inner", "rect": {"anchoredPosition": [100, 100], "sizeDelta": [100, 100]},
               "components": [{"type": "ScrollRect", "properties": {"viewport": "Outer/Content/Inner/View"}}],
               "children": [
                 {"name": "View", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                  "children": [{"name": "Big", "rect": {"sizeDelta": [500, 500]},
                                "components": [{"type": "Image", "properties": {"color": "#00FF00"}}]}]}]}]}]}
    ])");
    ASSERT_TRUE(fixture);
    // The two views name their clip differently: "Outer" gives no viewport and clips to its own
    // rectangle, while "Inner" points to its child "View", which is stretched to the same size as
    // "Inner".
    screen.Draw();
    EXPECT_TRUE(SameColour(PixelAtDesign(screen, -50.0F, -50.0F), kRed));
    EXPECT_TRUE(SameColour(PixelAtDesign(screen, 75.0F, 75.0F), kGreen));
    // This point is inside the outer clip but left of the inner one, which starts at x = 50. The
    // green image itself reaches from -150 to 350, so only clipping can keep it away.
    EXPECT_TRUE(SameColour(PixelAtDesign(screen, 25.0F, 75.0F), kRed))
        << "the inner image stops at its viewport";
    const auto& frame = *screen.frame();
    int drawnOutside = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            // The outer viewport in frame pixels: the canvas centre is at (567, 375), so -100 to
            // 100 becomes 467 to 667 across and 275 to 475 down. The upper bounds are exclusive.
            const bool insideOuter = x >= 467 && x < 667 && y >= 275 && y < 475;
            // The conditional applies to the whole && expression, so a pixel adds 1 only if it is
            // outside the viewport and differs from the background.
            drawnOutside += !insideOuter && !SameColour(frame.GetPixel(x, y), kBackground) ? 1 : 0;
        }
    }
    EXPECT_EQ(drawnOutside, 0) << "nothing is drawn outside the outer viewport";
}

// An image type of its own: one triangle over the lower-left half of its rectangle.
class CornerTriangle final : public ui::Image {
protected:
    // Replaces the mesh of the base image. The right angle is at the lower-left corner and the
    // long side runs from upper left to lower right. Vertices carry color(), so SetColor still
    // applies, and the texture coordinates stay empty because the shape is plain.
    void BuildMesh(ui::UIMesh& mesh) const override {
        const ui::Rect rect = GetPixelAdjustedRect();
        mesh.AddVert({{rect.xMin(), rect.yMin()}, color(), {}});
        mesh.AddVert({{rect.xMin(), rect.yMax()}, color(), {}});
        mesh.AddVert({{rect.xMax(), rect.yMin()}, color(), {}});
        mesh.AddTriangle(0, 1, 2);
    }
};

// An effect: a quad over (-50, -50)..(50, 50) sampling a texture, red on the left and blue on the right.
class TexturedEffect final : public ui::DrawnEffect {
public:
    // Four corners shared by two triangles that meet along the diagonal from lower left to upper
    // right. White vertices leave the texture's colours unchanged, and u runs from 0 to 1 across
    // the quad, so the red and blue halves meet in its middle.
    void PopulateMesh(ui::UIMesh& mesh) override {
        mesh.AddVert({{-50.0F, -50.0F}, Color::white(), {0.0F, 0.0F}});
        mesh.AddVert({{-50.0F, 50.0F}, Color::white(), {0.0F, 1.0F}});
        mesh.AddVert({{50.0F, 50.0F}, Color::white(), {1.0F, 1.0F}});
        mesh.AddVert({{50.0F, -50.0F}, Color::white(), {1.0F, 0.0F}});
        mesh.AddTriangle(0, 1, 2);
        mesh.AddTriangle(2, 3, 0);
    }
    [[nodiscard]] Ref<Texture> effectTexture() const override { return texture_; }

private:
    // Made once with the effect and held by it, so the texture exists as long as the effect may be
    // drawn.
    std::shared_ptr<Texture> texture_ =
        PaintedTexture(16, 1, [](int x, int) { return x < 8 ? kRed : kBlue; });
};

TEST_F(DrawingTest, CustomMeshesAndEffectsFillTheirTriangles) {
    const Ref<Node> fixture =
        Show(R"([{"name": "Shape", "rect": {"anchoredPosition": [-100, 0], "sizeDelta": [100, 100]}},
                                       {"name": "Effect", "position": [100, 0, 0]}])");
    fixture->Find("Shape")->AddComponent<CornerTriangle>()->SetColor(kGreen);
    fixture->Find("Effect")->AddComponent<TexturedEffect>();
    screen.Draw();
    // "Shape" spans x -150 to -50 and y -50 to 50, with its long side on the line x + y = -100.
    // This point sums to -180 and is inside; the next sums to -20 and lies beyond the line, though
    // still within the rectangle.
    EXPECT_TRUE(SameColour(PixelAtDesign(screen, -140.0F, -40.0F), kGreen)) << "inside the triangle";
    EXPECT_TRUE(SameColour(PixelAtDesign(screen, -60.0F, 40.0F), kBackground)) << "beyond its long side";
    // The quad is centred at x = 100 and covers 50 to 150. Here u is 0.1, in the red half; at 140
    // it is 0.9, in the blue half; 160 is past the edge.
    EXPECT_TRUE(SameColour(PixelAtDesign(screen, 60.0F, 0.0F), kRed));
    EXPECT_TRUE(SameColour(PixelAtDesign(screen, 140.0F, 0.0F), kBlue));
    EXPECT_TRUE(SameColour(PixelAtDesign(screen, 160.0F, 0.0F), kBackground));

    // The group sits on the common parent, so its zero alpha has to reach an effect that is not an
    // image.
    fixture->AddComponent<ui::CanvasGroup>()->SetAlpha(0.0F);
    screen.Draw();
    EXPECT_TRUE(SameColour(PixelAtDesign(screen, 100.0F, 0.0F), kBackground))
        << "effects fade with their group";
}

TEST_F(DrawingTest, RawImagesShowTheirUvRectangle) {
    const auto halves = PaintedTexture(16, 1, [](int x, int) { return x < 8 ? kRed : kGreen; });
    // The uvRect holds x, y, width and height, so [0.5, 0, 0.5, 1] picks the right half of the
    // texture and stretches it over the whole rectangle.
    const Ref<Node> fixture = Show(R"([{"name": "Whole", "rect": {"anchoredPosition": [-100, 0]},
                                        "components": [{"type": "RawImage"}]},
                                       {"name": "RightHalf", "rect": {"anchoredPosition": [100, 0]},
                                        "components": [{"type": "RawImage", "properties": {"uvRect": [0.5, 0, 0.5, 1]}}]}])");
    for (const char* name : {"Whole", "RightHalf"}) {
        fixture->Find(name)->GetComponent<ui::RawImage>()->SetTexture(halves);
    }
    screen.Draw();
    EXPECT_TRUE(SameColour(PixelAtDesign(screen, -140.0F, 0.0F), kRed));
    EXPECT_TRUE(SameColour(PixelAtDesign(screen, -60.0F, 0.0F), kGreen));
    // This is the left part of "RightHalf"; it would be red, as in "Whole", if the uvRect were
    // ignored.
    EXPECT_TRUE(SameColour(PixelAtDesign(screen, 60.0F, 0.0F), kGreen));
    EXPECT_TRUE(SameColour(PixelAtDesign(screen, 140.0F, 0.0F), kGreen));
}

TEST_F(DrawingTest, LineStripsShowForTheFrameTheyWereQueuedIn) {
    const Ref<Node> fixture = Show("[]");
    const std::array points{Vector3{-100.0F, 20.0F, 0.0F}, Vector3{100.0F, 20.0F, 0.0F},
                            Vector3{100.0F, -80.0F, 0.0F}};
    // Three points make two joined segments, one along y = 20 and one down x = 100. They are local
    // to the fixture and placed by the matrix passed with them.
    ui::LineDrawing::AddStrip(fixture, fixture->localToWorld(), points, kYellow);
    screen.Draw();
    EXPECT_TRUE(SameColour(PixelAtDesign(screen, 0.0F, 20.0F), kYellow));
    EXPECT_TRUE(SameColour(PixelAtDesign(screen, 100.0F, -30.0F), kYellow));
    // Only 20 units below the first segment, so this shows that the strip is a line and not a
    // filled area.
    EXPECT_TRUE(SameColour(PixelAtDesign(screen, 0.0F, 0.0F), kBackground));

    // Nothing is queued again after this frame, so the second drawing must show the background
    // where the line was.
    driver_.RunFrames(1, 0.0);
    screen.Draw();
    EXPECT_TRUE(SameColour(PixelAtDesign(screen, 0.0F, 20.0F), kBackground));
}

} // namespace
} // namespace plat::render::test
