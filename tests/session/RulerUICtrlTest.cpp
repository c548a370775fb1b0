/*
 * Opens the rules dialog from the waiting room's Help button, turns its pages and closes it. Next
 * and Pref drive a ListSwapShowCtrl carousel, whose index the tests read through Page, while the
 * active page nodes show what is on screen. Between turns the tests wait for the slide to end.
 */
#include "session/RulerUICtrl.h"

#include "GameReadingFixture.h"
#include "platform/anim/Animation.h"
#include "toolkit/ListSwapShowCtrl.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

constexpr const char* kRules = "Canvas/UIRoot/GameRulerUI";

// The rules dialog as the waiting room's Help opens it.
class RulerUICtrlTest : public GameReadingFixture {
protected:
    [[nodiscard]] static std::string In(const std::string& path) { return std::string(kRules) + "/" + path; }

    void OpenRules() {
        ReachLobby(false);
        OpenReading();
        ASSERT_TRUE(ui_.Click(At("Content/Top/Help")));
        PumpFrames(1);
        ASSERT_TRUE(ui_.IsActive(kRules));
    }

    // The index counts from 0 while the nodes count from 1: index 1 goes with the node Page2.
    [[nodiscard]] int Page() const {
        return ui_.Find(In("Content/ListSwap"))->GetComponent<ListSwapShowCtrl>()->nowIndex();
    }
    // The page's turn: the carousel takes one change every kChangeSeconds.
    void LetTheSlideEnd() { Pump(ListSwapShowCtrl::kChangeSeconds); }
};

TEST_F(RulerUICtrlTest, OpensOnTheFirstOfThreePagesWithEveryBoundChild) {
    OpenRules();
    for (const char* path :
         {"Content", "Content/Close", "Content/Pref", "Content/Next", "Content/ListSwap",
          "Content/ListSwap/List", "Content/ListSwap/Points/Point", "Content/ListSwap/Target"}) {
        EXPECT_TRUE(ui_.Find(In(path))) << path;
    }
    EXPECT_EQ(ui_.Find(In("Content/ListSwap/List"))->childCount(), 3);
    EXPECT_EQ(Page(), 0);
    EXPECT_TRUE(ui_.IsActive(In("Content/ListSwap/List/Page1")));
    EXPECT_EQ(console_.Count(plat::LogType::Error), 0U);
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0U);
}

TEST_F(RulerUICtrlTest, NextAndPrefMoveAPage) {
    OpenRules();
    // Waits before the first tap as well, so that the tap does not fall within the carousel's
    // change interval after opening.
    LetTheSlideEnd();
    ASSERT_TRUE(ui_.Click(In("Content/Next")));
    // The index moves with the tap itself, but which page nodes are active is checked only after
    // the slide.
    EXPECT_EQ(Page(), 1);
    LetTheSlideEnd();
    EXPECT_TRUE(ui_.IsActive(In("Content/ListSwap/List/Page2")));
    EXPECT_FALSE(ui_.IsActive(In("Content/ListSwap/List/Page1")));

    ASSERT_TRUE(ui_.Click(In("Content/Next")));
    LetTheSlideEnd();
    EXPECT_EQ(Page(), 2);
    ASSERT_TRUE(ui_.Click(In("Content/Pref")));
    LetTheSlideEnd();
    EXPECT_EQ(Page(), 1);
    EXPECT_TRUE(ui_.IsActive(In("Content/ListSwap/List/Page2")));
}

TEST_F(RulerUICtrlTest, CloseDestroysTheDialogHalfASecondLater) {
    OpenRules();
    const plat::Ref<plat::Node> rules = ui_.Find(kRules);
    ASSERT_TRUE(ui_.Click(In("Content/Close")));
    EXPECT_TRUE(ui_.Find(In("Content"))->GetComponent<plat::anim::Animation>()->isPlaying());
    // Rounded to whole frames, so that the loss of a fraction in the division cannot drop a frame.
    const int frames = static_cast<int>(std::lround(RulerUICtrl::kCloseSeconds / kFrameSeconds));
    PumpFrames(frames - 1);
    EXPECT_TRUE(rules) << "not a frame before half a second";
    // Tapped one frame before the end on purpose: if this restarted the close, the dialog would
    // still be there after the next frame.
    ASSERT_TRUE(ui_.Click(In("Content/Close"))) << "a second tap changes nothing";
    PumpFrames(1);
    EXPECT_FALSE(rules) << "destroyed";
    EXPECT_TRUE(ui_.IsActive(kReading)) << "the waiting room stays";
}

} // namespace
} // namespace bingo::test
