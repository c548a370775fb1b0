/*
 * Drives the pointer listener components with simulated presses, moves and releases and records
 * what their callbacks report. The base fixture resets the shared world and input, builds a canvas
 * and offers helpers that feed in one pointer step and then run one frame, in which the listeners
 * react. Two derived fixtures add a prepared hold button and a swipe area; the other pointer tests
 * build their own nodes on the canvas. The last test needs no scene and only looks up the
 * listeners by name.
 */
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/testing/ConsoleCapture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "toolkit/DragEventListener.h"
#include "toolkit/ExecuteParentScroll.h"
#include "toolkit/GustureCapture.h"
#include "toolkit/HoldEventListener.h"
#include "toolkit/PointerDonwUpListener.h"
#include "toolkit/PointerInOutListener.h"
#include "toolkit/PointerMoveListener.h"
#include "toolkit/ToolkitComponents.h"
#include "toolkit/UIEventTriggerListener.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo {
namespace {

using plat::Node;
using plat::Ref;
using plat::Vector2;
using plat::ui::Input;

// An eighth of a second is exact in binary, so adding up frames brings no rounding error and the
// hold test can stop exactly on its limit.
constexpr double kFrame = 0.125;
constexpr float kTolerance = 1e-4F;
// The default screen shows the canvas one to one: its centre is the canvas origin.
constexpr Vector2 kCentre{567.0F, 375.0F};
// A 200 x 100 box around the parent's centre: a pointer at kCentre hits it, and one 400 to the
// right is well outside.
constexpr plat::ui::RectLayout kBox{{0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, {200.0F, 100.0F}, {}};
// The anchors span the whole parent and the size adds nothing, so the node fills its parent.
constexpr plat::ui::RectLayout kStretch{{0.0F, 0.0F}, {1.0F, 1.0F}, {0.5F, 0.5F}, {0.0F, 0.0F}, {}};

class InputListenersTest : public ::testing::Test {
protected:
    // The world and the input state are shared by the whole process, so leftovers of an earlier
    // test are cleared first. The reset has to come before the canvas is made, which would
    // otherwise be swept away with the old nodes.
    InputListenersTest() {
        world.Reset();
        Input::Reset();
        root = plat::ui::Canvas::CreateSceneCanvas()->Find(std::string(plat::ui::Canvas::kUIRootName));
    }
    // Nodes live in the shared world and their callbacks capture variables of the test, so they
    // must not stay behind to be called in a later one.
    ~InputListenersTest() override {
        world.Reset();
        Input::Reset();
    }

    Ref<Node> MakeImage(std::string name, const Ref<Node>& parent,
                        const plat::ui::RectLayout& layout = kBox) {
        Ref<Node> node = world.CreateNode(std::move(name), parent);
        node->AddComponent<plat::ui::RectTransform>()->Apply(layout);
        node->AddComponent<plat::ui::Image>();
        return node;
    }

    void RunFrames(int count) { frames.RunFrames(count, kFrame); }
    // Each helper spends one frame of kFrame, which counts towards timings such as the hold time.
    // Tests that need a press and a release within the same frame call Input directly instead.
    void Press(Vector2 position) {
        Input::PressPointer(position);
        RunFrames(1);
    }
    void Move(Vector2 position) {
        Input::MovePointer(position);
        RunFrames(1);
    }
    void Release(Vector2 position) {
        Input::ReleasePointer(position);
        RunFrames(1);
    }

    plat::World& world = plat::World::Instance();
    plat::HeadlessDriver frames;
    plat::ConsoleCapture console;
    Ref<Node> root;
};

class HoldEventListenerTest : public InputListenersTest {
protected:
    // Three separate counters keep the click, the passing of the hold time and the hold event
    // apart, so a test can show that one outcome excludes another.
    HoldEventListenerTest() {
        button = MakeImage("Hold", root)->AddComponent<plat::ui::Button>();
        button->onClick().AddListener([this] { ++clicks; });
        hold = button->node()->AddComponent<HoldEventListener>();
        hold->onHoldTimeEnough.AddListener([this] { ++holdTimeEnough; });
        hold->onHoldEvent.AddListener([this] { ++holdEvents; });
    }

    // Frames of kFrame that make up the hold time exactly, the press frame included.
    static constexpr int kHoldFrames = static_cast<int>(HoldEventListener::kDefaultHoldTimes / kFrame);

    Ref<plat::ui::Button> button;
    Ref<HoldEventListener> hold;
    int clicks = 0;
    int holdTimeEnough = 0;
    int holdEvents = 0;
};

TEST_F(HoldEventListenerTest, FiresOnlyAfterMoreThanTheHoldTimeAndReplacesTheClick) {
    Press(kCentre);
    // Press has already run one of the frames, so kHoldFrames - 1 more bring the timer exactly to
    // the limit. The limit itself does not fire; the next frame goes past it and does.
    RunFrames(kHoldFrames - 1);
    EXPECT_FLOAT_EQ(hold->nowHoldTime(), HoldEventListener::kDefaultHoldTimes);
    EXPECT_EQ(holdTimeEnough, 0) << "exactly the hold time";
    RunFrames(1);
    EXPECT_EQ(holdTimeEnough, 1);
    // The finger stays down for another full hold time, which must not fire a second time.
    RunFrames(kHoldFrames);
    EXPECT_EQ(holdTimeEnough, 1) << "no repeat";

    // The release after a completed hold reports the hold event, and the button's click is
    // withheld.
    Release(kCentre);
    EXPECT_EQ(holdEvents, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(HoldEventListenerTest, ShortPressClicksTheButtonOnce) {
    Press(kCentre);
    // Three frames, or 0.375 s, pass between the press and the step that releases it. This has to
    // stay below the default hold time for the press to count as short.
    RunFrames(2);
    Release(kCentre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(holdEvents + holdTimeEnough, 0);

    Input::PressPointer(kCentre);
    Input::ReleasePointer(kCentre);
    RunFrames(1);
    EXPECT_EQ(clicks, 2) << "press and release in one frame";
}

TEST_F(HoldEventListenerTest, SelectableWithoutButtonGetsNoClick) {
    // The switch is centred 200 above the middle and spans 150 to 250, clear of the Hold button,
    // which ends at 50.
    const Ref<Node> node = MakeImage(
        "Switch", root, {{0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, {100.0F, 100.0F}, {0.0F, 200.0F}});
    const auto toggle = node->AddComponent<plat::ui::Toggle>();
    node->AddComponent<HoldEventListener>();
    const bool wasOn = toggle->isOn();
    Press(kCentre + Vector2{0.0F, 200.0F});
    Release(kCentre + Vector2{0.0F, 200.0F});
    // A click would flip the toggle, so an unchanged state shows that the listener passes clicks
    // on to a Button only.
    EXPECT_EQ(toggle->isOn(), wasOn);
}

TEST_F(HoldEventListenerTest, NotInteractableControlStartsNoTimer) {
    button->SetInteractable(false);
    Press(kCentre);
    EXPECT_FALSE(hold->isHanding());
    // Twice the hold time leaves ample room for a timer started by mistake to fire.
    RunFrames(2 * kHoldFrames);
    Release(kCentre);
    EXPECT_EQ(holdTimeEnough + holdEvents + clicks, 0);
}

TEST_F(HoldEventListenerTest, ReleaseWhileNotInteractableStillEndsTheTiming) {
    Press(kCentre);
    // The control is disabled between press and release. The release still has to end the timing,
    // or the timer would run on once the control is enabled again and fire with no finger down.
    button->SetInteractable(false);
    Release(kCentre);
    EXPECT_FALSE(hold->isHanding());
    button->SetInteractable(true);
    RunFrames(2 * kHoldFrames);
    EXPECT_EQ(holdTimeEnough + holdEvents + clicks, 0) << "nothing fires after the finger is up";
}

class GustureCaptureTest : public InputListenersTest {
protected:
    // 5 % of this width and height are whole pixels.
    static constexpr Vector2 kScreen{1000.0F, 800.0F};
    static constexpr Vector2 kStart{500.0F, 400.0F};

    GustureCaptureTest() {
        // The swipe threshold follows the screen size: 1000 x 800 gives 50 pixels across and 40 up
        // or down. The frame at the end of the constructor runs before the first swipe, with the
        // new size already set.
        Input::SetScreenSize(kScreen);
        area = MakeImage("Cards", root, kStretch);
        gesture = area->AddComponent<GustureCapture>();
        gesture->onGustureEnd = [this](float distance) { distances.push_back(distance); };
        RunFrames(1);
    }

    // Press, travel and release fall into three separate frames, so the listener sees the pointer
    // in two places before it is let go.
    void Swipe(Vector2 from, Vector2 to) {
        Press(from);
        Move(to);
        Release(to);
    }

    Ref<Node> area;
    Ref<GustureCapture> gesture;
    std::vector<float> distances;
};

TEST_F(GustureCaptureTest, CallsOnlyBeyondTheMissRateWithTheSignedDistance) {
    struct Case {
        const char* description;
        GustureDir dir;
        Vector2 move;
        std::vector<float> expected;
    };
    // The comparison is strict: 50 pixels give no call, and 51 give one with the distance 51. The
    // sign carries the direction, positive to the right and negative to the left or downward.
    // Movement along the other axis does not count, so 300 up with 10 across stays silent for
    // Hori.
    const std::vector<Case> cases = {
        {"exactly 5% right", GustureDir::Hori, {50.0F, 0.0F}, {}},
        {"just over to the right", GustureDir::Hori, {51.0F, 0.0F}, {51.0F}},
        {"just over to the left", GustureDir::Hori, {-51.0F, 0.0F}, {-51.0F}},
        {"other axis is ignored", GustureDir::Hori, {10.0F, 300.0F}, {}},
        {"exactly 5% up", GustureDir::Vert, {0.0F, 40.0F}, {}},
        {"just over downward", GustureDir::Vert, {0.0F, -41.0F}, {-41.0F}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.description);
        // The cases share one gesture component and one list, so the results of the previous case
        // have to go first.
        distances.clear();
        gesture->dir = testCase.dir;
        Swipe(kStart, kStart + testCase.move);
        EXPECT_EQ(distances, testCase.expected);
        // The wait for the release has to end whether or not the swipe was long enough to be
        // reported.
        EXPECT_FALSE(gesture->isWaitPreeUp());
    }
}

TEST_F(GustureCaptureTest, PressOutsideAGestureAreaIsIgnored) {
    // The popup is created after the swipe area under the same parent and covers the start point,
    // so the press lands on it and the area begins no gesture.
    MakeImage("Popup", root);
    Swipe(kStart, kStart + Vector2{300.0F, 0.0F});
    EXPECT_FALSE(gesture->isWaitPreeUp());
    EXPECT_TRUE(distances.empty());

    // This press is 200 pixels above the start, clear of the popup. With no frame between press
    // and release, the measured distance is zero and stays below the threshold.
    Input::PressPointer(kStart + Vector2{0.0F, 200.0F});
    Input::ReleasePointer(kStart + Vector2{0.0F, 200.0F});
    RunFrames(1);
    EXPECT_TRUE(distances.empty()) << "press and release in one frame travel nothing";
}

TEST_F(InputListenersTest, PointerDownUpListenerHonoursInteractable) {
    for (const bool interactable : {true, false}) {
        SCOPED_TRACE(interactable ? "interactable" : "not interactable");
        const Ref<Node> panel = MakeImage("Panel", root);
        const auto downUp = panel->AddComponent<PointerDonwUpListener>();
        downUp->interactable = interactable;
        // The inner image has the same size and centre as the panel, so the pointer is over both
        // of them.
        const auto inOut = MakeImage("Inner", panel)->AddComponent<PointerInOutListener>();
        int downs = 0;
        int ups = 0;
        int entries = 0;
        downUp->onPointerDown.AddListener([&downs] { ++downs; });
        downUp->onPoinerUp.AddListener([&ups] { ++ups; });
        inOut->onPointerIn.AddListener([&entries] { ++entries; });

        Move(kCentre);
        EXPECT_EQ(entries, 1) << "the hover";
        Press(kCentre);
        Release(kCentre);
        EXPECT_EQ(downs, interactable ? 1 : 0);
        EXPECT_EQ(ups, interactable ? 1 : 0);
        // The second entry depends on the outer panel: when that is not interactable, the press
        // adds none and only the hover has been counted.
        EXPECT_EQ(entries, interactable ? 2 : 1) << "a press counts as an entry";
        // The pointer leaves before the panel goes, so the next round starts with a fresh hover.
        // The panel is destroyed within the round because its callbacks hold references to this
        // round's counters.
        Move(kCentre + Vector2{400.0F, 0.0F});
        world.DestroyImmediate(panel);
    }
}

TEST_F(InputListenersTest, DragListenerReportsTheNodeAndScreenPosition) {
    const auto drag = MakeImage("Handle", root)->AddComponent<DragEventListener>();
    std::vector<std::string> seen;
    // Builds a callback that notes its label with the pointer's whole x coordinate and checks that
    // the reported target is the listener's own node.
    const auto record = [&](const char* what) {
        return [&seen, what, &drag](const DragEventParm& parm) {
            EXPECT_EQ(parm.target, drag->node());
            seen.push_back(std::string(what) + " " + std::to_string(static_cast<int>(parm.position.x)));
        };
    };
    drag->onBeginDrag = record("begin");
    drag->onDrag = record("drag");
    drag->onEndDrag = record("end");

    Press(kCentre);
    Move(kCentre + Vector2{20.0F, 0.0F});
    Move(kCentre + Vector2{30.0F, 0.0F});
    Release(kCentre + Vector2{30.0F, 0.0F});
    // The press alone reports nothing. The first move, to 567 + 20 = 587, both begins the drag and
    // counts as its first step; the release reports the last position, 597.
    EXPECT_EQ(seen, (std::vector<std::string>{"begin 587", "drag 587", "drag 597", "end 597"}));
}

TEST_F(InputListenersTest, EventTriggerForwardsWithItsNode) {
    const Ref<Node> node = MakeImage("Target", root);
    // The first call has to provide the listener, as the node was made without one; the second has
    // to return that same component.
    const auto trigger = MyUITools::UIEventTriggerListener::Get(node);
    EXPECT_EQ(MyUITools::UIEventTriggerListener::Get(node), trigger) << "one per node";
    std::vector<std::string> seen;
    const auto record = [&seen, node](const char* what) {
        return [&seen, node, what](const Ref<Node>& sender) {
            EXPECT_EQ(sender, node);
            seen.emplace_back(what);
        };
    };
    trigger->onEnter = record("enter");
    trigger->onDown = record("down");
    trigger->onUp = record("up");
    trigger->onClick = record("click");
    trigger->onExit = record("exit");

    Press(kCentre);
    Release(kCentre);
    Move(kCentre + Vector2{400.0F, 0.0F});
    // The press comes without an earlier move, yet the enter event still precedes the down. The
    // click follows the up, and the exit comes only when the pointer leaves the box.
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
}

TEST_F(InputListenersTest, PointerMoveGivesWorldPointsInFrontOfTheCamera) {
    const auto move = MakeImage("Pad", root)->AddComponent<PointerMoveListener>();
    std::vector<plat::Vector3> points;
    move->onPointerMove.AddListener([&points](plat::Vector3 point) { points.push_back(point); });
    Press(kCentre);
    Move(kCentre + Vector2{75.0F, 0.0F});
    EXPECT_TRUE(points.empty()) << "no camera yet";

    const Ref<Node> eye = world.CreateNode("Main Camera");
    // The camera stands at z = 10 and the expected point lies at z = 9, one unit in front of it.
    // That distance is the 1 found in tempPos().z.
    eye->SetPosition({0.0F, 0.0F, 10.0F});
    eye->AddComponent<plat::ui::Camera>();
    Move(kCentre + Vector2{150.0F, 0.0F});
    Release(kCentre + Vector2{150.0F, 0.0F});
    // Only the move made with a camera present is reported; the press, the earlier move and the
    // release add no points.
    ASSERT_EQ(points.size(), 1U);
    // The pointer is 150 pixels right of the centre, and 150 * 10 / 750 gives 2 units.
    EXPECT_NEAR(points[0].x, 2.0F, kTolerance) << "750 pixels span 10 units";
    EXPECT_NEAR(points[0].z, 9.0F, kTolerance);
    EXPECT_FLOAT_EQ(move->tempPos().z, 1.0F);
}

TEST_F(InputListenersTest, ExecuteParentScrollHandsItsDragsOn) {
    const Ref<Node> outer = MakeImage("Pages", root, kStretch);
    const auto pages = outer->AddComponent<DragEventListener>();
    // One counter serves all three callbacks, so the total shows how many of the drag's events
    // reached the outer node.
    int handed = 0;
    pages->onBeginDrag = [&handed](const DragEventParm&) { ++handed; };
    pages->onDrag = [&handed](const DragEventParm&) { ++handed; };
    pages->onEndDrag = [&handed](const DragEventParm&) { ++handed; };

    const Ref<Node> view = MakeImage("List", outer);
    const Ref<Node> content = MakeImage("Content", view, kStretch);
    const auto scroll = view->AddComponent<plat::ui::ScrollRect>();
    scroll->SetContent(content->GetComponent<plat::ui::RectTransform>());
    const auto forward = view->AddComponent<ExecuteParentScroll>();
    // The begin and drag steps each have their own receiver, and both are set to the outer node,
    // past the list's own scroll view.
    forward->beginHandler = outer;
    forward->dragHandler = outer;

    Press(kCentre);
    Move(kCentre + Vector2{40.0F, 0.0F});
    Release(kCentre + Vector2{40.0F, 0.0F});
    EXPECT_EQ(handed, 2) << "begin and drag handed on, the end dropped";
    // The content has not moved, so the drag went to the outer node in place of the list, not in
    // addition to it.
    EXPECT_NEAR(content->GetComponent<plat::ui::RectTransform>()->anchoredPosition().x, 0.0F, kTolerance);

    // RealDrag is the way to scroll the list itself: a step with a delta of 25 moves the content
    // by 25.
    plat::ui::PointerEventData step;
    step.position = kCentre + Vector2{25.0F, 0.0F};
    step.delta = {25.0F, 0.0F};
    forward->RealDrag(step);
    EXPECT_NEAR(content->GetComponent<plat::ui::RectTransform>()->anchoredPosition().x, 25.0F, kTolerance);
}

TEST(InputListenersRegistry, TemplatesCanNameEveryListener) {
    // The second call checks that repeated registration is accepted, since more than one test
    // registers the components.
    RegisterToolkitComponents();
    RegisterToolkitComponents();
    // Templates refer to components by these exact strings, so the spelling is part of what the
    // registry has to keep.
    for (const char* name :
         {"UIEventTriggerListener", "PointerDonwUpListener", "PointerInOutListener", "PointerMoveListener",
          "HoldEventListener", "DragEventListener", "GustureCapture", "ExecuteParentScroll"}) {
        EXPECT_NE(plat::ui::ComponentRegistry::Find(name), nullptr) << name;
    }
}

} // namespace
} // namespace bingo
