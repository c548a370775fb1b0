/*
 * Checks the helpers that tie data to scene nodes: values stored by name on a node, a screen's
 * open flag and close callback, helpers that walk or destroy children, and typed tables keyed by
 * node. Each test creates its nodes in the one shared world, writes through a helper and reads
 * back. A read that fails returns a default value instead of throwing, so several tests also look
 * at the console capture to tell a quiet default from a logged exception. The fixture resets the
 * world after each test, so nodes do not carry over.
 */
#include "framework/AppConfigs.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/World.h"
#include "platform/testing/ConsoleCapture.h"
#include "toolkit/AttachDataExtention.h"
#include "toolkit/DTTAttach.h"
#include "toolkit/SceneExtention.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using plat::Node;
using plat::Ref;

class AttachedDataTest : public ::testing::Test {
protected:
    // The reset runs in the destructor's body, before members are destroyed, so console_ is still
    // alive for anything the reset logs.
    ~AttachedDataTest() override { plat::World::Instance().Reset(); }

    static Ref<Node> MakeNode(const char* name = "node") { return plat::World::Instance().CreateNode(name); }

    plat::ConsoleCapture console_;
};

TEST_F(AttachedDataTest, NamedValuesReadBackByKindWithDefaults) {
    const auto node = MakeNode();
    AttachDataExtention::AddData(node, "wti", 3);
    AttachDataExtention::AddData(node, "gid", std::string("g-17"));
    EXPECT_EQ(AttachDataExtention::GetData<int>(node, "wti"), 3);
    EXPECT_EQ(AttachDataExtention::GetData<std::string>(node, "gid"), "g-17");
    // A name that was never stored gives the type's default, and the next check shows that this is
    // not logged as an exception.
    EXPECT_EQ(AttachDataExtention::GetData<int>(node, "missing"), 0);
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0u);

    // Adding under a name already in use replaces the value, 3 by 4, and one removal then leaves
    // the name absent.
    AttachDataExtention::AddData(node, "wti", 4);
    EXPECT_EQ(AttachDataExtention::GetData<int>(node, "wti"), 4);
    AttachDataExtention::RemoveData(node, "wti");
    EXPECT_FALSE(AttachDataExtention::HasData(node, "wti"));
}

TEST_F(AttachedDataTest, TextIsStoredAsText) {
    const auto node = MakeNode();
    // A literal and a string_view go in, and both are read as std::string, so storing has to
    // settle on that one type.
    AttachDataExtention::AddData(node, "pn", "shot-3.png");
    AttachDataExtention::AddData(node, "gid", std::string_view("g-17"));
    EXPECT_EQ(AttachDataExtention::GetData<std::string>(node, "pn"), "shot-3.png");
    EXPECT_EQ(AttachDataExtention::GetData<std::string>(node, "gid"), "g-17");
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0u);
}

struct BaseBinder {
    int index = 0;
};
struct OtherBase {
    int other = 0;
};
// OtherBase comes first so that the BaseBinder part does not sit at the object's own address; a
// read as the base must then adjust the pointer, not just reuse it.
struct RowBinder : OtherBase, BaseBinder {};
struct UnrelatedBinder {};

TEST_F(AttachedDataTest, AnObjectReadsBackAsItsClassOrABase) {
    const auto node = MakeNode();
    const auto binder = std::make_shared<RowBinder>();
    binder->index = 4;
    AttachDataExtention::AddData(node, "ic", binder);
    EXPECT_EQ(AttachDataExtention::GetData<std::shared_ptr<RowBinder>>(node, "ic"), binder);
    const auto asBase = AttachDataExtention::GetData<std::shared_ptr<BaseBinder>>(node, "ic");
    ASSERT_NE(asBase, nullptr);
    // The compiler's own conversion gives the address to expect, and the index of 4 confirms that
    // the read lands on the right part.
    EXPECT_EQ(asBase.get(), static_cast<BaseBinder*>(binder.get()));
    EXPECT_EQ(asBase->index, 4);
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0u);

    // A class the object does not have gives null and logs an exception that quotes the key. This
    // comes after the check for zero exceptions because it adds one.
    EXPECT_EQ(AttachDataExtention::GetData<std::shared_ptr<UnrelatedBinder>>(node, "ic"), nullptr);
    EXPECT_TRUE(console_.Contains(plat::LogType::Exception, "\"ic\""));

    const auto effect = MakeNode("effect");
    AttachDataExtention::AddData(node, "errorEffect", effect);
    // Node references follow the same rule: stored as a node, readable as a node or as its base
    // class.
    EXPECT_EQ(AttachDataExtention::GetData<Ref<plat::Object>>(node, "errorEffect"), effect);
    EXPECT_EQ(AttachDataExtention::GetData<Ref<Node>>(node, "errorEffect"), effect);
}

TEST_F(AttachedDataTest, AValueOfAnotherKindIsACastFailure) {
    const auto node = MakeNode();
    // The int 1 is not turned into true. The bool read fails with false and a logged exception,
    // and the stored int is still there for a read of the right type.
    AttachDataExtention::AddData(node, "isShow", 1);
    EXPECT_FALSE(AttachDataExtention::GetData<bool>(node, "isShow"));
    EXPECT_TRUE(console_.Contains(plat::LogType::Exception, "isShow"));
    EXPECT_EQ(AttachDataExtention::GetData<int>(node, "isShow"), 1);
}

TEST_F(AttachedDataTest, StoredNullIsPresentAndReadsAsNullForObjects) {
    const auto node = MakeNode();
    // A stored null counts as present. Read as an object it is a plain null; read as an int, which
    // cannot be null, it gives 0 and raises the exception count from 0 to 1.
    AttachDataExtention::AddNull(node, "ic");
    EXPECT_TRUE(AttachDataExtention::HasData(node, "ic"));
    EXPECT_EQ(AttachDataExtention::GetData<std::shared_ptr<int>>(node, "ic"), nullptr);
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0u);
    EXPECT_EQ(AttachDataExtention::GetData<int>(node, "ic"), 0);
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 1u);
}

TEST_F(AttachedDataTest, DestroyedNodeAndEmptyKeyAreIgnored) {
    const auto node = MakeNode();
    // The reference outlives the node, so both calls below receive a destroyed node; the 5 is
    // dropped and the read gives 0.
    plat::World::Instance().DestroyImmediate(node);
    AttachDataExtention::AddData(node, "level", 5);
    EXPECT_EQ(AttachDataExtention::GetData<int>(node, "level"), 0);
    const auto live = MakeNode();
    AttachDataExtention::AddData(live, "", 5);
    EXPECT_FALSE(AttachDataExtention::HasData(live, ""));
}

TEST_F(AttachedDataTest, ScreenOpenFlagAndCloseCallback) {
    const auto screen = MakeNode("screen");
    EXPECT_FALSE(SceneExtention::GetUIIsOpen(screen));
    SceneExtention::SetUIIsOpen(screen, true);
    SceneExtention::SetUIIsOpen(screen, false);
    SceneExtention::SetUIIsOpen(screen, true);
    EXPECT_TRUE(SceneExtention::GetUIIsOpen(screen));

    int calls = 0;
    // The callback counts before it throws, so two calls show that the exception neither escapes
    // nor unregisters it. It holds calls by reference and must not run once this test has
    // returned.
    SceneExtention::SetCloseCallback(screen, [&calls, screen](const Ref<Node>& closed) {
        EXPECT_EQ(closed, screen);
        ++calls;
        throw std::runtime_error("close failed");
    });
    SceneExtention::ExecuteCloseCallback(screen);
    SceneExtention::ExecuteCloseCallback(screen);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(console_.Contains(plat::LogType::Exception, "close failed"));
    SceneExtention::RemoveCloseCallback(screen);
    SceneExtention::ExecuteCloseCallback(screen);
    EXPECT_EQ(calls, 2);
}

TEST_F(AttachedDataTest, ChildHelpersWorkFromTheLastChild) {
    const auto parent = MakeNode("list");
    for (const char* name : {"a", "b", "c"}) {
        plat::World::Instance().CreateNode(name, parent);
    }
    std::vector<int> visited;
    SceneExtention::OprationChilds(parent,
                                   [&visited](int index, const Ref<Node>&) { visited.push_back(index); });
    // Children are visited from the highest index down, so removing the visited one would not
    // shift those still to come.
    EXPECT_EQ(visited, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(SceneExtention::GetLastChild(parent)->name(), "c");

    // The listed indexes are the ones kept: {0} leaves "a" while "b" and "c" go. A frame runs
    // before the count so that a destroy put off to the frame's end has happened.
    SceneExtention::DestroyChilds(parent, std::vector<int>{0});
    plat::HeadlessDriver().RunFrames(1, 0.25);
    ASSERT_EQ(parent->childCount(), 1);
    EXPECT_EQ(parent->GetChild(0)->name(), "a");
    EXPECT_FALSE(SceneExtention::GetLastChild(MakeNode("empty")));
}

struct ItemBinder {
    int index = 0;
};

TEST_F(AttachedDataTest, NodeTablesHoldUntilDropped) {
    using Items = DTTAttach<std::shared_ptr<ItemBinder>>;
    const auto first = MakeNode("item0");
    const auto second = MakeNode("item1");
    Items::Attach(first, std::make_shared<ItemBinder>(ItemBinder{0}));
    Items::Attach(second, std::make_shared<ItemBinder>(ItemBinder{1}));
    EXPECT_EQ(Items::GetData(second)->index, 1);

    // Destroying the node does not drop its entry; the table keeps it until it is told to let go.
    plat::World::Instance().DestroyImmediate(first);
    EXPECT_TRUE(Items::HasKey(first));

    const auto scope = MakeNode("screen");
    // The same key under a scope is a separate entry. Destroy() clears the unscoped entries of
    // both nodes and leaves the 7, which only DestroyAll() removes.
    Items::Attach(first, std::make_shared<ItemBinder>(ItemBinder{7}), scope);
    Items::Destroy();
    EXPECT_EQ(Items::GetData(first), nullptr);
    EXPECT_EQ(Items::GetData(second), nullptr);
    EXPECT_EQ(Items::GetData(first, scope)->index, 7);
    Items::DestroyAll();
    EXPECT_EQ(Items::GetData(first, scope), nullptr);
}

} // namespace
} // namespace bingo::test
