/*
 * Checks how releases of the back key become single or double presses. A release is held back for
 * about 0.2 s: a second one within that time makes a double press, otherwise a single press is
 * reported. The fixture's listeners record each report with its time, and the tests drive the
 * clock frame by frame.
 */
#include "framework/GamePlayPosManager.h"

#include "platform/core/Time.h"
#include "platform/device/Keyboard.h"
#include "tests/support/FrameworkFixture.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using ::testing::ElementsAre;

// Frames of 50 ms; each press is a release of the back key in the next frame.
class GamePlayPosManagerTest : public FrameworkFixture {
protected:
    static constexpr double kStep = 0.05;

    GamePlayPosManagerTest() {
        plat::Keyboard::Reset();
        auto& keys = GamePlayPosManager::instance();
        keys.Init();
        keys.onAnglePress.AddListener([this] {
            presses_.push_back("single");
            times_.push_back(plat::Time::time());
        });
        keys.onDoublePrss.AddListener([this] {
            presses_.push_back("double");
            times_.push_back(plat::Time::time());
        });
        Step(1);
    }

    void Step(int frames) { driver_.RunFrames(frames, kStep); }
    static void Release() { plat::Keyboard::PostKeyPress(plat::KeyCode::Escape); }

    std::vector<std::string> presses_;
    std::vector<double> times_;
};

TEST_F(GamePlayPosManagerTest, ASingleReleaseIsASinglePressAboutAFifthOfASecondLater) {
    Release();
    Step(1);
    const double released = plat::Time::time();
    // Three frames are 0.15 s, still inside the waiting time, so nothing may be reported yet.
    Step(3);
    EXPECT_TRUE(presses_.empty());
    Step(4);
    ASSERT_THAT(presses_, ElementsAre("single"));
    // Time moves in steps of 0.05 s, so the report can come up to one frame after 0.2 s. The 1e-6
    // allows for rounding, as 0.05 has no exact binary form.
    EXPECT_GT(times_[0] - released, 0.2 - 1e-6);
    EXPECT_LE(times_[0] - released, 0.25 + 1e-6);
}

TEST_F(GamePlayPosManagerTest, ReleasesATenthApartAreOneDoublePress) {
    Release();
    Step(2);
    Release();
    // Half a second more, long enough for a wrong extra single press to show up.
    Step(10);
    EXPECT_THAT(presses_, ElementsAre("double"));
}

TEST_F(GamePlayPosManagerTest, ReleasesThreeTenthsApartAreTwoSinglePresses) {
    Release();
    Step(6);
    Release();
    Step(10);
    EXPECT_THAT(presses_, ElementsAre("single", "single"));
}

TEST_F(GamePlayPosManagerTest, TheKeyCanBeSwitchedOffAndListenersRemoved) {
    auto& keys = GamePlayPosManager::instance();
    keys.canUseEscapeBack = false;
    Release();
    Step(10);
    EXPECT_TRUE(presses_.empty());

    keys.canUseEscapeBack = true;
    int extra = 0;
    const auto listener = GamePlayPosManager::Listener([&extra] { ++extra; });
    keys.onAnglePress.AddListener(listener);
    keys.onAnglePress.RemoveListener(listener);
    Release();
    Step(10);
    // One press, not two: the release made while the key was switched off is not delivered later.
    EXPECT_EQ(presses_.size(), 1u);
    EXPECT_EQ(extra, 0);
}

} // namespace
} // namespace bingo::test
