/*
 * Checks how key changes posted between frames turn into the held, down and up answers that code
 * reads during a frame. The fixture resets the world and the keyboard, then adds an Update hook
 * that appends one row per frame, so a test posts changes, runs frames and compares the rows. The
 * hook captures the fixture; the destructor body resets the world while rows_ still exists.
 */
#include "platform/core/HeadlessDriver.h"
#include "platform/core/PhaseHooks.h"
#include "platform/core/World.h"
#include "platform/device/Keyboard.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace plat {
namespace {

using ::testing::ElementsAre;

constexpr double kFrame = 0.125;

// The back key as the game reads it: one row per frame, "held/down/up".
class BridgeBackKeyTest : public ::testing::Test {
protected:
    BridgeBackKeyTest() {
        World::Instance().Reset();
        Keyboard::Reset();
        static_cast<void>(World::Instance().hooks().Add(FramePhase::Update, [this] {
            rows_.push_back(std::string(Keyboard::GetKey(KeyCode::Escape) ? "held" : "-") + "/" +
                            (Keyboard::GetKeyDown(KeyCode::Escape) ? "down" : "-") + "/" +
                            (Keyboard::GetKeyUp(KeyCode::Escape) ? "up" : "-"));
        }));
    }
    ~BridgeBackKeyTest() override { World::Instance().Reset(); }

    static void RunFrames(int count) { HeadlessDriver().RunFrames(count, kFrame); }

    std::vector<std::string> rows_;
};

TEST_F(BridgeBackKeyTest, ChangesAreSeenFromTheNextFrameForOneFrame) {
    // Row 1 shows the press, row 2 only that the key is held, row 3 the release and row 4 nothing.
    Keyboard::PostKeyDown(KeyCode::Escape);
    RunFrames(2);
    Keyboard::PostKeyUp(KeyCode::Escape);
    RunFrames(2);
    EXPECT_THAT(rows_, ElementsAre("held/down/-", "held/-/-", "-/-/up", "-/-/-"));
}

TEST_F(BridgeBackKeyTest, APressAndReleaseBeforeOneFrameAreBothSeenInIt) {
    Keyboard::PostKeyPress(KeyCode::Escape);
    RunFrames(2);
    EXPECT_THAT(rows_, ElementsAre("-/down/up", "-/-/-"));
}

TEST_F(BridgeBackKeyTest, AWorldResetForgetsTheKeysOfTheOldWorld) {
    Keyboard::PostKeyDown(KeyCode::Escape);
    RunFrames(1);
    World::Instance().Reset();
    // No frame runs between the reset and this read, so the reset itself has to clear the held
    // key.
    EXPECT_FALSE(Keyboard::GetKey(KeyCode::Escape));
    Keyboard::PostKeyPress(KeyCode::Escape);
    RunFrames(1);
    EXPECT_TRUE(Keyboard::GetKeyUp(KeyCode::Escape));
}

} // namespace
} // namespace plat
