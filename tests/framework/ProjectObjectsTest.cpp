/*
 * Checks how copies of a template node are placed under a parent and how two-state buttons show
 * their state. The nodes live in the world and are built anew for each test, so one test's changes
 * to the marks do not reach another.
 */
#include "framework/ProjectCommonFunction.h"
#include "platform/core/World.h"
#include "tests/support/FrameworkFixture.h"

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

// A two-state button template: its "On", "Off" and "IsOn" marks.
class ProjectObjectsTest : public FrameworkFixture {
protected:
    ProjectObjectsTest() {
        auto& world = plat::World::Instance();
        prefab_ = world.CreateNode("SoundButton");
        for (const char* mark : {"On", "Off", "IsOn"}) {
            world.CreateNode(mark, prefab_);
        }
        parent_ = world.CreateNode("Panel");
        // The parent is moved off the origin so that world and local positions differ; at the
        // origin the two placing functions would give the same result.
        parent_->SetLocalPosition({100.0F, 50.0F, 0.0F});
    }

    plat::Ref<plat::Node> prefab_;
    plat::Ref<plat::Node> parent_;
};

TEST_F(ProjectObjectsTest, CopiesArePlacedUnderTheParent) {
    // CreateObj takes a world position: 110, 60 under a parent at 100, 50 becomes the local
    // position 10, 10. The last argument sets whether the copy is active.
    const auto placed = ProjectCommonFunction::CreateObj(prefab_, parent_, {110.0F, 60.0F, 0.0F}, false);
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->name(), "SoundButton");
    EXPECT_EQ(placed->parent(), parent_);
    EXPECT_EQ(placed->localPosition(), plat::Vector3(10.0F, 10.0F, 0.0F));
    EXPECT_FALSE(placed->activeSelf());

    // CreateLocalObj takes the position relative to the parent, so 5, 0 ends up at 105, 50 in the
    // world.
    const auto local = ProjectCommonFunction::CreateLocalObj(prefab_, parent_, {5.0F, 0.0F, 0.0F}, true);
    EXPECT_EQ(local->position(), plat::Vector3(105.0F, 50.0F, 0.0F));
    EXPECT_TRUE(local->activeSelf());
    EXPECT_EQ(ProjectCommonFunction::CreateObj(prefab_, parent_, true)->parent(), parent_);
    // An empty template gives none instead of failing.
    EXPECT_FALSE(ProjectCommonFunction::CreateObj({}, parent_, true));
}

TEST_F(ProjectObjectsTest, TwoStateButtonsShowTheirMarks) {
    // UpdateButton swaps two marks, so both are checked after each call.
    ProjectCommonFunction::UpdateButton(prefab_, false);
    EXPECT_FALSE(prefab_->Find("On")->activeSelf());
    EXPECT_TRUE(prefab_->Find("Off")->activeSelf());
    ProjectCommonFunction::UpdateButton(prefab_, true);
    EXPECT_TRUE(prefab_->Find("On")->activeSelf());
    EXPECT_FALSE(prefab_->Find("Off")->activeSelf());
    // UpdateTogleButton works on the single mark "IsOn", which is just shown or hidden.
    ProjectCommonFunction::UpdateTogleButton(prefab_, false);
    EXPECT_FALSE(prefab_->Find("IsOn")->activeSelf());
    ProjectCommonFunction::UpdateTogleButton(prefab_, true);
    EXPECT_TRUE(prefab_->Find("IsOn")->activeSelf());
}

} // namespace
} // namespace bingo::test
