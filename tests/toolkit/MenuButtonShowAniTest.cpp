/*
 * Plays the show and hide animations of a menu of four stacked buttons and checks positions at
 * chosen times, then checks how tabs are selected. The fixture builds the menu from a template,
 * runs one frame and notes where the stack rests while hidden. After starting an animation a test
 * runs a frame of no length and then steps through time, comparing the stack's position and the
 * height of each button. Selections arrive through onMenuSelect and are collected in a list, while
 * the animations report their end through a callback that raises a counter.
 */
#include "toolkit/MenuButtonShowAni.h"

#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Template.h"
#include "tests/support/HeadlessGame.h"
#include "toolkit/ToolkitComponents.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo {
namespace {

using plat::Node;
using plat::Ref;
using plat::Vector3;

// The distance between unfolded buttons when the template sets no _buttonHeight. It is more than
// the button's own height of 120.
constexpr float kHeight = 132.0F;
// Frames of 0.05 s are not exact in binary, so positions are compared with a small margin.
constexpr float kTolerance = 0.01F;
// Frames of 0.05 s: four make a 0.2 s step, two a 0.1 s step.
constexpr double kFrame = 0.05;

// Four stacked buttons B0 to B3 hidden above the show position, and the arrow.
constexpr const char* kMenuTemplate = R"({
    "rect": {"sizeDelta": [300, 700]},
    "components": [{"type": "MenuButtonShowAni"}],
    "children": [
        {"name": "MenuButtons", "rect": {"sizeDelta": [200, 120], "anchoredPosition": [0, 500]}, "children": [
            {"name": "B0", "rect": {"sizeDelta": [200, 120]}, "components": [{"type": "Image"}, {"type": "Button"}]},
            {"name": "B1", "rect": {"sizeDelta": [200, 120]}, "components": [{"type": "Image"}, {"type": "Button"}]},
            {"name": "B2", "rect": {"sizeDelta": [200, 120]}, "components": [{"type": "Image"}, {"type": "Button"}]},
            {"name": "B3", "rect": {"sizeDelta": [200, 120]}, "components": [{"type": "Image"}, {"type": "Button"}]}]},
        {"name": "MenuButtonsShowPos", "rect": {"anchoredPosition": [0, 250]}},
        {"name": "Arrow", "rect": {"sizeDelta": [30, 30], "anchoredPosition": [-200, 0]}}]
})";

class MenuButtonShowAniTest : public test::HeadlessGame {
protected:
    MenuButtonShowAniTest() {
        RegisterToolkitComponents();
        const Ref<Node> canvas = plat::ui::Canvas::CreateSceneCanvas();
        menu = plat::ui::Template::FromJson(kMenuTemplate, "Menu")
                   ->Instantiate(canvas->Find(plat::ui::Canvas::kUIRootName));
        ani = menu->GetComponent<MenuButtonShowAni>();
        ani->onMenuSelect = plat::Delegate<void(int)>([this](int index) { selected.push_back(index); });
        Step(1);
        // Read after the first frame and before an animation has moved the stack; the hide test
        // expects the stack to return here.
        hiddenPosition = Stack()->position();
    }

    void Step(int frames) { driver_.RunFrames(frames, kFrame); }
    // A frame of no length: the sequence made between frames starts at the current time.
    void StartTweens() { driver_.RunFrames(1, 0.0); }

    [[nodiscard]] Ref<Node> Stack() const { return menu->Find("MenuButtons"); }
    // Local heights in child order, B0 first. B3 is the last child and stays at 0 throughout.
    [[nodiscard]] std::vector<float> ButtonHeights() const {
        std::vector<float> heights;
        for (int child = 0; child < Stack()->childCount(); ++child) {
            heights.push_back(Stack()->GetChild(child)->localPosition().y);
        }
        return heights;
    }

    void ExpectHeights(const std::vector<float>& expected) const {
        const std::vector<float> heights = ButtonHeights();
        // Leaves only this helper when the counts differ, which keeps the loop below within both
        // lists.
        ASSERT_EQ(heights.size(), expected.size());
        for (std::size_t child = 0; child < expected.size(); ++child) {
            EXPECT_NEAR(heights[child], expected[child], kTolerance) << "child " << child;
        }
    }

    void ExpectStackAt(Vector3 position) const {
        EXPECT_NEAR(Stack()->position().x, position.x, kTolerance);
        EXPECT_NEAR(Stack()->position().y, position.y, kTolerance);
    }

    Ref<Node> menu;
    Ref<MenuButtonShowAni> ani;
    Vector3 hiddenPosition;
    std::vector<int> selected;
    int finished = 0;
};

// The timeline has four steps of 0.2 s. The stack first moves to the show position, then B0, B1
// and B2 drop one slot together, then B0 and B1 drop another, and finally B0 alone. The final
// heights are -396, -264, -132 and 0.
TEST_F(MenuButtonShowAniTest, UnfoldsOneSlotPerStepInZeroPointEightSeconds) {
    ani->PlayShowAnimation(MenuButtonShowAni::Callback([this] { ++finished; }));
    StartTweens();
    const Vector3 showPosition = menu->Find("MenuButtonsShowPos")->position();

    Step(2);
    EXPECT_NEAR(Stack()->position().y, (hiddenPosition.y + showPosition.y) / 2.0F, kTolerance) << "linear";
    Step(2);
    ExpectStackAt(showPosition);
    ExpectHeights({0.0F, 0.0F, 0.0F, 0.0F});
    // 0.3 s in, halfway through the first drop: three buttons are at -66.
    Step(2);
    ExpectHeights({-kHeight / 2.0F, -kHeight / 2.0F, -kHeight / 2.0F, 0.0F});
    Step(2);
    ExpectHeights({-kHeight, -kHeight, -kHeight, 0.0F});
    Step(4);
    ExpectHeights({-2.0F * kHeight, -2.0F * kHeight, -kHeight, 0.0F});
    // 0.75 s in, the last step is still running. The next frame reaches 0.8 s, and the callback is
    // expected after one frame more.
    Step(3);
    EXPECT_EQ(finished, 0);
    Step(1);
    ExpectHeights({-3.0F * kHeight, -2.0F * kHeight, -kHeight, 0.0F});
    Step(1);
    EXPECT_EQ(finished, 1) << "at the end";
}

TEST_F(MenuButtonShowAniTest, FoldsUpwardOneSlotPerStepThenHidesTheStack) {
    ani->PlayShowAnimation({});
    StartTweens();
    // 17 frames are 0.85 s, enough to finish the 0.8 s show animation before hiding starts.
    Step(17);
    ani->PlayHideenAnimation(MenuButtonShowAni::Callback([this] { ++finished; }));
    StartTweens();

    // Folding takes 0.1 s per slot, in the reverse order: B0 joins B1 at -264, both join B2 at
    // -132, and the three join B3 at 0.
    Step(2);
    ExpectHeights({-2.0F * kHeight, -2.0F * kHeight, -kHeight, 0.0F});
    Step(2);
    ExpectHeights({-kHeight, -kHeight, -kHeight, 0.0F});
    Step(2);
    ExpectHeights({0.0F, 0.0F, 0.0F, 0.0F});
    ExpectStackAt(menu->Find("MenuButtonsShowPos")->position());
    // The stack starts back at 0.3 s and needs 0.2 s, so at 0.45 s it is still moving and the
    // callback has not run.
    Step(3);
    EXPECT_EQ(finished, 0);
    Step(1);
    ExpectStackAt(hiddenPosition);
    Step(1);
    EXPECT_EQ(finished, 1);
}

// Tabs count from the last child backwards: with four buttons, tab 0 is child 3 and tab 3 is child
// 0.
TEST_F(MenuButtonShowAniTest, TabZeroIsTheLastChildAndGetsTheArrow) {
    ani->DoMenuSelect(0);
    // Find looks up a path from the menu, so an arrow that now sits below a button is no longer
    // found by its bare name.
    EXPECT_EQ(menu->Find("Arrow"), Ref<Node>{}) << "moved under its tab";
    EXPECT_EQ(Stack()->GetChild(3)->Find("Arrow")->localPosition(), Vector3::zero());
    EXPECT_EQ(selected, std::vector<int>{0});

    ani->UpdateMenuButtons(3);
    EXPECT_TRUE(Stack()->GetChild(0)->Find("Arrow"));
    EXPECT_EQ(selected, std::vector<int>{0}) << "no callback";

    ani->DoMenuSelect(4);
    EXPECT_TRUE(Stack()->GetChild(0)->Find("Arrow")) << "no such tab";
    EXPECT_EQ(selected, std::vector<int>{0});
}

TEST_F(MenuButtonShowAniTest, TappingAnUnfoldedButtonSelectsItsTab) {
    // Folded buttons lie on top of each other, so they are spread out before being clicked.
    ani->PlayShowAnimation({});
    StartTweens();
    Step(17);
    plat::ui::TestDriver driver;

    EXPECT_TRUE(driver.Click("Canvas/UIRoot/Menu/MenuButtons/B0"));
    EXPECT_TRUE(driver.Click("Canvas/UIRoot/Menu/MenuButtons/B2"));
    // B0 is child 0 and so tab 3; B2 is child 2 and so tab 1.
    EXPECT_EQ(selected, (std::vector<int>{3, 1}));
    EXPECT_TRUE(Stack()->GetChild(2)->Find("Arrow"));
}

TEST_F(MenuButtonShowAniTest, TemplateSetsTheButtonHeight) {
    const Ref<Node> copy = plat::ui::Template::FromJson(R"({"components": [
        {"type": "MenuButtonShowAni", "properties": {"_buttonHeight": 100}}],
        "children": [{"name": "MenuButtons", "children": [{"name": "A"}, {"name": "B"}]},
                     {"name": "MenuButtonsShowPos"}]})",
                                                        "Shop")
                               ->Instantiate();
    copy->GetComponent<MenuButtonShowAni>()->PlayShowAnimation({});
    StartTweens();
    // Two buttons need one move and one drop, 0.4 s or eight frames; the ninth makes sure the end
    // is reached. A then lies one slot of 100 below B.
    Step(9);
    EXPECT_NEAR(copy->Find("MenuButtons/A")->localPosition().y, -100.0F, kTolerance);
    EXPECT_EQ(ani->buttonUnActiveColor,
              (plat::Color{154.0F / 255.0F, 154.0F / 255.0F, 154.0F / 255.0F, 1.0F}));
}

} // namespace
} // namespace bingo
