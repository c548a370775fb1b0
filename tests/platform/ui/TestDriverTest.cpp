/*
 * Checks that a driver's click behaves like a finger: it goes through hit testing and input
 * frames, and reaches the button's listeners only if nothing covers or blocks the button.
 * ClickDirect leaves out the hit test, so the two are compared on the same covered screen. The
 * fixture resets the static input state around each test and hangs its screens below the scene
 * canvas's UI root. Listeners feed one click counter, which is compared with what the driver
 * returned.
 */
#include "platform/testing/TestDriver.h"

#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "tests/platform/ui/UiFixture.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace plat::ui::test {
namespace {

constexpr RectLayout kFullScreen{{0.0F, 0.0F}, {1.0F, 1.0F}, {0.5F, 0.5F}, {0.0F, 0.0F}, {}};
// Away from the canvas centre, so that a tap at the wrong point misses.
constexpr RectLayout kPanel{{0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, {400.0F, 300.0F}, {150.0F, 100.0F}};
// The pivot is the lower-left corner, so the button spans x 40 to 160 and y -90 to -30 from the
// panel's centre. With the panel at (150, 100), the button's centre lies at (250, 40) from the
// canvas centre. The node's own position is a corner, not the point to tap.
constexpr RectLayout kCloseButton{{0.5F, 0.5F}, {0.5F, 0.5F}, {0.0F, 0.0F}, {120.0F, 60.0F}, {40.0F, -90.0F}};

// A screen under the scene canvas: "Screen/Panel/Close", each node with an image.
struct Screen {
    Ref<Node> root;
    Ref<Node> panel;
    Ref<Button> close;
};

// A new node becomes the last child and so lies above its earlier siblings, which the cover cases
// depend on.
Ref<Node> MakeImage(std::string name, const Ref<Node>& parent, const RectLayout& layout) {
    const Ref<Node> node = World::Instance().CreateNode(std::move(name), parent);
    node->AddComponent<RectTransform>()->Apply(layout);
    node->AddComponent<Image>();
    return node;
}

class TestDriverTest : public UiFixture {
protected:
    // Input is static state: it is reset here against leftovers and again in the destructor, so a
    // screen size set by one test does not reach the next.
    TestDriverTest() {
        Input::Reset();
        uiRoot = Canvas::CreateSceneCanvas()->Find(Canvas::kUIRootName);
    }
    ~TestDriverTest() override { Input::Reset(); }

    // May be called repeatedly within a test. The listeners of all the screens add to the same
    // counter, so the caller has to set clicks back and remove the old screen.
    Screen MakeScreen() {
        Screen screen;
        screen.root = MakeImage("Screen", uiRoot, kFullScreen);
        screen.panel = MakeImage("Panel", screen.root, kPanel);
        screen.close = MakeImage("Close", screen.panel, kCloseButton)->AddComponent<Button>();
        screen.close->onClick().AddListener([this] { ++clicks; });
        return screen;
    }

    Ref<Node> uiRoot;
    int clicks = 0;
};

TEST_F(TestDriverTest, ClickReachesListenersOnlyWhenAFingerCouldPressTheButton) {
    struct Situation {
        const char* description;
        // A plain function pointer is enough, as the lambdas capture nothing and work on the
        // screen passed to them.
        void (*arrange)(const Screen& screen);
        bool delivered;
    };
    const Situation situations[] = {
        {"plain button", [](const Screen&) {}, true},
        {"not interactable", [](const Screen& screen) { screen.close->SetInteractable(false); }, false},
        {"disabled", [](const Screen& screen) { screen.close->SetEnabled(false); }, false},
        {"parent inactive", [](const Screen& screen) { screen.panel->SetActive(false); }, false},
        {"canvas group above not interactable",
         [](const Screen& screen) { screen.root->AddComponent<CanvasGroup>()->SetInteractable(false); },
         false},
        {"disabled canvas group is ignored",
         [](const Screen& screen) {
             // The same group as in the case before, but disabled, so its interactable flag has no
             // say.
             const auto group = screen.root->AddComponent<CanvasGroup>();
             group->SetInteractable(false);
             group->SetEnabled(false);
         },
         true},
        {"nearer group ignores the parent groups",
         [](const Screen& screen) {
             // The root's group alone would block the click. The panel's group cuts off its
             // influence and is itself interactable by default.
             screen.root->AddComponent<CanvasGroup>()->SetInteractable(false);
             screen.panel->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
         },
         true},
        {"canvas group above blocks no raycasts",
         [](const Screen& screen) { screen.panel->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
         false},
        {"no raycast target",
         [](const Screen& screen) { screen.close->node()->GetComponent<Image>()->SetRaycastTarget(false); },
         false},
        {"a child's raycast target stands for the button",
         [](const Screen& screen) {
             // The button's own image no longer takes the hit, so it lands on Label and is passed
             // up to the button above.
             screen.close->node()->GetComponent<Image>()->SetRaycastTarget(false);
             MakeImage("Label", screen.close->node(), kFullScreen);
         },
         true},
        {"covered by a later node",
         [](const Screen& screen) { MakeImage("Cover", screen.root, kFullScreen); }, false},
        {"covered by a node that is no raycast target",
         [](const Screen& screen) {
             MakeImage("Cover", screen.root, kFullScreen)->GetComponent<Image>()->SetRaycastTarget(false);
         },
         true},
        {"covered by an earlier node of a canvas sorted above",
         [](const Screen& screen) {
             // As first sibling the overlay would lie below Screen. Its overriding sorting order
             // of 1 lifts it above, so canvas order outweighs sibling order.
             const Ref<Node> overlay = MakeImage("Overlay", screen.root->parent(), kFullScreen);
             overlay->SetAsFirstSibling();
             const auto canvas = overlay->AddComponent<Canvas>();
             canvas->SetOverrideSorting(true);
             canvas->SetSortingOrder(1);
         },
         false},
    };
    for (const auto& situation : situations) {
        SCOPED_TRACE(situation.description);
        clicks = 0;
        const Screen screen = MakeScreen();
        situation.arrange(screen);

        // This driver starts at the UI root, so its paths lack the Canvas/UIRoot prefix that a
        // driver without a root needs.
        TestDriver driver(screen.root->parent());
        EXPECT_EQ(driver.Click("Screen/Panel/Close"), situation.delivered);
        EXPECT_EQ(clicks, situation.delivered ? 1 : 0);
        // Runs backwards so that removing a child does not shift the indices still to come. A
        // cover left behind would decide the next situation, and a second Screen would make the
        // path ambiguous.
        for (int index = uiRoot->childCount() - 1; index >= 0; --index) {
            world.DestroyImmediate(uiRoot->GetChild(index));
        }
    }
}

TEST_F(TestDriverTest, ClickTapsTheCentreOnAnyScreenSizeWithoutMovingTheClock) {
    // At one and a half times the design size, layout units and screen points differ, so a tap
    // computed without conversion would go astray.
    Input::SetScreenSize(Canvas::kDesignSize * 1.5F);
    MakeScreen();
    RunFrames(3);
    const double time = Time::time();
    const std::int64_t frameCount = Time::frameCount();

    TestDriver driver;
    EXPECT_TRUE(driver.Click("Canvas/UIRoot/Screen/Panel/Close"));
    EXPECT_EQ(clicks, 1);
    // Compared exactly: the frames that the driver runs are counted but take no time, so a click
    // does not advance anything that depends on the clock.
    EXPECT_EQ(Time::time(), time);
    EXPECT_EQ(Time::frameCount(), frameCount + 3) << "a frame to show the screen, a press and a release";
}

TEST_F(TestDriverTest, ClickDirectSkipsHitTestingAndClickNeedsARectangle) {
    const Screen screen = MakeScreen();
    MakeImage("Cover", screen.root, kFullScreen);
    // This node has no RectTransform and so no centre to tap. ClickDirect needs no place and
    // works, while Click throws.
    const Ref<Button> lone = world.CreateNode("Lone")->AddComponent<Button>();
    lone->onClick().AddListener([this] { ++clicks; });
    TestDriver driver;

    EXPECT_TRUE(driver.ClickDirect("Canvas/UIRoot/Screen/Panel/Close"));
    EXPECT_TRUE(driver.ClickDirect("Lone"));
    EXPECT_EQ(clicks, 2);
    // A covered button is an ordinary refusal and gives false; a target without a rectangle is a
    // mistake in the call and throws. Neither adds to the two clicks.
    EXPECT_FALSE(driver.Click("Canvas/UIRoot/Screen/Panel/Close"));
    EXPECT_THROW(driver.Click("Lone"), std::invalid_argument);
    EXPECT_EQ(clicks, 2);
}

} // namespace
} // namespace plat::ui::test
