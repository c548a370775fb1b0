/*
 * Drives a carousel of three pages in a headless game and checks its current index, active pages,
 * dots, indicator and page change callback. MakeCarousel builds the scene from a template and runs
 * the first frame; the tests then advance time in fixed frames, so each wait and each slide
 * position is known exactly. A page change is asked for by calling AddPage or ReducePage, or by a
 * simulated swipe. Accepted changes reach the callback, which records them in a list shared with
 * the test. Tests that look at a slide run a frame of no length after the change, before they let
 * time pass.
 */
#include "toolkit/ListSwapShowCtrl.h"

#include "platform/anim/Easing.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Template.h"
#include "tests/support/HeadlessGame.h"
#include "toolkit/ToolkitComponents.h"

#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace bingo {
namespace {

using plat::Node;
using plat::Ref;
using plat::Vector2;
using plat::ui::Input;

// An eighth of a second is exact in binary, so four frames add up to exactly 0.5 s.
constexpr double kFrame = 0.125;
// Four frames of 0.125 s make the 0.5 s that must pass between two page changes. The slide takes
// equally long.
constexpr int kFramesPerChange = 4;
// Must match the page width in the template below.
constexpr float kPageWidth = 600.0F;
// The default screen shows the canvas one to one: its centre is the canvas origin.
constexpr Vector2 kCentre{567.0F, 375.0F};
// A tenth of the default screen width of 1134 pixels, in whole pixels.
constexpr float kTenthOfTheScreen = 113.0F;

// Three pages of 600 x 400, dots of 20 x 20 under "Points" and an indicator; a strip without a carousel
// at the bottom of the screen.
constexpr const char* kCarouselTemplate = R"({
    "rect": {"sizeDelta": [600, 400]},
    "components": [{"type": "Image"}, {"type": "ListSwapShowCtrl", "properties": {"isLoop": LOOP}}],
    "children": [
        {"name": "List", "rect": {"sizeDelta": [600, 400]}, "children": [
            {"name": "Page0", "rect": {"sizeDelta": [600, 400]}, "components": [{"type": "Image"}]},
            {"name": "Page1", "rect": {"sizeDelta": [600, 400]}, "components": [{"type": "Image"}]},
            {"name": "Page2", "rect": {"sizeDelta": [600, 400]}, "components": [{"type": "Image"}]}]},
        {"name": "Points", "rect": {"sizeDelta": [200, 20], "anchoredPosition": [0, -180]}, "children": [
            {"name": "Point", "active": false, "rect": {"sizeDelta": [20, 20]}}]},
        {"name": "Target", "rect": {"sizeDelta": [24, 24]}}]
})";

// Owns the scene nodes and the record of callbacks. A test calls MakeCarousel first, because the
// nodes are empty until then.
class ListSwapShowCtrlTest : public test::HeadlessGame {
protected:
    // The component types are registered before the template is instantiated, since the template
    // refers to ListSwapShowCtrl by name. The callback is set before the first frame runs, so a
    // change reported during the start would be recorded too.
    void MakeCarousel(bool loop) {
        RegisterToolkitComponents();
        const Ref<Node> canvas = plat::ui::Canvas::CreateSceneCanvas();
        const Ref<Node> uiRoot = canvas->Find(plat::ui::Canvas::kUIRootName);
        const Ref<Node> strip = plat::World::Instance().CreateNode("Strip", uiRoot);
        const auto stripRect = strip->AddComponent<plat::ui::RectTransform>();
        stripRect->SetSizeDelta({1134.0F, 100.0F});
        // Puts the middle of the strip 320 below the canvas origin, at screen height 375 - 320 =
        // 55. It covers 5 to 105, clear of the carousel, which covers 175 to 575.
        stripRect->SetAnchoredPosition({0.0F, -320.0F});
        strip->AddComponent<plat::ui::Image>();
        std::string text = kCarouselTemplate;
        // The template is not valid JSON until this placeholder has become true or false.
        text.replace(text.find("LOOP"), 4, loop ? "true" : "false");
        carousel = plat::ui::Template::FromJson(text, "Carousel")->Instantiate(uiRoot);
        ctrl = carousel->GetComponent<ListSwapShowCtrl>();
        ctrl->pageChangeCallback = ListSwapShowCtrl::PageChangeCallback(
            [this](bool edge, int index, int step) { changes.emplace_back(edge, index, step); });
        RunFrames(1);
    }

    void RunFrames(int count) { driver_.RunFrames(count, kFrame); }
    void WaitForTheNextChange() { RunFrames(kFramesPerChange); }
    // A frame of no length: tweens made between frames start at the current time.
    void StartTweens() { driver_.RunFrames(1, 0.0); }

    // Presses and releases in separate frames, so that the game sees both states of the pointer. A
    // swipe therefore takes 0.25 s, which counts towards the wait between page changes.
    void Swipe(Vector2 from, float dx) {
        Input::PressPointer(from);
        RunFrames(1);
        Input::ReleasePointer(from + Vector2{dx, 0.0F});
        RunFrames(1);
    }

    [[nodiscard]] Ref<Node> Page(int index) const {
        return carousel->Find("List/Page" + std::to_string(index));
    }
    [[nodiscard]] std::vector<bool> ActivePages() const {
        return {Page(0)->activeSelf(), Page(1)->activeSelf(), Page(2)->activeSelf()};
    }

    Ref<Node> carousel;
    Ref<ListSwapShowCtrl> ctrl;
    // The arguments of each callback in order: whether an edge was reached, the new index and the
    // step, 1 or -1.
    std::vector<std::tuple<bool, int, int>> changes;
};

TEST_F(ListSwapShowCtrlTest, StartShowsTheFirstPageAndLaysOutOneDotPerPage) {
    MakeCarousel(false);

    EXPECT_EQ(ctrl->nowIndex(), 0);
    EXPECT_EQ(ActivePages(), (std::vector<bool>{true, false, false}));
    const Ref<Node> points = carousel->Find("Points");
    // Must hold before the loop below indexes the cache.
    ASSERT_EQ(ctrl->pointsCache().size(), 3U);
    EXPECT_EQ(points->childCount(), 4) << "the template and three dots";
    // Dots 20 wide are set side by side and centred on their parent: three of them sit at -20, 0
    // and 20.
    const std::vector<float> dotX{-20.0F, 0.0F, 20.0F};
    for (std::size_t index = 0; index < dotX.size(); ++index) {
        const Ref<Node>& dot = ctrl->pointsCache()[index];
        EXPECT_EQ(dot->parent(), points);
        EXPECT_TRUE(dot->activeSelf());
        EXPECT_EQ(dot->localPosition(), (plat::Vector3{dotX[index], 0.0F, 0.0F}));
    }
    EXPECT_EQ(carousel->Find("Target")->position(), ctrl->pointsCache()[0]->position());
}

TEST_F(ListSwapShowCtrlTest, InitialisingAgainReplacesTheDots) {
    MakeCarousel(false);
    std::vector<Ref<plat::ui::RectTransform>> pages;
    for (int index = 0; index < 3; ++index) {
        pages.push_back(Page(index)->GetComponent<plat::ui::RectTransform>());
    }
    ctrl->InitSwapList(pages, 4);

    EXPECT_EQ(ctrl->nowIndex(), 1) << "4 modulo 3";
    EXPECT_EQ(ActivePages(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(ctrl->pointsCache().size(), 3U);
    // One template and three dots again; had the first set stayed, there would be seven children.
    EXPECT_EQ(carousel->Find("Points")->childCount(), 4);
    EXPECT_EQ(carousel->Find("Target")->position(), ctrl->pointsCache()[1]->position());

    pages.pop_back();
    ctrl->InitSwapList(pages, 0);
    EXPECT_EQ(carousel->Find("Points")->childCount(), 3) << "the template and two dots";
    // The two dots of the previous call remain.
    ctrl->InitSwapList({}, 0);
    EXPECT_EQ(ctrl->pointsCache().size(), 2U) << "an empty list is ignored";
}

TEST_F(ListSwapShowCtrlTest, PageChangesWaitHalfASecondAfterTheLastOne) {
    MakeCarousel(false);
    ctrl->AddPage();
    EXPECT_EQ(ctrl->nowIndex(), 0) << "right after the start";

    // The frame that started the carousel counts: 0.375 s, then 0.5 s.
    RunFrames(kFramesPerChange - 2);
    // 0.375 s after the start this call is refused as well. The next one succeeds at 0.5 s, so a
    // call refused for coming too early does not restart the wait.
    ctrl->AddPage();
    EXPECT_EQ(ctrl->nowIndex(), 0);
    RunFrames(1);
    ctrl->AddPage();
    EXPECT_EQ(ctrl->nowIndex(), 1);
    ctrl->ReducePage();
    EXPECT_EQ(ctrl->nowIndex(), 1) << "within 0.5 s of the change";
}

TEST_F(ListSwapShowCtrlTest, CallbackTellsTheEdgeTheIndexAndTheStep) {
    MakeCarousel(false);
    // The calls go from 0 to 1, from 1 to 2, and then past the end. The third changes nothing and
    // adds no callback.
    for (int change = 0; change < 3; ++change) {
        WaitForTheNextChange();
        ctrl->AddPage();
    }
    EXPECT_EQ(ctrl->nowIndex(), 2) << "no looping: the last page stays";

    // Three frames are 0.375 s since the refused call at the last page, and the fourth completes
    // 0.5 s. Unlike a call that comes too early, a call refused at the edge does start a new wait.
    RunFrames(kFramesPerChange - 1);
    ctrl->ReducePage();
    EXPECT_EQ(ctrl->nowIndex(), 2) << "the refused AddPage restarted the wait";
    RunFrames(1);
    ctrl->ReducePage();
    WaitForTheNextChange();
    ctrl->ReducePage();
    WaitForTheNextChange();
    ctrl->ReducePage();

    EXPECT_EQ(ctrl->nowIndex(), 0);
    // The edge flag tells that the new page is the first or the last one, here index 2 and index
    // 0. The refused calls at both ends left no entry.
    EXPECT_EQ(changes, (std::vector<std::tuple<bool, int, int>>{
                           {false, 1, 1}, {true, 2, 1}, {false, 1, -1}, {true, 0, -1}}));
}

TEST_F(ListSwapShowCtrlTest, LoopingWrapsAtBothEnds) {
    MakeCarousel(true);
    WaitForTheNextChange();
    ctrl->ReducePage();
    EXPECT_EQ(ctrl->nowIndex(), 2);
    StartTweens();
    WaitForTheNextChange();
    ctrl->AddPage();
    EXPECT_EQ(ctrl->nowIndex(), 0);
    // With looping the edge flag stays false, even on the first and last page.
    EXPECT_EQ(changes, (std::vector<std::tuple<bool, int, int>>{{false, 2, -1}, {false, 0, 1}}));

    StartTweens();
    RunFrames(kFramesPerChange);
    EXPECT_EQ(ActivePages(), (std::vector<bool>{true, false, false}));
    EXPECT_FLOAT_EQ(Page(0)->localPosition().x, 0.0F);
}

TEST_F(ListSwapShowCtrlTest, SlideMovesBothPagesByAPageWidthAndTheIndicatorToTheDot) {
    MakeCarousel(false);
    WaitForTheNextChange();
    ctrl->AddPage();
    // Both pages are active while they slide; the old one is switched off at the end.
    EXPECT_EQ(ActivePages(), (std::vector<bool>{true, true, false}));
    EXPECT_FLOAT_EQ(Page(1)->localPosition().x, kPageWidth) << "beside the old page";

    StartTweens();
    RunFrames(kFramesPerChange / 2);
    // Two of the four frames are half of the slide. The expected position is taken from the
    // default easing itself, so the check does not assume a particular curve. The two offsets, 600
    // * (1 - eased) and -600 * eased, stay one page width apart.
    const float eased = plat::anim::Easing::Evaluate(plat::anim::kDefaultEase, 0.5F);
    EXPECT_NEAR(Page(1)->localPosition().x, kPageWidth * (1.0F - eased), 0.01F);
    EXPECT_NEAR(Page(0)->localPosition().x, -kPageWidth * eased, 0.01F);

    RunFrames(2);
    EXPECT_FLOAT_EQ(Page(1)->localPosition().x, 0.0F);
    EXPECT_FLOAT_EQ(Page(0)->localPosition().x, -kPageWidth);
    EXPECT_EQ(ActivePages(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(carousel->Find("Target")->position(), ctrl->pointsCache()[1]->position());

    // Four frames have passed since AddPage, just enough for the next change to be accepted.
    ctrl->ReducePage();
    EXPECT_FLOAT_EQ(Page(0)->localPosition().x, -kPageWidth) << "placed on the left of page 1";
    StartTweens();
    RunFrames(kFramesPerChange);
    EXPECT_FLOAT_EQ(Page(0)->localPosition().x, 0.0F);
    EXPECT_FLOAT_EQ(Page(1)->localPosition().x, kPageWidth);
    EXPECT_EQ(ActivePages(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(carousel->Find("Target")->position(), ctrl->pointsCache()[0]->position());
}

TEST_F(ListSwapShowCtrlTest, SwipeLongerThanATenthOfTheScreenTurnsThePage) {
    MakeCarousel(false);
    WaitForTheNextChange();
    // 113 pixels do not turn the page and 114 do. The short swipe does not start a wait either, or
    // the longer one right after it would be refused.
    Swipe(kCentre, -kTenthOfTheScreen);
    EXPECT_EQ(ctrl->nowIndex(), 0) << "exactly a tenth";

    Swipe(kCentre, -kTenthOfTheScreen - 1.0F);
    EXPECT_EQ(ctrl->nowIndex(), 1) << "leftward: the next page";
    // Takes effect two frames, 0.25 s, after the change, so it is refused although it is long
    // enough.
    Swipe(kCentre, 300.0F);
    EXPECT_EQ(ctrl->nowIndex(), 1) << "a second swipe within 0.5 s";

    WaitForTheNextChange();
    Swipe(kCentre, 300.0F);
    EXPECT_EQ(ctrl->nowIndex(), 0) << "rightward: the previous page";
}

TEST_F(ListSwapShowCtrlTest, SwipeCountsOnlyFromACarouselWhileChangesAreAllowed) {
    MakeCarousel(false);
    WaitForTheNextChange();
    // Long enough to turn a page, so the refusal comes from where the pointer went down.
    Swipe({kCentre.x, 55.0F}, -400.0F);
    EXPECT_EQ(ctrl->nowIndex(), 0) << "pressed on the strip";

    ctrl->canChangePage = false;
    Swipe(kCentre, -400.0F);
    EXPECT_EQ(ctrl->nowIndex(), 0);
    // canChangePage stops swipes but not direct calls.
    ctrl->AddPage();
    EXPECT_EQ(ctrl->nowIndex(), 1) << "the buttons still page";
}

TEST_F(ListSwapShowCtrlTest, WithoutAutoInitTheCarouselWaitsForItsList) {
    RegisterToolkitComponents();
    // This template has neither dots nor an indicator, and its one page must not be picked up
    // while isAutoInit is false.
    const Ref<Node> copy = plat::ui::Template::FromJson(R"({"rect": {}, "components": [
        {"type": "ListSwapShowCtrl", "properties": {"isAutoInit": false, "canChangePage": false}}],
        "children": [{"name": "List", "rect": {}, "children": [{"name": "Page0", "rect": {}}]}]})",
                                                        "Rules")
                               ->Instantiate();
    const auto rules = copy->GetComponent<ListSwapShowCtrl>();
    // Five frames are longer than the 0.5 s wait, so AddPage is not refused for being early and
    // has to cope with an empty list.
    RunFrames(kFramesPerChange + 1);
    rules->AddPage();

    EXPECT_FALSE(rules->canChangePage);
    EXPECT_TRUE(rules->showList.empty());
    EXPECT_TRUE(changes.empty());
}

} // namespace
} // namespace bingo
