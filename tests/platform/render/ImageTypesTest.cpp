/*
 * Checks which pixels an image covers, and in which colour, for sliced, tiled, filled and
 * aspect-preserving drawing and for materials. Apart from the filled cases, which only tint, a
 * test paints a tiny texture in flat colours, wraps it in a sprite, shows it, draws the offscreen
 * screen and compares single pixels with the colour expected there. The tile cap test reads the
 * image's mesh instead of a picture. Sample points count from the image's lower-left corner, which
 * sits at one fixed spot, so a loop that shows several images in turn has to remove each before
 * the next.
 */
#include "platform/core/Time.h"
#include "platform/io/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageMesh.h"
#include "platform/ui/Material.h"
#include "tests/platform/render/RenderFixture.h"

#include <array>
#include <memory>
#include <vector>

namespace plat::render::test {
namespace {

class ImageTypesTest : public RenderFixture {
protected:
    // One image with its lower-left corner at design (-500, -300), the sprite and type set.
    Ref<ui::Image> ShowImage(float width, float height, const std::shared_ptr<Sprite>& sprite,
                             ui::Image::Type type) {
        // Design points count from the canvas centre, 567 units from its left side and 375 from
        // its bottom. A child at (67, 75) from the lower-left corner therefore starts at (67 -
        // 567, 75 - 375) = (-500, -300). At uses the same pair of numbers, so the two have to
        // change together.
        const Ref<Node> fixture = Show("[" + ImageNode("Image", 67, 75, width, height, "#FFFFFF") + "]");
        auto image = fixture->Find("Image")->GetComponent<ui::Image>();
        image->SetSprite(sprite);
        image->SetType(type);
        return image;
    }

    // The pixel at (x, y) design units from the image's lower-left corner.
    Color At(float x, float y) { return PixelAtDesign(screen, -500.0F + x, -300.0F + y); }
};

// 12 x 12 pixels with a 4-pixel border: red corners, green edges, a blue middle.
std::shared_ptr<Sprite> FrameSprite() {
    // Columns and rows 0 to 3 and 8 to 11 are border, 4 to 7 the middle. The pattern is the same
    // upside down, so the texture's top-left origin makes no difference to the samples.
    const auto texture = PaintedTexture(12, 12, [](int x, int y) {
        const bool edgeColumn = x < 4 || x >= 8;
        const bool edgeRow = y < 4 || y >= 8;
        return edgeColumn && edgeRow ? kRed : (edgeColumn || edgeRow ? kGreen : kBlue);
    });
    return std::make_shared<Sprite>("Frame", texture, PixelRect{0, 0, 12, 12}, SpriteBorder{4, 4, 4, 4});
}

TEST_F(ImageTypesTest, SlicedImagesKeepTheSpriteBorderAtEverySize) {
    const auto sprite = FrameSprite();
    for (const auto& [width, height] :
         {std::pair{24.0F, 24.0F}, std::pair{90.0F, 40.0F}, std::pair{300.0F, 120.0F}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        const auto image = ShowImage(width, height, sprite, ui::Image::Type::Sliced);
        screen.Draw();
        // One unit is one pixel here, so a coordinate ending in .5 is the middle of a pixel. 3.5
        // lies in the fourth and last unit of a 4-unit border and still has to show the border's
        // colour.
        for (const auto& [x, y] : {std::pair{1.5F, 1.5F}, std::pair{width - 1.5F, height - 1.5F},
                                   std::pair{3.5F, height - 3.5F}}) {
            EXPECT_TRUE(SameColour(At(x, y), kRed)) << "corner at " << x << ", " << y;
        }
        for (const auto& [x, y] : {std::pair{width / 2.0F, 1.5F}, std::pair{1.5F, height / 2.0F},
                                   std::pair{width - 3.5F, height / 2.0F}}) {
            EXPECT_TRUE(SameColour(At(x, y), kGreen)) << "edge at " << x << ", " << y;
        }
        EXPECT_TRUE(SameColour(At(width / 2.0F, height / 2.0F), kBlue));
        // Half a unit outside is the first pixel beyond the rectangle, so a mesh one pixel too
        // wide fails here.
        EXPECT_TRUE(SameColour(At(-0.5F, height / 2.0F), kBackground));
        EXPECT_TRUE(SameColour(At(width + 0.5F, height / 2.0F), kBackground));

        // The same image is drawn a second time, so the setting has to take effect on an image
        // that has already been on screen. Only the blue part may go; the border stays.
        image->SetFillCenter(false);
        screen.Draw();
        EXPECT_TRUE(SameColour(At(width / 2.0F, height / 2.0F), kBackground))
            << "no middle without fillCenter";
        EXPECT_TRUE(SameColour(At(1.5F, 1.5F), kRed));
        // The parent is the full-screen root that Show made for this one image. Left in place, the
        // old image would share its corner with the next one and could colour pixels that belong
        // to the new case. The frame that follows has zero length, so game time stands still.
        World::Instance().Destroy(image->node()->parent());
        driver_.RunFrames(1, 0.0);
    }
}

TEST_F(ImageTypesTest, SlicedBordersShrinkInProportionWhenTheRectangleIsSmaller) {
    // The borders need 4 + 4 = 8 units but the width is 6, so each is scaled by 6 / 8 to 3 units.
    // The height of 16 has room for both borders and 8 units between them, which puts y = 8 in the
    // middle row, where the side columns are green.
    ShowImage(6.0F, 16.0F, FrameSprite(), ui::Image::Type::Sliced);
    screen.Draw();
    // Across, the two 4-pixel borders share 6 units: 3 each, and no middle column.
    EXPECT_TRUE(SameColour(At(2.5F, 1.5F), kRed));
    EXPECT_TRUE(SameColour(At(3.5F, 1.5F), kRed));
    EXPECT_TRUE(SameColour(At(2.5F, 8.0F), kGreen));
    EXPECT_TRUE(SameColour(At(3.5F, 8.0F), kGreen));
}

TEST_F(ImageTypesTest, TiledImagesRepeatTheSpriteAndCutTheLastTile) {
    // 10 x 10: red left half, blue right half; 35 units across are three tiles and half of a fourth.
    const auto texture = PaintedTexture(10, 10, [](int x, int) { return x < 5 ? kRed : kBlue; });
    // The sprite has no border, so the whole of it is the tile, and the height of 10 takes exactly
    // one row. The fourth tile starts at 30 and is cut at 35, which leaves its red half and none
    // of its blue one.
    ShowImage(35.0F, 10.0F, std::make_shared<Sprite>("Halves", texture, PixelRect{0, 0, 10, 10}),
              ui::Image::Type::Tiled);
    screen.Draw();
    for (const float x : {2.5F, 12.5F, 22.5F, 32.5F}) {
        EXPECT_TRUE(SameColour(At(x, 5.0F), kRed)) << "at " << x;
    }
    for (const float x : {7.5F, 17.5F, 27.5F}) {
        EXPECT_TRUE(SameColour(At(x, 5.0F), kBlue)) << "at " << x;
    }
    EXPECT_TRUE(SameColour(At(35.5F, 5.0F), kBackground));
}

TEST_F(ImageTypesTest, TiledBordersStayAndTheMiddleRepeats) {
    // Without the borders the middle is 36 x 12 units, and the sprite's own middle is 4 x 4, so it
    // repeats 9 times across and 3 times up. The second corner sample, (42.5, 18.5), lies in the
    // upper-right border square, which starts at (40, 16).
    ShowImage(44.0F, 20.0F, FrameSprite(), ui::Image::Type::Tiled);
    screen.Draw();
    EXPECT_TRUE(SameColour(At(1.5F, 1.5F), kRed));
    EXPECT_TRUE(SameColour(At(42.5F, 18.5F), kRed));
    EXPECT_TRUE(SameColour(At(20.0F, 1.5F), kGreen));
    EXPECT_TRUE(SameColour(At(20.0F, 10.0F), kBlue));
}

TEST_F(ImageTypesTest, TilesGrowRatherThanPassTheCap) {
    // At its natural size a 1 x 1 tile would be needed 5000 x 5000 = 25 million times, so the cap
    // has to come into play.
    const auto texture = PaintedTexture(1, 1, [](int, int) { return kRed; });
    const auto image =
        ShowImage(5000.0F, 5000.0F, std::make_shared<Sprite>("Dot", texture, PixelRect{0, 0, 1, 1}),
                  ui::Image::Type::Tiled);
    const ui::UIMesh& mesh = image->mesh();
    // A tile is a quad of two triangles, hence twice the cap.
    EXPECT_LE(mesh.triangleCount(), 2U * ui::ImageMesh::kMaxTiles);
    // The pivot is the lower-left corner, so the rectangle extends right and up from 0 and both
    // maxima can start there. Reaching xMax and yMax shows that the cap is met with larger tiles
    // and not by leaving some out.
    float right = 0.0F;
    float top = 0.0F;
    for (const auto& vertex : mesh.vertices()) {
        right = std::max(right, vertex.position.x);
        top = std::max(top, vertex.position.y);
    }
    const ui::Rect rect = image->GetPixelAdjustedRect();
    EXPECT_FLOAT_EQ(right, rect.xMax()) << "the tiles still cover the rectangle";
    EXPECT_FLOAT_EQ(top, rect.yMax());
}

TEST_F(ImageTypesTest, FilledImagesCoverTheirShare) {
    using Method = ui::Image::FillMethod;
    struct Case {
        Method method;
        // What the number means depends on the method: for Horizontal 0 is the left side and 1 the
        // right, for Vertical 1 is the top, and for Radial360 0 is the bottom and 2 the top.
        int origin;
        bool clockwise;
        float amount;
        std::vector<Vector2> covered; // fractions of the 200 x 200 rectangle
        std::vector<Vector2> uncovered;
    };
    // The middles of the four quadrants, 50 or 150 units along each side, well away from the edges
    // of a quarter or half fill.
    const Vector2 lowerLeft{0.25F, 0.25F};
    const Vector2 lowerRight{0.75F, 0.25F};
    const Vector2 upperLeft{0.25F, 0.75F};
    const Vector2 upperRight{0.75F, 0.75F};
    const std::vector<Case> cases{
        {Method::Horizontal, 0, true, 0.0F, {}, {{0.02F, 0.5F}, {0.5F, 0.5F}, {0.98F, 0.5F}}},
        {Method::Horizontal, 0, true, 0.25F, {{0.02F, 0.5F}, {0.23F, 0.5F}}, {{0.27F, 0.5F}, {0.75F, 0.5F}}},
        {Method::Horizontal, 0, true, 0.5F, {{0.48F, 0.1F}}, {{0.52F, 0.9F}}},
        {Method::Horizontal, 1, true, 0.25F, {{0.98F, 0.5F}, {0.77F, 0.5F}}, {{0.73F, 0.5F}}},
        {Method::Horizontal, 0, true, 1.0F, {{0.02F, 0.02F}, {0.98F, 0.98F}}, {}},
        {Method::Vertical, 1, true, 0.25F, {{0.5F, 0.9F}}, {{0.5F, 0.6F}}},
        {Method::Radial360, 0, true, 0.0F, {}, {lowerLeft, lowerRight, upperLeft, upperRight}},
        // From the bottom, clockwise: a quarter is the lower-left quadrant, a half the left half.
        {Method::Radial360,
         0,
         true,
         0.25F,
         {lowerLeft, {0.05F, 0.45F}, {0.45F, 0.05F}},
         {lowerRight, upperLeft, upperRight}},
        {Method::Radial360, 0, true, 0.5F, {lowerLeft, upperLeft}, {lowerRight, upperRight}},
        {Method::Radial360, 0, false, 0.5F, {lowerRight, upperRight}, {lowerLeft, upperLeft}},
        {Method::Radial360, 2, true, 0.25F, {upperRight}, {lowerLeft, lowerRight, upperLeft}},
        {Method::Radial360,
         0,
         true,
         1.0F,
         {lowerLeft, lowerRight, upperLeft, upperRight, {0.02F, 0.02F}},
         {}},
        // About the lower-left corner, clockwise from the left edge: half is the part above the diagonal.
        {Method::Radial90, 0, true, 0.5F, {{0.2F, 0.8F}}, {{0.8F, 0.2F}}},
        // About the bottom edge's middle, clockwise from the left: half is the left half.
        {Method::Radial180, 0, true, 0.5F, {{0.2F, 0.3F}, {0.45F, 0.9F}}, {{0.8F, 0.3F}, {0.55F, 0.9F}}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(testCase.method)) + " origin " +
                     std::to_string(testCase.origin) + (testCase.clockwise ? " cw " : " ccw ") +
                     std::to_string(testCase.amount));
        // With no sprite the covered part is plain tint, so a sample is either red or background
        // and no texture can blur the answer.
        const auto image = ShowImage(200.0F, 200.0F, {}, ui::Image::Type::Filled);
        image->SetColor(kRed);
        image->SetFillMethod(testCase.method);
        image->SetFillOrigin(testCase.origin);
        image->SetFillClockwise(testCase.clockwise);
        image->SetFillAmount(testCase.amount);
        screen.Draw();
        // Fractions become units by the side of 200: a horizontal fill of 0.25 ends at 50, and its
        // samples at 0.23 and 0.27 are 46 and 54, four units to either side of that edge.
        for (const Vector2 point : testCase.covered) {
            EXPECT_TRUE(SameColour(At(point.x * 200.0F, point.y * 200.0F), kRed))
                << point.x << ", " << point.y;
        }
        for (const Vector2 point : testCase.uncovered) {
            EXPECT_TRUE(SameColour(At(point.x * 200.0F, point.y * 200.0F), kBackground))
                << point.x << ", " << point.y;
        }
        // Every case uses the same square, so a full fill left behind would turn the next case's
        // uncovered points red.
        World::Instance().Destroy(image->node()->parent());
        driver_.RunFrames(1, 0.0);
    }
}

TEST_F(ImageTypesTest, PreserveAspectFitsTheSpriteShapeByThePivot) {
    const auto texture = PaintedTexture(20, 10, [](int, int) { return kGreen; });
    const auto image =
        ShowImage(100.0F, 100.0F, std::make_shared<Sprite>("Wide", texture, PixelRect{0, 0, 20, 10}),
                  ui::Image::Type::Simple);
    // The sprite is twice as wide as high, so the width of 100 sets the scale and the height
    // becomes 50. The samples at 48 and 52 stand just inside and just outside its top edge.
    image->SetPreserveAspect(true);
    screen.Draw();
    // The pivot is the lower-left corner: the 100 x 50 picture sits at the bottom.
    EXPECT_TRUE(SameColour(At(50.0F, 2.0F), kGreen));
    EXPECT_TRUE(SameColour(At(50.0F, 48.0F), kGreen));
    EXPECT_TRUE(SameColour(At(50.0F, 52.0F), kBackground));
}

TEST_F(ImageTypesTest, TheSpriteSheetMaterialShowsTheFrameOfTheGameTime) {
    // A 2 x 2 grid of frames: red, green on top; blue, yellow below.
    const auto texture = PaintedTexture(
        4, 4, [](int x, int y) { return y < 2 ? (x < 2 ? kRed : kGreen) : (x < 2 ? kBlue : kYellow); });
    const auto image =
        ShowImage(40.0F, 40.0F, std::make_shared<Sprite>("Sheet", texture, PixelRect{0, 0, 4, 4}),
                  ui::Image::Type::Simple);
    const auto material = std::make_shared<ui::Material>("SpriteSheetAnimation");
    // A speed of 2 is two frames a second, so each 0.5 s step below moves on by one frame. With a
    // count of 3 the yellow fourth cell is never reached: at 1.5 s the frame is floor(3) mod 3 =
    // 0, red again.
    material->SetFloat("_Speed", 2.0F);
    material->SetFloat("_HriCount", 2.0F);
    material->SetFloat("_VerCount", 2.0F);
    material->SetFloat("_AllCount", 3.0F);
    image->SetMaterial(material);
    // Frame floor(time * 2) mod 3, each half second.
    for (const Color expected : {kRed, kGreen, kBlue, kRed, kGreen}) {
        screen.Draw();
        EXPECT_TRUE(SameColour(At(20.0F, 20.0F), expected)) << "at " << Time::time() << " s";
        // Near the upper-left corner the undivided sheet would stay red, so a match at both points
        // shows that one frame fills the whole image.
        EXPECT_TRUE(SameColour(At(2.0F, 38.0F), expected));
        driver_.RunFrames(1, 0.5);
    }
    // A material name that is known must not raise the warning that the next test expects.
    EXPECT_EQ(console_.Count(LogType::Warning), 0U);
}

TEST_F(ImageTypesTest, AnUnknownMaterialDrawsThePlainImageAndWarnsOncePerName) {
    const auto texture = PaintedTexture(16, 1, [](int x, int) { return x < 8 ? kRed : kGreen; });
    const auto sprite = std::make_shared<Sprite>("Halves", texture, PixelRect{0, 0, 16, 1});
    const Ref<Node> fixture = Show("[" + ImageNode("A", 67, 75, 40, 40, "#FFFFFF") + ", " +
                                   ImageNode("B", 167, 75, 40, 40, "#FFFFFF") + ", " +
                                   ImageNode("C", 267, 75, 40, 40, "#FFFFFF") + "]");
    const auto glow = std::make_shared<ui::Material>("Glow");
    // A and B share one material and C has another: three images, two names.
    const std::array materials{glow, glow, std::make_shared<ui::Material>("Shine")};
    const std::array names{"A", "B", "C"};
    for (std::size_t index = 0; index < names.size(); ++index) {
        const auto image = fixture->Find(names.at(index))->GetComponent<ui::Image>();
        image->SetSprite(sprite);
        image->SetMaterial(materials.at(index));
    }
    // Drawn twice because the warning must not come back with each frame. Three images in two
    // frames give six chances to warn, and two warnings are expected.
    screen.Draw();
    screen.Draw();
    // The samples fall on image A, which stands where ShowImage would put its own. Its two halves
    // show that the sprite is still drawn under a material nobody knows.
    EXPECT_TRUE(SameColour(At(5.0F, 20.0F), kRed));
    EXPECT_TRUE(SameColour(At(35.0F, 20.0F), kGreen));
    EXPECT_EQ(console_.Count(LogType::Warning), 2U);
    EXPECT_TRUE(console_.Contains(LogType::Warning, "\"Glow\""));
    EXPECT_TRUE(console_.Contains(LogType::Warning, "\"Shine\""));
}

} // namespace
} // namespace plat::render::test
