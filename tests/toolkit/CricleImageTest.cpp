/*
 * Checks the triangle fan that CricleImage builds for its rectangle: vertex positions, winding,
 * colours and texture coordinates, and what happens when the rectangle has no area. Vertex 0 is
 * the centre, and the rim vertices follow from angle 0 towards 90 degrees. The fixture creates a
 * sized node with the image on it; a test then changes settings such as colour, sprite or size and
 * reads the result through mesh(). The last test builds the image from a JSON template instead of
 * the fixture's helper.
 */
#include "toolkit/CricleImage.h"

#include "platform/core/Color.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/io/PixelRect.h"
#include "platform/io/Sprite.h"
#include "platform/io/Texture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Template.h"
#include "platform/ui/UIMesh.h"
#include "tests/support/HeadlessGame.h"
#include "toolkit/ToolkitComponents.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo {
namespace {

using plat::Ref;
using plat::Vector2;
using plat::ui::UIMesh;

// Rim points come from float sines and cosines, so a coordinate that should be 0 may be off by a
// tiny amount.
constexpr float kTolerance = 1e-4F;

class CricleImageTest : public test::HeadlessGame {
protected:
    Ref<CricleImage> MakeImage(Vector2 size, int segements = CricleImage::kDefaultSegements) {
        const Ref<plat::Node> node = plat::World::Instance().CreateNode("Disc");
        node->AddComponent<plat::ui::RectTransform>()->SetSizeDelta(size);
        const auto image = node->AddComponent<CricleImage>();
        // Set after the component is added but before a caller asks for mesh(), so the first mesh
        // a test reads already has this slice count.
        image->segements = segements;
        return image;
    }

    // A sprite of the rectangle of a 64 x 32 texture.
    static Ref<plat::Sprite> MakeSprite(plat::PixelRect rect) {
        constexpr int kWidth = 64;
        constexpr int kHeight = 32;
        // Four bytes per pixel, all 0xFF, give an opaque white texture; these tests look at
        // coordinates and not at the picture.
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth * kHeight) * 4, 0xFF);
        auto texture = std::make_shared<plat::Texture>("Face", kWidth, kHeight, std::move(pixels));
        return Ref<plat::Sprite>(std::make_shared<plat::Sprite>("Face", std::move(texture), rect));
    }

    // The z coordinate is compared exactly, because the mesh has to stay flat, while x and y get
    // the tolerance.
    static void ExpectPoint(plat::Vector3 actual, Vector2 expected) {
        EXPECT_NEAR(actual.x, expected.x, kTolerance);
        EXPECT_NEAR(actual.y, expected.y, kTolerance);
        EXPECT_EQ(actual.z, 0.0F);
    }
};

TEST_F(CricleImageTest, FourSlicesOfAWideRectangleMakeTheDiamondAroundThePivot) {
    const UIMesh& mesh = MakeImage({100.0F, 60.0F}, 4)->mesh();

    ASSERT_EQ(mesh.vertexCount(), 5U);
    // The rim lies at half the size, 50 across and 30 up. Four slices step by 90 degrees, so the
    // points run right, top, left, bottom.
    const std::vector<Vector2> expected{
        {0.0F, 0.0F}, {50.0F, 0.0F}, {0.0F, 30.0F}, {-50.0F, 0.0F}, {0.0F, -30.0F}};
    for (std::size_t index = 0; index < expected.size(); ++index) {
        SCOPED_TRACE(index);
        ExpectPoint(mesh.vertices()[index].position, expected[index]);
    }
    // Each slice is listed as rim vertex, centre, next rim vertex. The order matters as well as
    // the set, and the last slice returns to vertex 1 instead of repeating the first rim point.
    const std::vector<UIMesh::Triangle> triangles{{1, 0, 2}, {2, 0, 3}, {3, 0, 4}, {4, 0, 1}};
    EXPECT_EQ(std::vector<UIMesh::Triangle>(mesh.triangles().begin(), mesh.triangles().end()), triangles);
}

TEST_F(CricleImageTest, DefaultFanHasThirtySlicesOnTheEllipseInTheImageColour) {
    const auto image = MakeImage({80.0F, 40.0F});
    const plat::Color tint{0.2F, 0.4F, 0.6F, 0.8F};
    image->SetColor(tint);
    const UIMesh& mesh = image->mesh();

    ASSERT_EQ(mesh.vertexCount(), 31U);
    ASSERT_EQ(mesh.triangleCount(), 30U);
    for (std::size_t index = 1; index < mesh.vertexCount(); ++index) {
        SCOPED_TRACE(index);
        // Rim vertices start at index 1, hence the index - 1. With 30 slices each step is 12
        // degrees, so index 16 lies at 180 degrees, at (-40, 0).
        const float angle = 2.0F * std::numbers::pi_v<float> * static_cast<float>(index - 1) / 30.0F;
        ExpectPoint(mesh.vertices()[index].position, {40.0F * std::cos(angle), 20.0F * std::sin(angle)});
    }
    for (const UIMesh::Vertex& vertex : mesh.vertices()) {
        EXPECT_EQ(vertex.color, tint);
    }
    EXPECT_EQ(mesh.triangles()[28], (UIMesh::Triangle{29, 0, 30}));
    EXPECT_EQ(mesh.triangles()[29], (UIMesh::Triangle{30, 0, 1})) << "the last slice closes the fan";
}

// The centre together with one point on each axis is enough to pin down the offset and the scale
// of the mapping in both directions.
struct UvCase {
    const char* name;
    plat::PixelRect spriteRect;
    // When false, no sprite is set and spriteRect is ignored.
    bool withSprite;
    Vector2 centre;
    // Rim vertices at 0 and 90 degrees.
    Vector2 right;
    Vector2 top;
};

class CricleImageUvTest : public CricleImageTest, public ::testing::WithParamInterface<UvCase> {};

TEST_P(CricleImageUvTest, MapsTheRectangleOntoTheSpritesTextureCoordinates) {
    const UvCase& uvCase = GetParam();
    // Four slices put vertex 1 at 0 degrees and vertex 2 at 90 degrees, the two rim points that
    // UvCase describes.
    const auto image = MakeImage({100.0F, 50.0F}, 4);
    if (uvCase.withSprite) {
        image->SetSprite(MakeSprite(uvCase.spriteRect));
    }
    const UIMesh& mesh = image->mesh();

    ASSERT_EQ(mesh.vertexCount(), 5U);
    EXPECT_NEAR(mesh.vertices()[0].uv.x, uvCase.centre.x, kTolerance);
    EXPECT_NEAR(mesh.vertices()[0].uv.y, uvCase.centre.y, kTolerance);
    EXPECT_NEAR(mesh.vertices()[1].uv.x, uvCase.right.x, kTolerance);
    EXPECT_NEAR(mesh.vertices()[1].uv.y, uvCase.right.y, kTolerance);
    EXPECT_NEAR(mesh.vertices()[2].uv.x, uvCase.top.x, kTolerance);
    EXPECT_NEAR(mesh.vertices()[2].uv.y, uvCase.top.y, kTolerance);
}

// The left half covers u from 0 to 0.5 and v from 0 to 1, so its centre is (0.25, 0.5) and its
// right edge has u 0.5. The top of the disc has v 1, so v grows upwards although sprite rectangles
// are measured from the top. Without a sprite all coordinates stay at zero.
INSTANTIATE_TEST_SUITE_P(
    Sprites, CricleImageUvTest,
    ::testing::Values(UvCase{"WholeTexture", {0, 0, 64, 32}, true, {0.5F, 0.5F}, {1.0F, 0.5F}, {0.5F, 1.0F}},
                      // The left half of the texture, in pixels from its top-left corner.
                      UvCase{"LeftHalf", {0, 0, 32, 32}, true, {0.25F, 0.5F}, {0.5F, 0.5F}, {0.25F, 1.0F}},
                      UvCase{"NoSprite", {}, false, {0.0F, 0.0F}, {0.0F, 0.0F}, {0.0F, 0.0F}}),
    [](const ::testing::TestParamInfo<UvCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(CricleImageTest, RectangleWithoutAreaDrawsNothingAndSaysSoOnce) {
    // One size lacks width and the other height, as either alone leaves no area.
    for (const Vector2 size : {Vector2{0.0F, 40.0F}, Vector2{40.0F, 0.0F}}) {
        SCOPED_TRACE(size.x);
        // Drops the messages of the previous size, so the count below belongs to this image alone.
        console_.Clear();
        const auto image = MakeImage(size);
        EXPECT_EQ(image->mesh().vertexCount(), 0U);
        EXPECT_EQ(image->mesh().triangleCount(), 0U);
        // Marks the mesh for another build; the error count after it must still be 1, which shows
        // that a repeated failure isn't logged again.
        image->SetVerticesDirty();
        EXPECT_EQ(image->mesh().triangleCount(), 0U);
        EXPECT_EQ(console_.Count(plat::LogType::Error), 1U);

        // Only the size changes here, with no call to SetVerticesDirty, so the resize itself has
        // to bring about the new mesh.
        image->node()->GetComponent<plat::ui::RectTransform>()->SetSizeDelta({40.0F, 40.0F});
        EXPECT_EQ(image->mesh().triangleCount(), 30U) << "drawn again once it has an area";
    }
}

TEST_F(CricleImageTest, TemplateSetsTheSliceCountBesideTheImageSettings) {
    // Makes the component types known before the template below refers to CricleImage by name.
    RegisterToolkitComponents();
    const auto copy = plat::ui::Template::FromJson(R"({"rect": {"sizeDelta": [40, 40]}, "components": [
        {"type": "CricleImage", "properties": {"segements": 6, "color": "#FF000080"}}]})",
                                                   "Avatar")
                          ->Instantiate();
    const auto image = copy->GetComponent<CricleImage>();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->mesh().triangleCount(), 6U);
    // The last two hex digits of the colour are alpha: 80 is 128, giving 128 / 255.
    EXPECT_EQ(image->color(), (plat::Color{1.0F, 0.0F, 0.0F, 128.0F / 255.0F}));
}

} // namespace
} // namespace bingo
