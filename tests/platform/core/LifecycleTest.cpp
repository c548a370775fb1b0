/*
 * Follows components and nodes from creation to destruction and checks which callbacks run, how
 * often and in what order. Recorder components append their callbacks to a shared log, and small
 * helper components act from inside a callback to create, destroy or throw at an awkward moment.
 * Awake and OnEnable run during AddComponent unless an AwakeBatch holds them back, while Start and
 * Update need a frame. Destroy waits for the end of a frame and DestroyImmediate acts at once. A
 * handle tests false after its target is destroyed, though shared() still reaches the object.
 */
#include "WorldFixture.h"
#include "platform/core/AwakeBatch.h"

#include <functional>
#include <stdexcept>

namespace plat::test {
namespace {

using Log = std::vector<std::string>;
using LifecycleTest = WorldFixture;

// Runs an action from its Update, once.
class UpdateAction : public Component {
public:
    explicit UpdateAction(std::function<void()> action) : action_(std::move(action)) {}

protected:
    void Update() override {
        if (action_) {
            // The member is emptied before the action is called, so a later Update finds nothing
            // to run. The action itself lives in a temporary until the call returns.
            std::exchange(action_, {})();
        }
    }

private:
    std::function<void()> action_;
};

class ThrowingUpdate : public Component {
protected:
    void Update() override { throw std::runtime_error("update failed"); }
};

// Does not call Recorder::Awake, so the log has no Awake entry for it and begins with OnEnable.
class ThrowingAwake : public Recorder {
public:
    using Recorder::Recorder;

protected:
    void Awake() override { throw std::runtime_error("awake failed"); }
};

TEST_F(LifecycleTest, CallbacksRunInEngineOrder) {
    const auto node = MakeNode("n");
    node->AddComponent<Recorder>(log, "a");
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable"})) << "Awake and OnEnable run inside AddComponent";

    RunFrames(2);
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));

    log.clear();
    world.DestroyImmediate(node);
    EXPECT_EQ(log, (Log{"a.OnDisable", "a.OnDestroy"}));
    RunFrames(1);
    EXPECT_EQ(log.size(), 2U) << "a destroyed component no longer updates";
}

TEST_F(LifecycleTest, InactiveNodeDefersEnableAndStart) {
    const auto node = MakeNode("n");
    node->SetActive(false);
    node->AddComponent<Recorder>(log, "a");
    RunFrames(1);
    // Awake does not depend on the node being active, but OnEnable, Start and Update do.
    EXPECT_EQ(log, (Log{"a.Awake"}));

    node->SetActive(true);
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable"}));
    RunFrames(1);
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(LifecycleTest, DisabledComponentStartsOnlyOnceEnabled) {
    const auto recorder = MakeNode("n")->AddComponent<Recorder>(log, "a");
    // Disabling before the first frame gives a paired OnEnable and OnDisable but no Start, which
    // stays due until the component is enabled.
    recorder->SetEnabled(false);
    RunFrames(1);
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.OnDisable"}));

    log.clear();
    recorder->SetEnabled(true);
    RunFrames(1);
    // Enabling a component that is already enabled reports nothing, so the log holds a single
    // OnEnable.
    recorder->SetEnabled(true);
    EXPECT_EQ(log, (Log{"a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtree) {
    const auto parent = MakeNode("parent");
    const auto child = MakeNode("child", parent);
    child->AddComponent<Recorder>(log, "c");
    RunFrames(1);
    log.clear();

    parent->SetActive(false);
    // The child keeps its own active flag when its parent is switched off. Only the combined state
    // over its ancestors changes, and that is what drives OnEnable and OnDisable.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    child->SetActive(false); // no change in the hierarchy: nothing is reported again
    child->SetActive(true);
    RunFrames(1);
    parent->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(log, (Log{"c.OnDisable", "c.OnEnable", "c.Update"})) << "Start is not repeated";
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsBeforeItsFirstUpdate) {
    const auto node = MakeNode("n");
    // The recorder joins while the Update phase is under way. It gets Awake and OnEnable at once,
    // but Start and the first Update wait for the next frame, so Update never comes before Start.
    node->AddComponent<UpdateAction>([&] { node->AddComponent<Recorder>(log, "late"); });
    RunFrames(1);
    EXPECT_EQ(log, (Log{"late.Awake", "late.OnEnable"})) << "no Update in the frame it was added";
    RunFrames(1);
    EXPECT_EQ(log, (Log{"late.Awake", "late.OnEnable", "late.Start", "late.Update"}));
}

TEST_F(LifecycleTest, ThrowingUpdateIsLoggedAndOthersStillUpdate) {
    const auto node = MakeNode("n");
    node->AddComponent<Recorder>(log, "before");
    node->AddComponent<ThrowingUpdate>();
    node->AddComponent<Recorder>(log, "after");
    // Two frames give two exceptions, so a component that threw is neither disabled nor removed,
    // and the recorders on both sides of it update in both frames.
    RunFrames(2);

    EXPECT_EQ(std::count(log.begin(), log.end(), "before.Update"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "after.Update"), 2);
    ASSERT_EQ(console.Count(LogType::Exception), 2U);
    const auto& entry = console.entries().front();
    EXPECT_EQ(entry.text, "update failed");
    EXPECT_NE(entry.stackTrace.find("std::runtime_error"), std::string::npos);
    // The entry names the callback, the full type of the component and its node. The text is
    // matched literally, so renaming the class or moving it to another namespace means changing
    // this string.
    EXPECT_NE(entry.stackTrace.find("Update of plat::test::(anonymous namespace)::ThrowingUpdate on 'n'"),
              std::string::npos)
        << entry.stackTrace;
}

TEST_F(LifecycleTest, ThrowingAwakeStillAttachesTheComponent) {
    const auto node = MakeNode("n");
    const auto component = node->AddComponent<ThrowingAwake>(log, "a");
    EXPECT_TRUE(console.Contains(LogType::Exception, "awake failed"));
    // An exception in Awake is logged and does not undo the attachment. The component can be found
    // on its node and goes on to OnEnable, Start and Update.
    EXPECT_EQ(node->GetComponent<ThrowingAwake>(), component);
    RunFrames(1);
    EXPECT_EQ(log, (Log{"a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrame) {
    const auto victim = MakeNode("victim");
    victim->AddComponent<Recorder>(log, "v");
    bool aliveDuringFrame = false;
    MakeNode("killer")->AddComponent<UpdateAction>([&] {
        world.Destroy(victim);
        // Read straight after the request, while the frame is still running, to show that Destroy
        // only queues the node.
        aliveDuringFrame = static_cast<bool>(victim);
    });
    RunFrames(1);
    EXPECT_TRUE(aliveDuringFrame);
    EXPECT_FALSE(victim);
    EXPECT_EQ(log, (Log{"v.Awake", "v.OnEnable", "v.Start", "v.Update", "v.OnDisable", "v.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyBetweenFramesHappensAtTheEndOfTheNextFrame) {
    const auto node = MakeNode("n");
    node->AddComponent<Recorder>(log, "a");
    // Requested outside a frame, this still waits. The handle stays valid until the next frame
    // reaches its end.
    world.Destroy(node);
    EXPECT_TRUE(node);
    RunFrames(1);
    EXPECT_FALSE(node);
    EXPECT_EQ(log.back(), "a.OnDestroy");
}

TEST_F(LifecycleTest, DestroyImmediateTakesComponentsAndChildrenAndDetaches) {
    const auto root = MakeNode("root");
    const auto middle = MakeNode("middle", root);
    const auto leaf = MakeNode("leaf", middle);
    middle->AddComponent<Recorder>(log, "m");
    leaf->AddComponent<Recorder>(log, "l");
    const auto leafRecorder = leaf->GetComponent<Recorder>();
    log.clear();

    world.DestroyImmediate(middle);
    // The destroyed node's own components come first, then those of its children, and each
    // component gets OnDisable before OnDestroy.
    EXPECT_EQ(log, (Log{"m.OnDisable", "m.OnDestroy", "l.OnDisable", "l.OnDestroy"}));
    EXPECT_FALSE(middle);
    EXPECT_FALSE(leaf);
    EXPECT_FALSE(leafRecorder);
    EXPECT_TRUE(root);
    EXPECT_EQ(root->childCount(), 0);
    // The handle is no longer alive, but shared() still gives access to the object, so its state
    // after destruction can be examined.
    EXPECT_EQ(middle.shared()->childCount(), 0) << "a destroyed node keeps no children";
}

TEST_F(LifecycleTest, DestroyingOnlyAComponentLeavesTheNode) {
    const auto node = MakeNode("n");
    const auto recorder = node->AddComponent<Recorder>(log, "a");
    world.DestroyImmediate(recorder);
    EXPECT_FALSE(recorder);
    EXPECT_TRUE(node);
    EXPECT_FALSE(node->GetComponent<Recorder>());
}

// Destroys its own node from OnDestroy of a sibling and from its own Update: re-entrant destroys.
class SelfDestroyer : public Component {
protected:
    void Update() override {
        // The object has to outlive this call although it destroys its own node, because the next
        // line still reads its state and writes a member.
        World::Instance().DestroyImmediate(node());
        destroyedSelf = IsDestroyed();
    }
    // By the time this runs the node is already being destroyed, so the second request must do
    // nothing. Otherwise siblings and children would get OnDestroy twice or the calls would
    // recurse.
    void OnDestroy() override { World::Instance().DestroyImmediate(node()); }

public:
    bool destroyedSelf = false;
};

TEST_F(LifecycleTest, NodeDestroyedFromItsOwnComponentIsSafe) {
    const auto node = MakeNode("n");
    const auto destroyer = node->AddComponent<SelfDestroyer>();
    node->AddComponent<Recorder>(log, "sibling");
    MakeNode("child", node)->AddComponent<Recorder>(log, "child");
    RunFrames(1);
    // Goes through shared() because the component is destroyed by now and its handle no longer
    // counts as alive.
    EXPECT_TRUE(destroyer.shared()->destroyedSelf);
    EXPECT_FALSE(node);
    EXPECT_EQ(std::count(log.begin(), log.end(), "sibling.OnDestroy"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "child.OnDestroy"), 1);
    EXPECT_EQ(console.Count(LogType::Exception), 0U);
}

class DestroysAnotherOnDestroy : public Component {
public:
    explicit DestroysAnotherOnDestroy(Ref<Node> other) : other_(std::move(other)) {}

protected:
    // Queues another node while the end-of-frame destruction is in progress, so the queue grows as
    // it is being worked through.
    void OnDestroy() override { World::Instance().Destroy(other_); }

private:
    Ref<Node> other_;
};

TEST_F(LifecycleTest, DestroyRequestedWhileDestroyingRunsInTheSameFrame) {
    const auto second = MakeNode("second");
    const auto first = MakeNode("first");
    first->AddComponent<DestroysAnotherOnDestroy>(second);
    world.Destroy(first);
    // One frame is enough for both nodes. Requests added during the destruction are handled before
    // the frame ends, not left for the next one.
    RunFrames(1);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
}

// Looks for a child named "child" in its Awake.
class ChildSeeker : public Recorder {
public:
    using Recorder::Recorder;
    bool sawChild = false;

protected:
    void Awake() override {
        // The base call keeps the "Awake" entry in the log, so the test can check the order as
        // well as the lookup.
        Recorder::Awake();
        sawChild = static_cast<bool>(node()->Find("child"));
    }
};

TEST_F(LifecycleTest, AwakeBatchDefersCreationCallbacksUntilTheTreeIsComplete) {
    Ref<ChildSeeker> seeker;
    Ref<Node> root;
    {
        // A batch lasts as long as this local variable, and the braces decide when the callbacks
        // run. The root gets its component before the child exists, so without the batch its Awake
        // would not find the child.
        const AwakeBatch outer;
        root = MakeNode("root");
        seeker = root->AddComponent<ChildSeeker>(log, "root");
        {
            const AwakeBatch inner;
            const auto child = MakeNode("child", root);
            child->AddComponent<Recorder>(log, "child");
        }
        EXPECT_TRUE(log.empty()) << "only the outermost batch runs the callbacks";
        RunFrames(1);
        EXPECT_TRUE(log.empty()) << "no Start before Awake";
    }
    EXPECT_TRUE(seeker->sawChild);
    // On leaving the outer batch, components wake in the order they were added, and each gets
    // Awake and OnEnable before the next one begins.
    EXPECT_EQ(log, (Log{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
    RunFrames(1);
    // The four entries so far are joined by a Start and an Update for each of the two recorders,
    // which makes 8.
    EXPECT_EQ(log.size(), 8U) << "then Start and Update as usual";
}

// Builds a subtree in its Awake inside a batch of its own, as a component copying a template does.
class SubtreeBuilder : public Recorder {
public:
    using Recorder::Recorder;
    bool childAwakeBeforeReturn = false;
    // Has to be set before Awake runs, since Awake reads it and builds the child with it.
    std::vector<std::string>* events = nullptr;

protected:
    void Awake() override {
        Recorder::Awake();
        {
            const AwakeBatch batch;
            MakeChild();
        }
        // Checked right after the inner batch closes. If the child's callbacks were left to the
        // outer batch, the last entry would still be the builder's own Awake.
        childAwakeBeforeReturn = events->back() == "built.OnEnable";
    }

private:
    void MakeChild() {
        World::Instance().CreateNode("built", node())->AddComponent<Recorder>(*events, "built");
    }
};

TEST_F(LifecycleTest, ABatchInsideAnAwakeWakesItsOwnComponentsOnceBeforeItEnds) {
    Ref<SubtreeBuilder> builder;
    {
        const AwakeBatch outer;
        builder = MakeNode("root")->AddComponent<SubtreeBuilder>(log, "root");
        // The outer batch has held back Awake, which is why the pointer can still be set after
        // AddComponent returns.
        builder->events = &log;
        MakeNode("sibling")->AddComponent<Recorder>(log, "sibling");
    }
    EXPECT_TRUE(builder->childAwakeBeforeReturn);
    // The built child wakes in the middle of the root's own sequence, between its Awake and
    // OnEnable. The sibling waits for the outer batch, and the child is not woken a second time
    // there.
    EXPECT_EQ(log, (Log{"root.Awake", "built.Awake", "built.OnEnable", "root.OnEnable", "sibling.Awake",
                        "sibling.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentDestroyedBeforeItsAwakeGetsNoCallbacks) {
    const AwakeBatch batch;
    const auto recorder = MakeNode("n")->AddComponent<Recorder>(log, "a");
    // OnDisable and OnDestroy are meant to match an earlier OnEnable and Awake. This component had
    // neither, so destroying it logs nothing.
    world.DestroyImmediate(recorder);
    EXPECT_TRUE(log.empty());
}

TEST_F(LifecycleTest, AddComponentRefusesAttachedOrMissingComponents) {
    const auto node = MakeNode("n");
    const auto recorder = node->AddComponent<Recorder>(log, "a");
    // A component belongs to one node, so passing one that is already attached is refused, as is a
    // null pointer. A destroyed node fails differently, with MissingReference.
    EXPECT_THROW(MakeNode("other")->AddComponent(recorder.shared()), std::logic_error);
    EXPECT_THROW(node->AddComponent(std::shared_ptr<Component>()), std::logic_error);
    world.DestroyImmediate(node);
    EXPECT_THROW(node->AddComponent<Recorder>(log, "b"), MissingReference);
}

} // namespace
} // namespace plat::test
