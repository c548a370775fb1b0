/*
 * Checks a grid cell object that is bound to a scene node and passes its own position, index,
 * width and look on to the node's image and label. The fixture builds a cell with both parts and
 * fills in the object's fields; a test then calls Init, which looks up the parts and remembers the
 * material and font size, before using the other methods. The last test covers cells without those
 * parts and an object bound to nothing.
 */
#include "toolkit/ColorGridNode.h"

#include "platform/core/Color.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Material.h"
#include "platform/ui/Text.h"

#include <memory>

#include <gtest/gtest.h>

namespace bingo {
namespace {

using plat::Node;
using plat::Ref;

class ColorGridNodeTest : public ::testing::Test {
protected:
    // The fields are set here because Init applies the position and the index as it binds. boxLine
    // already exists at this point, as member initializers run before the constructor's body.
    ColorGridNodeTest() {
        world.Reset();
        cell = world.CreateNode("Cell");
        image = cell->AddComponent<plat::ui::Image>();
        image->SetMaterial(boxLine);
        label = world.CreateNode("Label", cell)->AddComponent<plat::ui::Text>();
        label->SetFontSize(20);
        node.pos = {10.0F, -20.0F, 0.0F};
        node.width = 90.0F;
        node.dataIndex = 37;
    }
    ~ColorGridNodeTest() override { world.Reset(); }

    plat::World& world = plat::World::Instance();
    Ref<plat::ui::Material> boxLine{std::make_shared<plat::ui::Material>("BoxLine")};
    Ref<Node> cell;
    Ref<plat::ui::Image> image;
    Ref<plat::ui::Text> label;
    ColorGridNode node;
};

TEST_F(ColorGridNodeTest, InitBindsTheCellAndRemembersItsLook) {
    node.Init(cell);
    EXPECT_EQ(node.obj, cell);
    EXPECT_EQ(node.image, image);
    EXPECT_EQ(node.text, label);
    EXPECT_EQ(cell->localPosition(), node.pos);
    EXPECT_EQ(label->text(), "37");
    EXPECT_EQ(node.textStartSize(), 20);
    EXPECT_EQ(node.boxMaterial(), boxLine);

    // New field values reach the scene through the two update calls, one for the position and one
    // for the label.
    node.pos = {0.0F, 5.0F, 0.0F};
    node.dataIndex = 8;
    node.UpdateTouchObjPos();
    node.UpdateText();
    EXPECT_EQ(cell->localPosition(), node.pos);
    EXPECT_EQ(label->text(), "8");
}

TEST_F(ColorGridNodeTest, ScaleTextIsHalfTheWidthToTheNearestInteger) {
    node.Init(cell);
    struct Case {
        float width;
        int fontSize;
    };
    // Half of 42.6 is 21.3, giving 21, and half of 43.4 is 21.7, giving 22, where truncation would
    // give 21. The argument 3 has no effect on the size: a width of 90 gives 45.
    for (const Case scale : {Case{90.0F, 45}, Case{42.6F, 21}, Case{43.4F, 22}}) {
        node.width = scale.width;
        node.ScaleText(3.0F);
        EXPECT_EQ(label->fontSize(), scale.fontSize) << "width " << scale.width;
    }
}

TEST_F(ColorGridNodeTest, ShowHiddenBoxPutsBackOrRemovesTheMaterial) {
    node.Init(cell);
    // Hiding takes the material off the image, so showing can only restore it from what Init
    // remembered.
    node.ShowHiddenBox(false);
    EXPECT_FALSE(image->material());
    node.ShowHiddenBox(true);
    EXPECT_EQ(image->material(), boxLine);

    node.ShowHiddenText(false);
    EXPECT_FALSE(label->node()->activeSelf());
    node.ShowHiddenText(true);
    EXPECT_TRUE(label->node()->activeSelf());
    node.SetColor(plat::Color::black());
    EXPECT_EQ(image->color(), plat::Color::black());
    node.SetText("B");
    EXPECT_EQ(label->text(), "B");
}

TEST_F(ColorGridNodeTest, MissingPartsAreLeftAlone) {
    const Ref<Node> bare = world.CreateNode("Bare");
    // A node without image or label still gets its position; the calls that need those parts do
    // nothing.
    node.Init(bare);
    EXPECT_FALSE(node.text);
    EXPECT_FALSE(node.image);
    EXPECT_EQ(bare->localPosition(), node.pos);
    EXPECT_NO_THROW({
        node.ScaleText(1.0F);
        node.SetText("x");
        node.SetColor(plat::Color::black());
        node.ShowHiddenText(false);
        node.ShowHiddenBox(true);
    });

    ColorGridNode unbound;
    EXPECT_NO_THROW({
        unbound.Init({});
        unbound.UpdateTouchObjPos();
        unbound.UpdateText();
    });
}

} // namespace
} // namespace bingo
