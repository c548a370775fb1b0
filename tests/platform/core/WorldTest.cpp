/*
 * Tests the world's searches, scene loading, reset and focus notification. Each test builds a
 * small node tree with MakeNode, acts on it through the shared World, and checks handles, search
 * results or the lifecycle log written by Recorder components. Loading a scene is deferred, so
 * those tests must run a frame before its effect shows, whereas Reset acts at once.
 */
#include "WorldFixture.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"

namespace plat::test {
namespace {

using WorldTest = WorldFixture;

// Has no behaviour of its own; it gives the type search something to find that other tests'
// components do not match.
class Marker : public Component {};

class FocusListener : public Component {
public:
    std::vector<bool> calls;

protected:
    void OnApplicationFocus(bool hasFocus) override { calls.push_back(hasFocus); }
};

TEST_F(WorldTest, FindNodeFindsOnlyActiveNodes) {
    const auto root = MakeNode("root");
    const auto hiddenParent = MakeNode("hiddenParent", root);
    MakeNode("target", hiddenParent);
    // The target itself stays active; it is its parent's state that must hide it from the search.
    hiddenParent->SetActive(false);
    EXPECT_TRUE(world.FindNode("target").empty()) << "below an inactive node";

    const auto visible = MakeNode("target", MakeNode("other"));
    EXPECT_EQ(world.FindNode("target"), visible);
    EXPECT_EQ(world.FindNode("root"), root);
    visible->SetActive(false);
    EXPECT_TRUE(world.FindNode("target").empty());
    EXPECT_TRUE(world.FindNode("missing").empty());
}

TEST_F(WorldTest, FindNodeSearchesDepthFirstInRootOrder) {
    const auto first = MakeNode("first");
    const auto deepInFirst = MakeNode("x", MakeNode("a", first));
    MakeNode("x", MakeNode("second"));
    // This x lies two levels below its root and the other one only one level below "second", so a
    // breadth-first search would return the wrong node.
    EXPECT_EQ(world.FindNode("x"), deepInFirst);
}

TEST_F(WorldTest, FindComponentOfTypeSkipsInactiveNodesButNotDisabledComponents) {
    const auto hidden = MakeNode("hidden");
    hidden->AddComponent<Marker>();
    hidden->SetActive(false);
    EXPECT_TRUE(world.FindComponentOfType<Marker>().empty());

    const auto disabled = MakeNode("shown")->AddComponent<Marker>();
    disabled->SetEnabled(false);
    EXPECT_EQ(world.FindComponentOfType<Marker>(), disabled);
    // Searching by the base type also matches derived components, and the Marker on the hidden
    // node is skipped here too.
    EXPECT_EQ(world.FindComponentOfType<Component>(), disabled);

    world.DestroyImmediate(disabled);
    EXPECT_TRUE(world.FindComponentOfType<Marker>().empty());
}

TEST_F(WorldTest, DontDestroyOnLoadSurvivesLoadScene) {
    const auto kept = MakeNode("[GameManager]");
    const auto keptChild = MakeNode("child", kept);
    kept->AddComponent<Recorder>(log, "kept");
    const auto dropped = MakeNode("scene object");
    dropped->AddComponent<Recorder>(log, "dropped");
    world.DontDestroyOnLoad(keptChild); // marks the whole tree from its root

    world.LoadScene("Next");
    EXPECT_TRUE(dropped) << "the load happens at the end of the frame";
    // The scene name changes together with the nodes, at the end of the frame and not at the call.
    EXPECT_EQ(world.activeSceneName(), World::kDefaultSceneName);
    RunFrames(1);

    EXPECT_EQ(world.activeSceneName(), "Next");
    EXPECT_FALSE(dropped);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(keptChild);
    // keptChild survives below its parent, so kept is the only root left.
    EXPECT_EQ(world.rootNodes(), (std::vector<Ref<Node>>{kept}));
    EXPECT_EQ(std::count(log.begin(), log.end(), "dropped.OnDestroy"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "kept.OnDestroy"), 0);
}

TEST_F(WorldTest, UnparentedNodeStaysInTheKeptTree) {
    const auto kept = MakeNode("kept");
    const auto child = MakeNode("child", kept);
    world.DontDestroyOnLoad(kept);
    // The child becomes a root of its own after the marking, and must not lose its protection by
    // leaving the marked tree.
    child->SetParent(nullptr);
    world.LoadScene("Next");
    RunFrames(1);
    EXPECT_TRUE(child);
}

TEST_F(WorldTest, ResetDestroysEverythingAndRestartsTheClocks) {
    const auto node = MakeNode("n");
    node->AddComponent<Recorder>(log, "a");
    // Marked as kept to show that Reset, unlike LoadScene, destroys such nodes as well.
    world.DontDestroyOnLoad(node);
    // Together with the frames run below, this gives Reset a frame rate and clocks that differ
    // from their starting values.
    Application::SetTargetFrameRate(30);
    RunFrames(3);

    world.Reset();
    EXPECT_FALSE(node);
    EXPECT_EQ(log.back(), "a.OnDestroy");
    EXPECT_TRUE(world.rootNodes().empty());
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0.0);
    EXPECT_EQ(Application::targetFrameRate(), Application::kNoTargetFrameRate);
}

TEST_F(WorldTest, FocusReachesActiveEnabledComponents) {
    const auto listener = MakeNode("a")->AddComponent<FocusListener>();
    const auto disabled = MakeNode("b")->AddComponent<FocusListener>();
    disabled->SetEnabled(false);
    world.NotifyApplicationFocus(false);
    // Focus is lost and then regained, so the listener sees both values in order and the
    // application ends up focused.
    world.NotifyApplicationFocus(true);
    EXPECT_EQ(listener->calls, (std::vector<bool>{false, true}));
    EXPECT_TRUE(disabled->calls.empty());
    EXPECT_TRUE(Application::isFocused());
}

} // namespace
} // namespace plat::test
