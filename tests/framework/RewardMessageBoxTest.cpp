/*
 * Follows the reward box from opening through the coin grant to the confirm button and the
 * closing. The fixture prepares assets, component types and a canvas, and Show opens a box and
 * runs the one frame in which it starts. The tests then step the clock and look nodes up by their
 * path in the scene. Grants land in grants_ and the box's callback counts in callbacks_, so a test
 * can check both when a call came and how often.
 */
#include "framework/RewardMessageBox.h"

#include "framework/FrameworkComponents.h"
#include "framework/FrameworkHooks.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "platform/anim/AnimComponents.h"
#include "platform/anim/Animation.h"
#include "platform/io/AppPaths.h"
#include "platform/testing/ScreenDrawing.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "tests/support/FrameworkFixture.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

constexpr const char* kBox = "Canvas/UIRoot/RewardMessageBox";
constexpr const char* kSure = "Canvas/UIRoot/RewardMessageBox/Content/Sure";
// A frame lasts 0.125 seconds, so a delay of 0.5 gives 0.5 / 0.125 = 4 frames. Rounding keeps a
// quotient just under a whole number from being cut down by the cast.
const int kHalfSecondFrames = static_cast<int>(std::lround(RewardMessageBox::kGrantSeconds / 0.125));

// The packaged reward box on the scene's canvas, its coin grants recorded.
class RewardMessageBoxTest : public FrameworkFixture {
protected:
    RewardMessageBoxTest() {
        plat::AppPaths::SetStreamingAssetsPath(BINGO_SOURCE_ASSETS);
        plat::anim::RegisterAnimComponents();
        RegisterFrameworkComponents();
        plat::ui::Canvas::CreateSceneCanvas();
        // The recorder captures this, so it must not be called once the fixture is gone.
        FrameworkHooks::SetCoinGrant([this](std::int64_t count) { grants_.push_back(count); });
    }

    // Shows the box for count coins and lets it start.
    void Show(int count) {
        // A count of zero or less opens no box, so Box() and ContentAnimation() have nothing to
        // find after such a call.
        RewardMessageBox::ShowAndSendReward(count, {}, [this] { ++callbacks_; });
        RunFrames(1);
    }

    // Looked up by path on each call, so the result follows the box that is open now and not an
    // earlier one.
    [[nodiscard]] plat::Ref<RewardMessageBox> Box() const { return ui_.Get<RewardMessageBox>(kBox); }

    [[nodiscard]] plat::Ref<plat::anim::Animation> ContentAnimation() const {
        return ui_.Get<plat::anim::Animation>(std::string(kBox) + "/Content");
    }

    plat::ui::TestDriver ui_;
    std::vector<std::int64_t> grants_;
    int callbacks_ = 0;
};

TEST_F(RewardMessageBoxTest, OpensHeadlessWithEveryChildFoundAndShowsTheCount) {
    Show(250);

    ASSERT_TRUE(ui_.IsActive(kBox));
    EXPECT_EQ(Box()->count, 250);
    EXPECT_EQ(ui_.Text(std::string(kBox) + "/Content/RewardItem/count"), "250");
    EXPECT_TRUE(ui_.Get<plat::ui::Image>(std::string(kBox) + "/Content/RewardItem/icon")->sprite());
    EXPECT_TRUE(ui_.Find(std::string(kBox) + "/Content/TipText"));
    EXPECT_FALSE(ui_.IsActive(kSure)) << "hidden until asked for";
    EXPECT_TRUE(ContentAnimation()->IsPlaying("RewardOpen"));
    // The sign of the speed tells opening from closing, because both play the clip RewardOpen.
    EXPECT_GT(ContentAnimation()->GetState("RewardOpen")->speed(), 0.0F);
    EXPECT_EQ(console_.Count(plat::LogType::Error), 0U);
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0U);
}

TEST_F(RewardMessageBoxTest, NoCoinsOpenNothingAndGrantNothing) {
    for (const int count : {0, -5}) {
        Show(count);
        // Twice the grant delay, so that a grant for no coins would have had time to show up.
        RunFrames(kHalfSecondFrames * 2);
        EXPECT_FALSE(ui_.Find(kBox)) << count;
    }
    EXPECT_TRUE(grants_.empty());
}

TEST_F(RewardMessageBoxTest, GrantsTheCoinsHalfASecondAfterItStartsAlsoWhenClosedFirst) {
    for (const bool closeFirst : {false, true}) {
        SCOPED_TRACE(closeFirst ? "closed first" : "left open");
        grants_.clear();
        Show(120);
        if (closeFirst) {
            // The node is gone at once, yet the coins must still come: the grant does not depend
            // on the box staying open.
            UIManager::instance().Close(UITypeDefine::RewardMessageBox);
            ASSERT_FALSE(ui_.Find(kBox));
        }
        // The delay counts from the frame that Show ran. With 4 frames to the half second, 3 leave
        // grants_ empty and the next one adds 120.
        RunFrames(kHalfSecondFrames - 1);
        EXPECT_TRUE(grants_.empty()) << "not a frame before half a second";
        RunFrames(1);
        EXPECT_EQ(grants_, std::vector<std::int64_t>{120});
        RunFrames(kHalfSecondFrames);
        EXPECT_EQ(grants_, std::vector<std::int64_t>{120}) << "once";
        // Removes the box of the pass that left it open, so that the next Show starts without one.
        UIManager::instance().Close(UITypeDefine::RewardMessageBox);
    }
}

TEST_F(RewardMessageBoxTest, TheConfirmButtonClosesTheBoxAndCallsBackOnce) {
    Show(40);
    EXPECT_FALSE(ui_.Click(kSure)) << "without the confirm button the player cannot close it";

    Box()->ShowSureButton();
    ASSERT_TRUE(ui_.IsActive(kSure));
    EXPECT_TRUE(ui_.Get<plat::anim::Animation>(kSure)->isPlaying());
    // These frames also reach the grant, which is why grants_ holds 40 at the end.
    RunFrames(kHalfSecondFrames);
    // Taken before the click, because the path finds nothing after the closing; the reference
    // itself turns false when the node is destroyed.
    const plat::Ref<plat::Node> box = ui_.Find(kBox);
    ASSERT_TRUE(ui_.Click(kSure));
    // The button still takes taps while the panel closes. The count of 1 below shows that a second
    // tap does not lead to a second callback.
    ASSERT_TRUE(ui_.Click(kSure)) << "the tap reaches the button";
    EXPECT_LT(ContentAnimation()->GetState("RewardOpen")->speed(), 0.0F) << "the panel's clip backward";
    EXPECT_TRUE(ContentAnimation()->IsPlaying("RewardOpen"));
    // Closing takes the same half second: after 3 frames the box still exists and nothing was
    // called, and the fourth does both.
    RunFrames(kHalfSecondFrames - 1);
    EXPECT_EQ(callbacks_, 0);
    EXPECT_TRUE(box);

    RunFrames(1);
    EXPECT_EQ(callbacks_, 1);
    EXPECT_FALSE(box) << "destroyed";
    EXPECT_FALSE(UIManager::instance().GetNowUI());
    RunFrames(kHalfSecondFrames);
    EXPECT_EQ(callbacks_, 1);
    EXPECT_EQ(grants_, std::vector<std::int64_t>{40});
}

TEST_F(RewardMessageBoxTest, IsDrawnWithItsArtAndEveryLabelInside) {
    Show(1250);
    Box()->ShowSureButton();
    RunFrames(kHalfSecondFrames);

    plat::test::ScreenDrawing screen;
    const auto findings = screen.DrawTo(plat::test::ScreenDrawing::PicturePath("RewardMessageBox"));
    // Comparing with an empty vector, instead of asking whether it is empty, makes a failure print
    // the names that were found.
    EXPECT_EQ(findings.blankArt, std::vector<std::string>{});
    EXPECT_EQ(findings.textOutside, std::vector<std::string>{});
}

TEST_F(RewardMessageBoxTest, WithoutAnInstalledGrantOneErrorIsLogged) {
    FrameworkHooks::SetCoinGrant({});
    FrameworkHooks::GrantCoins(5);
    FrameworkHooks::GrantCoins(6);
    // Two grants give one error, and it names the first amount, 5; the call with 6 adds none.
    EXPECT_EQ(console_.Count(plat::LogType::Error), 1U);
    EXPECT_TRUE(console_.Contains(plat::LogType::Error, "no coin grant is installed; 5 coins"));
}

} // namespace
} // namespace bingo::test
