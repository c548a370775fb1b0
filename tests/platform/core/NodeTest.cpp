/*
 * Builds small node trees and checks their structure, transforms and component lookups. The
 * structure tests cover child order, moving between parents, paths and the active state inherited
 * from ancestors. The transform tests compare local and world values, where a point is scaled,
 * then turned, then shifted by each node on the way up to the root. Lookups go down or up the tree
 * and skip inactive nodes unless asked to include them.
 */
#include "WorldFixture.h"

#include <cmath>
#include <stdexcept>

namespace plat::test {
namespace {

using NodeTest = WorldFixture;

// Rotations go through floating-point trigonometry, so transformed values are compared within this
// margin and not exactly.
constexpr float kTolerance = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// Two empty types that differ only in their class, which is all the lookups by type need.
class Marker : public Component {};
class OtherMarker : public Component {};

std::vector<std::string> ChildNames(const Ref<Node>& node) {
    std::vector<std::string> names;
    for (int i = 0; i < node->childCount(); ++i) {
        names.push_back(node->GetChild(i)->name());
    }
    return names;
}

TEST_F(NodeTest, ChildrenKeepTheirOrderAndSiblingIndexes) {
    const auto parent = MakeNode("p");
    const auto a = MakeNode("a", parent);
    const auto b = MakeNode("b", parent);
    const auto c = MakeNode("c", parent);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(b->GetSiblingIndex(), 1);
    EXPECT_EQ(b->parent(), parent);
    EXPECT_EQ(c->root(), parent);

    c->SetAsFirstSibling();
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"c", "a", "b"}));
    // Indexes outside the range are pulled to the nearest end, so 99 means last and -3 means
    // first. GetChild is strict and throws instead.
    c->SetSiblingIndex(99);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"a", "b", "c"})) << "clamped to the last place";
    a->SetSiblingIndex(-3);
    EXPECT_EQ(a->GetSiblingIndex(), 0);
    EXPECT_THROW(static_cast<void>(parent->GetChild(3)), std::out_of_range);
}

TEST_F(NodeTest, SetParentMovesBetweenParentsAndRoots) {
    const auto first = MakeNode("first");
    const auto second = MakeNode("second");
    const auto child = MakeNode("child", first);

    child->SetParent(second);
    EXPECT_EQ(first->childCount(), 0);
    EXPECT_EQ(child->parent(), second);
    EXPECT_TRUE(child->IsChildOf(second));
    // A node counts as a child of itself here, so callers that need a true descendant must rule
    // out equality.
    EXPECT_TRUE(child->IsChildOf(child));
    EXPECT_FALSE(child->IsChildOf(first));

    child->SetParent(nullptr);
    EXPECT_TRUE(child->parent().empty());
    // A node without a parent joins the end of the world's list of roots.
    EXPECT_EQ(world.rootNodes().back(), child);
}

TEST_F(NodeTest, SetParentRefusesCycles) {
    const auto top = MakeNode("top");
    const auto below = MakeNode("below", top);
    // Both calls would make the node its own ancestor. Each is refused with a logged error instead
    // of an exception, and the tree stays as it was.
    top->SetParent(below);
    top->SetParent(top);
    EXPECT_TRUE(top->parent().empty());
    EXPECT_EQ(below->parent(), top);
    EXPECT_EQ(console.Count(LogType::Error), 2U);
}

TEST_F(NodeTest, FindFollowsSlashPathsIncludingInactiveNodes) {
    const auto root = MakeNode("root");
    const auto a = MakeNode("a", root);
    const auto b = MakeNode("b", a);
    const auto c = MakeNode("c", b);
    b->SetActive(false);
    EXPECT_EQ(root->Find("a"), a);
    EXPECT_EQ(root->Find("a/b/c"), c);
    EXPECT_TRUE(root->Find("a/x/c").empty());
    EXPECT_TRUE(root->Find("b").empty()) << "only direct children match the first name";
    // A trailing slash asks for a child with an empty name below "b", and there is none.
    EXPECT_TRUE(root->Find("a/b/").empty());
}

TEST_F(NodeTest, ActiveInHierarchyNeedsEveryAncestorActive) {
    const auto root = MakeNode("root");
    const auto middle = MakeNode("middle", root);
    const auto leaf = MakeNode("leaf", middle);
    middle->SetActive(false);
    EXPECT_TRUE(leaf->activeSelf());
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_TRUE(root->activeInHierarchy());

    // The leaf's own flag was set all along, so only the inactive ancestor held it back and no
    // SetActive call is needed.
    leaf->SetParent(root);
    EXPECT_TRUE(leaf->activeInHierarchy()) << "moving out of an inactive parent activates";
}

TEST_F(NodeTest, WorldTransformComposesParentTransforms) {
    const auto parent = MakeNode("parent");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 0, 90});
    parent->SetLocalScale(2.0f);
    const auto child = MakeNode("child", parent);
    child->SetLocalPosition({1, 0, 0});

    // The child's (1, 0, 0) is doubled to (2, 0, 0), turned by 90 degrees to (0, 2, 0) and shifted
    // by the parent's position to (10, 2, 0).
    ExpectNear(child->position(), {10, 2, 0});
    ExpectNear(child->TransformPoint({0, 1, 0}), {8, 2, 0});
    ExpectNear(child->InverseTransformPoint({8, 2, 0}), {0, 1, 0});
    ExpectNear(child->lossyScale(), {2, 2, 2});
    ExpectNear(child->eulerAngles(), {0, 0, 90});

    // The way back undoes the steps in reverse. Subtracting the parent's position gives (0, -4,
    // 0), turning by -90 degrees gives (-4, 0, 0), and halving gives (-2, 0, 0).
    child->SetPosition({10, -4, 0});
    ExpectNear(child->localPosition(), {-2, 0, 0});
}

TEST_F(NodeTest, ATurnAboutZAloneScalesFirstThenTurns) {
    const auto node = MakeNode("node");
    node->SetLocalPosition({1, 1, 0});
    node->SetLocalEulerAngles({0, 0, 90});
    node->SetLocalScale({2, 3, 4});
    // Unequal scales make the order visible. (1, 0, 0) becomes (2, 0, 0), turns to (0, 2, 0) and
    // lands on (1, 3, 0), while turning first would apply the y scale of 3 instead.
    ExpectNear(node->TransformPoint({1, 0, 0}), {1, 3, 0});
    ExpectNear(node->TransformPoint({0, 1, 1}), {-2, 1, 4});
    node->SetLocalEulerAngles({0, 0, 0});
    ExpectNear(node->TransformPoint({1, 1, 1}), {3, 4, 4});
}

TEST_F(NodeTest, TransformPointRoundTripsThroughAnyRotation) {
    const auto parent = MakeNode("parent");
    parent->SetLocalEulerAngles({30, 45, 60});
    parent->SetLocalScale({1, 2, 3});
    const auto child = MakeNode("child", parent);
    child->SetLocalPosition({1, 2, 3});
    child->SetLocalEulerAngles({-20, 10, 5});
    const Vector3 point{0.5f, -1.5f, 2.0f};
    // With unequal scales and turns about all three axes there is no handy expected value, so the
    // test only asks that the inverse leads back to the starting point.
    ExpectNear(child->InverseTransformPoint(child->TransformPoint(point)), point);
}

TEST_F(NodeTest, SetParentKeepsWorldOrLocalPlacement) {
    const auto target = MakeNode("target");
    target->SetLocalPosition({5, 5, 0});
    target->SetLocalEulerAngles({0, 0, 30});
    target->SetLocalScale(0.5f);

    const auto kept = MakeNode("kept");
    kept->SetLocalPosition({1, 2, 0});
    kept->SetLocalEulerAngles({0, 0, 45});
    // With true the world placement is kept and the local values are recomputed. Under a parent
    // scaled by 0.5 the local scale has to become 2 for the world scale to stay 1.
    kept->SetParent(target, true);
    ExpectNear(kept->position(), {1, 2, 0});
    ExpectNear(kept->eulerAngles(), {0, 0, 45});
    ExpectNear(kept->lossyScale(), {1, 1, 1});
    ExpectNear(kept->localScale(), {2, 2, 2});

    const auto moved = MakeNode("moved");
    moved->SetLocalPosition({1, 2, 0});
    // With false the local values stay untouched, so the node moves in the world along with its
    // new parent.
    moved->SetParent(target, false);
    ExpectNear(moved->localPosition(), {1, 2, 0});
    ExpectNear(moved->localScale(), {1, 1, 1});
}

TEST_F(NodeTest, ZeroScaleParentMapsWorldPointsToTheOrigin) {
    const auto parent = MakeNode("parent");
    parent->SetLocalScale(0.0f);
    const auto child = MakeNode("child", parent);
    // A zero scale cannot be inverted, so no local position leads to this world point. The local
    // result is zero, not the infinity or NaN that a division would give.
    child->SetPosition({3, 4, 0});
    ExpectNear(child->localPosition(), {0, 0, 0});
    EXPECT_FALSE(std::isnan(child->InverseTransformPoint({1, 1, 1}).x));
}

TEST_F(NodeTest, ComponentQueriesRespectActivation) {
    const auto root = MakeNode("root");
    const auto hidden = MakeNode("hidden", root);
    const auto shown = MakeNode("shown", root);
    const auto deep = MakeNode("deep", shown);
    hidden->SetActive(false);
    const auto hiddenMarker = hidden->AddComponent<Marker>();
    const auto deepMarker = deep->AddComponent<Marker>();
    const auto rootOther = root->AddComponent<OtherMarker>();

    EXPECT_EQ(root->GetComponentInChildren<Marker>(), deepMarker) << "the inactive branch is skipped";
    // The hidden branch comes first among the children, so once inactive nodes are included its
    // marker is found before the deeper one.
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), hiddenMarker);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1U);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2U);
    EXPECT_TRUE(hidden->GetComponentInChildren<Marker>().empty()) << "an inactive node finds nothing";

    EXPECT_EQ(deep->GetComponentInParent<OtherMarker>(), rootOther);
    EXPECT_EQ(deep->GetComponentInParent<Marker>(), deepMarker) << "the node itself comes first";
    // The upward search also skips an inactive node, even when it is the node the search starts
    // from.
    EXPECT_TRUE(hidden->GetComponentInParent<Marker>().empty());
    EXPECT_EQ(hidden->GetComponentInParent<Marker>(true), hiddenMarker);

    deep->AddComponent<Marker>();
    EXPECT_EQ(deep->GetComponents<Marker>().size(), 2U);
    // Asking for the base class matches components of whatever type, and here both happen to be
    // markers.
    EXPECT_EQ(deep->GetComponents<Component>().size(), 2U);
    EXPECT_TRUE(deep->GetComponent<OtherMarker>().empty());
}

TEST_F(NodeTest, ComponentIsNamedLikeItsNode) {
    const auto node = MakeNode("before");
    const auto marker = node->AddComponent<Marker>();
    EXPECT_EQ(marker->name(), "before");
    // A component has no name of its own. Reading and writing go to the node, so renaming through
    // the component renames the node.
    marker->SetName("after");
    EXPECT_EQ(node->name(), "after");
    EXPECT_EQ(marker->node(), node);
}

} // namespace
} // namespace plat::test
