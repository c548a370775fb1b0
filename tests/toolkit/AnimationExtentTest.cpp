/*
 * Checks the helpers that play an animation forward, play it backward and stop it, by reading the
 * scale that a half-second clip gives to a child node. Each test starts from a fresh popup and
 * steps the world in frames of 0.125 s. The first frame after a start shows the starting pose and
 * adds no time, so the expected scales lag one frame behind the count.
 */
#include "toolkit/AnimationExtent.h"

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/World.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using plat::anim::Animation;
using plat::anim::AnimationClip;

constexpr double kFrame = 0.125;

// A popup whose open clip scales its content from 0 to 1 in half a second.
class AnimationExtentTest : public ::testing::Test {
protected:
    AnimationExtentTest() {
        world_.Reset();
        popup_ = world_.CreateNode("Popup");
        content_ = world_.CreateNode("Content", popup_);
        // The clip gives 0, 0.25, 0.5 and so on at these frame times, never 0.3, so a scale of 0.3
        // proves that nothing was posed.
        content_->SetLocalScale(0.3F);
        player_ = popup_->AddComponent<Animation>();
        player_->SetClip(AnimationClip::FromJson(nlohmann::json::parse(R"({
            "name": "PopupOpen",
            "curves": [{"path": "Content", "property": "localScale.x", "keys": [[0, 0], [0.5, 1]]}]})")));
    }
    ~AnimationExtentTest() override { world_.Reset(); }

    void RunFrames(int count) { driver_.RunFrames(count, kFrame); }
    [[nodiscard]] float scale() const { return content_->localScale().x; }

    plat::World& world_ = plat::World::Instance();
    plat::HeadlessDriver driver_;
    plat::Ref<plat::Node> popup_;
    plat::Ref<plat::Node> content_;
    plat::Ref<Animation> player_;
};

TEST_F(AnimationExtentTest, OrderPlayRunsForwardFromTheFirstFrameAtTheSizeOfTheSpeed) {
    // OrderPlay must drop this time and start at 0. The empty name picks the default clip, and the
    // speed of -2 is used as 2, so each frame moves 0.25 s: scales 0, 0.5, 1.
    player_->GetState("PopupOpen")->SetTime(0.4F);
    AnimationExtent::OrderPlay(player_, "", -2.0F);
    EXPECT_EQ(player_->GetState("PopupOpen")->speed(), 2.0F);
    RunFrames(1);
    EXPECT_EQ(scale(), 0.0F);
    RunFrames(1);
    EXPECT_EQ(scale(), 0.5F);
    RunFrames(1);
    EXPECT_EQ(scale(), 1.0F);
    EXPECT_FALSE(player_->isPlaying());
}

TEST_F(AnimationExtentTest, ReserverPlayRunsBackwardFromTheEndToTheFirstFramePose) {
    // Starts at 0.5 s with scale 1. Two frames back is 0.25 s, scale 0.5, and two more reach 0.
    AnimationExtent::ReserverPlay(player_, "PopupOpen");
    EXPECT_EQ(player_->GetState("PopupOpen")->speed(), -1.0F);
    RunFrames(1);
    EXPECT_EQ(scale(), 1.0F);
    RunFrames(2);
    EXPECT_EQ(scale(), 0.5F);
    RunFrames(2);
    EXPECT_EQ(scale(), 0.0F);
    EXPECT_FALSE(player_->isPlaying());
}

TEST_F(AnimationExtentTest, MyStopWithResetPosesTheFirstFrameAndStops) {
    AnimationExtent::OrderPlay(player_);
    RunFrames(3);
    AnimationExtent::MyStop(player_, true);
    EXPECT_EQ(scale(), 0.0F);
    EXPECT_FALSE(player_->isPlaying());
    RunFrames(2);
    EXPECT_EQ(scale(), 0.0F);

    AnimationExtent::OrderPlay(player_);
    RunFrames(3);
    AnimationExtent::MyStop(player_, "PopupOpen", false);
    // Three frames reach 0.25 s, and without a reset the pose stays there.
    EXPECT_EQ(scale(), 0.5F);
    EXPECT_FALSE(player_->isPlaying());
}

TEST_F(AnimationExtentTest, NothingHappensWithoutAPlayerADefaultClipOrAState) {
    const auto bare = world_.CreateNode("Bare")->AddComponent<Animation>();
    // Added under a name but not set as the default, so calls without a name find nothing to play.
    bare->AddClip(player_->clip(), "Other");
    AnimationExtent::ReserverPlay(bare);
    AnimationExtent::OrderPlay(bare);
    AnimationExtent::MyStop(bare, true);
    EXPECT_FALSE(bare->isPlaying());

    AnimationExtent::OrderPlay(player_, "Missing");
    AnimationExtent::OrderPlay({});
    AnimationExtent::ReserverPlay({});
    AnimationExtent::MyStop({}, true);
    EXPECT_FALSE(player_->isPlaying());
    RunFrames(2);
    // Still the scale from the constructor, so none of the calls touched the pose.
    EXPECT_EQ(scale(), 0.3F);
}

} // namespace
} // namespace bingo::test
