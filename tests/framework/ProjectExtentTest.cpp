/*
 * Checks that a binder object is created once for a node and then found again through the data
 * attached to that node. A counter in the creating function tells a cached result from a new one,
 * and a missing node must not reach that function at all.
 */
#include "framework/ProjectExtent.h"

#include "platform/core/World.h"
#include "tests/support/FrameworkFixture.h"
#include "toolkit/AttachDataExtention.h"

#include <memory>

namespace bingo::test {
namespace {

struct FixtureRow_IC {
    explicit FixtureRow_IC(plat::Ref<plat::Node> root) : self(std::move(root)) {}
    plat::Ref<plat::Node> self;
};

using ProjectExtentTest = FrameworkFixture;

TEST_F(ProjectExtentTest, CreatesTheBinderOnceAndCachesItOnTheItem) {
    const auto row = plat::World::Instance().CreateNode("Row");
    int creations = 0;
    const ProjectExtent::Creater<FixtureRow_IC> creater = [&creations](const plat::Ref<plat::Node>& item) {
        ++creations;
        return std::make_shared<FixtureRow_IC>(item);
    };

    // Without a creating function the lookup only reads, so it gives none before the first
    // creation and the shared binder afterwards.
    EXPECT_FALSE(ProjectExtent::GetItemCtrl<FixtureRow_IC>(row));
    const auto binder = ProjectExtent::GetItemCtrl(row, creater);
    ASSERT_TRUE(binder);
    EXPECT_EQ(binder->self, row);

    EXPECT_EQ(ProjectExtent::GetItemCtrl(row, creater), binder);
    EXPECT_EQ(ProjectExtent::GetItemCtrl<FixtureRow_IC>(row), binder);
    // The binder is stored as a shared_ptr under the key "ic", and it is read here with that exact
    // type.
    EXPECT_EQ(AttachDataExtention::GetData<std::shared_ptr<FixtureRow_IC>>(row, "ic"), binder);
    EXPECT_EQ(creations, 1);
}

TEST_F(ProjectExtentTest, NoneItemGivesNone) {
    int creations = 0;
    const ProjectExtent::Creater<FixtureRow_IC> creater = [&creations](const plat::Ref<plat::Node>& item) {
        ++creations;
        return std::make_shared<FixtureRow_IC>(item);
    };

    EXPECT_FALSE(ProjectExtent::GetItemCtrl(plat::Ref<plat::Node>(), creater));
    EXPECT_EQ(creations, 0);
}

} // namespace
} // namespace bingo::test
