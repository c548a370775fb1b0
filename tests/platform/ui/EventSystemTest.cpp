/*
 * Drives the UI as a player would: a test feeds pointer, scroll or screen size changes into Input,
 * runs frames, and looks at clicks, recorded events or scroll positions. The raycaster and the
 * camera are also asked directly. Input is global state, so the fixture resets it before and after
 * each test. Most scenes put their nodes at the canvas centre, where one tap position reaches
 * them, and offsets are chosen against a box of 200 x 100.
 */
#include "platform/ui/EventSystem.h"

#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIRaycaster.h"
#include "tests/platform/ui/UiFixture.h"

#include <string>
#include <vector>

namespace plat::ui::test {
namespace {

// The canvas fills the default screen one to one: screen centre is the canvas origin.
constexpr Vector2 kCentre{567.0F, 375.0F};
// Covers 100 units left and right of its centre and 50 above and below.
constexpr RectLayout kBox{{0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, {200.0F, 100.0F}, {}};

// Records the events it receives, by name.
class EventRecorder final : public Component,
                            public IPointerDownHandler,
                            public IPointerUpHandler,
                            public IPointerEnterHandler,
                            public IPointerExitHandler,
                            public IScrollHandler {
public:
    void OnPointerDown(PointerEventData& /*eventData*/) override { events.emplace_back("down"); }
    void OnPointerUp(PointerEventData& /*eventData*/) override { events.emplace_back("up"); }
    void OnPointerEnter(PointerEventData& /*eventData*/) override { events.emplace_back("enter"); }
    void OnPointerExit(PointerEventData& /*eventData*/) override { events.emplace_back("exit"); }
    void OnScroll(PointerEventData& /*eventData*/) override { events.emplace_back("scroll"); }

    std::vector<std::string> events;
};

// Builds a canvas whose root receives the test nodes; the click counter is shared by the buttons a
// test makes.
class EventSystemTest : public UiFixture {
protected:
    EventSystemTest() {
        Input::Reset();
        canvas = Canvas::CreateSceneCanvas();
        root = canvas->Find(std::string(Canvas::kUIRootName));
    }
    ~EventSystemTest() override { Input::Reset(); }

    // The image is what makes the node something the raycaster can hit, so a button or toggle
    // added later depends on it.
    Ref<Node> MakeImage(std::string name, const Ref<Node>& parent, Vector2 position = {}) {
        RectLayout layout = kBox;
        layout.anchoredPosition = position;
        Ref<Node> node = MakeRectNode(std::move(name), parent, layout);
        node->AddComponent<Image>();
        return node;
    }

    Ref<Button> MakeButton(const std::string& name) {
        const Ref<Node> node = MakeImage(name, root);
        const Ref<Button> button = node->AddComponent<Button>();
        // Captures the fixture, which must outlive the button.
        button->onClick().AddListener([this] { ++clicks; });
        return button;
    }

    // Runs a frame after the press and another after the release, so the two are handled in
    // separate frames.
    void Tap(Vector2 down, Vector2 up) {
        Input::PressPointer(down);
        RunFrames(1);
        Input::ReleasePointer(up);
        RunFrames(1);
    }

    Ref<Node> canvas;
    Ref<Node> root;
    int clicks = 0;
};

TEST_F(EventSystemTest, TapClicksAButtonExactlyOnce) {
    MakeButton("Ok");
    Tap(kCentre, kCentre);
    EXPECT_EQ(clicks, 1);
    RunFrames(3);
    EXPECT_EQ(clicks, 1) << "a release is reported in one frame only";

    Input::PressPointer(kCentre);
    Input::ReleasePointer(kCentre);
    RunFrames(1);
    EXPECT_EQ(clicks, 2) << "press and release fed before the same frame";
}

TEST_F(EventSystemTest, TapSwitchesAToggleThatAcceptsInput) {
    const Ref<Toggle> toggle = MakeImage("Choice", root)->AddComponent<Toggle>();
    // Set before the listener is added, so the starting value is not recorded as a change.
    toggle->SetIsOn(false);
    std::vector<bool> changes;
    toggle->onValueChanged().AddListener([&changes](bool isOn) { changes.push_back(isOn); });
    Tap(kCentre, kCentre);
    Tap(kCentre, kCentre);
    toggle->SetInteractable(false);
    Tap(kCentre, kCentre);
    // Two entries for three taps: the last one reaches a toggle that no longer accepts input.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(EventSystemTest, PressOrReleaseOffTheButtonDoesNotClick) {
    MakeButton("Ok");
    // The button ends 100 units from the centre, so 300 is well clear of it.
    const Vector2 outside = kCentre + Vector2{300.0F, 0.0F};
    Tap(outside, outside);
    Tap(kCentre, outside);
    Tap(outside, kCentre);
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, UnavailableButtonsIgnorePresses) {
    struct Case {
        const char* description;
        // A plain function pointer is enough because the lambdas capture nothing and work on the
        // button they are given.
        void (*arrange)(const Ref<Button>& button);
    };
    const Case cases[] = {
        {"not interactable", [](const Ref<Button>& button) { button->SetInteractable(false); }},
        {"group not interactable",
         [](const Ref<Button>& button) {
             button->node()->parent()->AddComponent<CanvasGroup>()->SetInteractable(false);
         }},
        {"inactive", [](const Ref<Button>& button) { button->node()->SetActive(false); }},
        {"not a raycast target",
         [](const Ref<Button>& button) { button->node()->GetComponent<Image>()->SetRaycastTarget(false); }},
        {"group blocks no raycasts",
         [](const Ref<Button>& button) {
             button->node()->parent()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
         }},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.description);
        // The cases share one fixture, so clicks from an earlier case must not count here.
        clicks = 0;
        const Ref<Button> button = MakeButton("Ok");
        testCase.arrange(button);
        Tap(kCentre, kCentre);
        EXPECT_EQ(clicks, 0);
        // Both the button and any group put on the root have to go. A group left behind would keep
        // later buttons from clicking, and those cases would pass for the wrong reason.
        world.DestroyImmediate(button->node());
        for (const auto& group : root->GetComponents<CanvasGroup>()) {
            world.DestroyImmediate(group);
        }
    }
}

TEST_F(EventSystemTest, HitsAreTopmostFirst) {
    const Ref<Node> back = MakeImage("Back", root);
    const Ref<Node> front = MakeImage("Front", root, {50.0F, 0.0F});
    const Ref<Node> child = MakeImage("Child", back);
    const Ref<Node> hidden = MakeImage("Hidden", root);
    hidden->SetActive(false);

    // Ten units right of the centre lies inside all of the boxes: Front spans -50 to 150, the
    // others -100 to 100. Later siblings come first, and a child comes before its parent.
    const auto hits = UIRaycaster::RaycastAll(kCentre + Vector2{10.0F, 0.0F});
    std::vector<std::string> names;
    for (const RaycastResult& hit : hits) {
        names.push_back(hit.node->name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Front", "Child", "Back"}));
    // At -90 the point is left of Front, which begins at -50, so the child of Back is on top.
    EXPECT_EQ(UIRaycaster::RaycastTop(kCentre - Vector2{90.0F, 0.0F}), child);
    // The boxes reach only 50 units up, so 60 hits nothing.
    EXPECT_FALSE(UIRaycaster::RaycastTop(kCentre + Vector2{0.0F, 60.0F}));
}

TEST_F(EventSystemTest, OverridingCanvasSortsItsSubtreeAboveLaterSiblings) {
    const Ref<Node> overlay = MakeImage("Overlay", root);
    const Ref<Node> overlayChild = MakeImage("OverlayChild", overlay);
    const Ref<Node> screen = MakeImage("Screen", root);
    // Added to Overlay but governing its child too; the order set next has no effect until
    // overriding is switched on.
    const Ref<Canvas> sorting = overlay->AddComponent<Canvas>();
    sorting->SetSortingOrder(10);

    EXPECT_EQ(UIRaycaster::RaycastTop(kCentre), screen) << "without override the tree order holds";
    sorting->SetOverrideSorting(true);
    const auto hits = UIRaycaster::RaycastAll(kCentre);
    std::vector<std::string> names;
    for (const RaycastResult& hit : hits) {
        names.push_back(hit.node->name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"OverlayChild", "Overlay", "Screen"}));
    sorting->SetSortingOrder(-1);
    EXPECT_EQ(UIRaycaster::RaycastTop(kCentre), screen) << "a lower order sorts below the tree";
}

TEST_F(EventSystemTest, CanvasFitsTheScreenUniformly) {
    // Twice the design size: one canvas unit is two pixels.
    Input::SetScreenSize(Canvas::kDesignSize * 2.0F);
    MakeImage("Box", root, {300.0F, 0.0F});
    // The box is centred 300 units, or 600 pixels, to the right and covers 400 to 800. An offset
    // of 300 pixels would hit it only if the scale were ignored.
    EXPECT_TRUE(UIRaycaster::RaycastTop(kCentre * 2.0F + Vector2{600.0F, 0.0F}));
    EXPECT_FALSE(UIRaycaster::RaycastTop(kCentre * 2.0F + Vector2{300.0F, 0.0F}));
}

TEST_F(EventSystemTest, EventsReachTheNearestHandlerUpTheHierarchy) {
    const Ref<Node> panel = MakeImage("Panel", root);
    const Ref<EventRecorder> recorder = panel->AddComponent<EventRecorder>();
    // Lies over the panel and takes the hit, but handles no events itself, so they have to travel
    // up to the recorder.
    MakeImage("Label", panel);

    // Moving there first separates the enter event from the press; the tap at the same point then
    // adds no second one.
    Input::MovePointer(kCentre);
    RunFrames(1);
    Tap(kCentre, kCentre);
    Input::AddScroll({0.0F, 1.0F});
    RunFrames(1);
    Input::MovePointer(kCentre + Vector2{300.0F, 0.0F});
    RunFrames(1);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"enter", "down", "up", "scroll", "exit"}));
}

TEST_F(EventSystemTest, DragPastTheThresholdScrollsTheViewInsteadOfClicking) {
    const Ref<Node> view =
        MakeRectNode("List", root, {{0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, {200.0F, 200.0F}, {}});
    view->AddComponent<Image>();
    // Stretched to the view's width and hung from its top edge, 600 high in a view of 200, which
    // leaves 400 units to scroll.
    const Ref<Node> content =
        MakeRectNode("Content", view, {{0.0F, 1.0F}, {1.0F, 1.0F}, {0.5F, 1.0F}, {0.0F, 600.0F}, {}});
    const Ref<ScrollRect> scroll = view->AddComponent<ScrollRect>();
    scroll->SetContent(content->GetComponent<RectTransform>());
    scroll->SetHorizontal(false);
    // Fills the content, so the press lands on a button inside the list and both could claim the
    // gesture.
    const Ref<Node> item = MakeRectNode("Item", content, {{0.0F, 0.0F}, {1.0F, 1.0F}, {0.5F, 0.5F}, {}, {}});
    item->AddComponent<Image>();
    item->AddComponent<Button>()->onClick().AddListener([this] { ++clicks; });
    std::vector<Vector2> reported;
    scroll->onValueChanged().AddListener([&reported](Vector2 position) { reported.push_back(position); });
    RunFrames(1);

    Input::PressPointer(kCentre);
    RunFrames(1);
    Input::MovePointer(kCentre + Vector2{0.0F, EventSystem::kDragThreshold - 1.0F});
    RunFrames(1);
    EXPECT_TRUE(reported.empty()) << "below the threshold nothing moves";
    Input::MovePointer(kCentre + Vector2{0.0F, 100.0F});
    RunFrames(1);
    Input::ReleasePointer(kCentre + Vector2{0.0F, 100.0F});
    RunFrames(1);

    // The content follows the whole distance from the press, with nothing taken off for the
    // threshold.
    EXPECT_NEAR(content->GetComponent<RectTransform>()->anchoredPosition().y, 100.0F, kTolerance);
    ASSERT_FALSE(reported.empty());
    // The position is 1 at the top and falls as the content moves up: 1 - 100 / 400 = 0.75.
    EXPECT_NEAR(reported.back().y, 0.75F, kTolerance);
    EXPECT_EQ(clicks, 0) << "a drag is no click";

    // The drag added no click, so the expected total of 1 comes from this tap alone.
    Tap(kCentre, kCentre + Vector2{0.0F, EventSystem::kDragThreshold - 1.0F});
    EXPECT_EQ(clicks, 1) << "a short wobble still clicks";
}

TEST_F(EventSystemTest, CameraMapsScreenAndWorldBothWays) {
    const Ref<Node> eye = world.CreateNode("Main Camera");
    eye->SetPosition({2.0F, 1.0F, 10.0F});
    const Ref<Camera> camera = eye->AddComponent<Camera>();
    ASSERT_EQ(Camera::main(), camera);

    // 750 pixels span 10 units.
    const Vector3 point = camera->ScreenToWorldPoint({kCentre.x + 75.0F, kCentre.y, 1.0F});
    EXPECT_NEAR(point.x, 3.0F, kTolerance);
    EXPECT_NEAR(point.y, 1.0F, kTolerance);
    EXPECT_NEAR(point.z, 9.0F, kTolerance);
    const Vector3 back = camera->WorldToScreenPoint(point);
    EXPECT_NEAR(back.x, kCentre.x + 75.0F, kTolerance);
    EXPECT_NEAR(back.y, kCentre.y, kTolerance);

    // With no screen size there is no scale to divide by, and the camera's own x is the answer.
    Input::SetScreenSize({0.0F, 0.0F});
    EXPECT_NEAR(camera->ScreenToWorldPoint({100.0F, 100.0F, 0.0F}).x, 2.0F, kTolerance) << "no screen";
}

} // namespace
} // namespace plat::ui::test
