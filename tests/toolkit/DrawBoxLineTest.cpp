/*
 * Checks a component that swaps the material of an Image between a stored line material and none,
 * and passes a scale rate on to the material being shown. Tests attach it to nodes by hand or
 * through a template, call its methods directly without running frames, and read the result from
 * the image and the material.
 */
#include "toolkit/DrawBoxLine.h"

#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/testing/ConsoleCapture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Material.h"
#include "platform/ui/Template.h"
#include "toolkit/ToolkitComponents.h"

#include <memory>

#include <gtest/gtest.h>

namespace bingo {
namespace {

using plat::Node;
using plat::Ref;
using plat::ui::Material;

class DrawBoxLineTest : public ::testing::Test {
protected:
    DrawBoxLineTest() { world.Reset(); }
    ~DrawBoxLineTest() override { world.Reset(); }

    // The material is held by shared ownership outside the world, so a test can keep comparing it
    // after the image has dropped it.
    static Ref<Material> MakeMaterial(const char* name) {
        return Ref<Material>(std::make_shared<Material>(name));
    }

    plat::World& world = plat::World::Instance();
    plat::ConsoleCapture console;
};

TEST_F(DrawBoxLineTest, SwitchesTheImageOnItsOwnNodeBetweenTheLineMaterialAndNone) {
    const Ref<Node> node = world.CreateNode("Box");
    const auto image = node->AddComponent<plat::ui::Image>();
    const auto box = node->AddComponent<DrawBoxLine>();
    const Ref<Material> line = MakeMaterial("BoxLine");

    // No image has been assigned, so this first call has to find the one on the node.
    box->UpdateScaleRate(2.0F);
    EXPECT_EQ(box->image, image) << "looked up on its own node";
    // With false the material is only stored; the image stays bare until ShowBoxLine.
    box->SetBoxlineMatri(line, false);
    EXPECT_EQ(box->boxlineMatri, line);
    EXPECT_FALSE(image->material());

    box->ShowBoxLine();
    EXPECT_EQ(image->material(), line);
    box->UpdateScaleRate(2.5F);
    // The rate is read from the test's own material, which shows that the image uses that same
    // object and not a copy.
    EXPECT_FLOAT_EQ(line->GetFloat(DrawBoxLine::kScaleRateProperty), 2.5F);

    box->ClearnBoxLine();
    EXPECT_FALSE(image->material());
    box->UpdateScaleRate(4.0F);
    // The rate goes to whatever the image shows, so the stored line material keeps 2.5 while it is
    // hidden.
    EXPECT_FLOAT_EQ(line->GetFloat(DrawBoxLine::kScaleRateProperty), 2.5F) << "no material on the image";

    const Ref<Material> other = MakeMaterial("Other");
    // With true the new material is shown at once, without a call to ShowBoxLine.
    box->SetBoxlineMatri(other, true);
    EXPECT_EQ(image->material(), other);
}

TEST_F(DrawBoxLineTest, WithoutAnImageEveryOperationDoesNothing) {
    const auto box = world.CreateNode("Empty")->AddComponent<DrawBoxLine>();
    const Ref<Material> line = MakeMaterial("BoxLine");
    EXPECT_NO_THROW({
        box->UpdateScaleRate(2.0F);
        box->ClearnBoxLine();
        box->SetBoxlineMatri(line, true);
        box->ShowBoxLine();
    });
    EXPECT_FALSE(box->image);
    // Without an image even the assignment is dropped: the material is not kept for later.
    EXPECT_FALSE(box->boxlineMatri);
}

TEST_F(DrawBoxLineTest, TemplateNamesTheImageAndTheMaterial) {
    RegisterToolkitComponents();
    // The root has no Image of its own, so the component can only get one through the child named
    // in its properties.
    const auto copy = plat::ui::Template::FromJson(R"({
        "components": [{"type": "DrawBoxLine", "properties": {"image": "Frame",
            "boxlineMatri": {"name": "BoxLine", "floats": {"_ScaleRate": 1.5}}}}],
        "children": [{"name": "Frame", "rect": {}, "components": [{"type": "Image"}]}]
    })",
                                                   "Box")
                          ->Instantiate();
    ASSERT_TRUE(copy);
    const auto box = copy->GetComponent<DrawBoxLine>();
    EXPECT_EQ(box->image, copy->Find("Frame")->GetComponent<plat::ui::Image>());
    ASSERT_TRUE(box->boxlineMatri);
    EXPECT_FLOAT_EQ(box->boxlineMatri->GetFloat(DrawBoxLine::kScaleRateProperty), 1.5F);

    box->ShowBoxLine();
    EXPECT_EQ(box->image->material(), box->boxlineMatri);
}

} // namespace
} // namespace bingo
