/*
 * Plays clips parsed from JSON on a small node tree and compares the poses they leave after a
 * given number of frames. The fixture builds the tree that the paths of the open clip refer to and
 * gives its root an Animation player; tests then play, step and read the nodes. The first frame
 * after Play shows the starting time, and only later frames move on from it. The last tests create
 * players through templates and copy them.
 */
#include "platform/anim/AnimationClip.h"

#include "AnimFixture.h"
#include "platform/anim/AnimComponents.h"
#include "platform/anim/Animation.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/NodeCopier.h"
#include "platform/ui/Template.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace plat::anim::test {
namespace {

// An eighth of a second is exact in binary, so times add up without rounding and poses can be
// compared with EXPECT_EQ. Playing forward from 0, frame n shows (n - 1) * 0.125 s: frame 3 shows
// 0.25 s and frame 5 shows 0.5 s.
constexpr double kFrame = 0.125;

// A popup's open clip: the content grows from 0.5 to 1 and fades in, a badge appears half-way.
constexpr const char* kOpenClip = R"({
  "name": "PopupOpen", "length": 0.5,
  "curves": [
    {"path": "Content", "property": "localScale.x", "keys": [[0, 0.5], [0.5, 1]]},
    {"path": "Content", "property": "localScale.y", "keys": [[0, 0.5], [0.5, 1]]},
    {"path": "Content", "property": "alpha", "keys": [[0, 0], [0.25, 1]]},
    {"path": "Content/Badge", "property": "active", "keys": [[0, 0], [0.25, 1]]},
    {"path": "Content/Badge", "property": "color.a", "keys": [[0, 0.2], [0.5, 0.6]]},
    {"path": "", "property": "localPosition.y", "keys": [[0, -40], [0.5, 0]]},
    {"path": "Missing/Node", "property": "localPosition.x", "keys": [[0, 5]]}
  ]})";

// Popup holds Content, which holds Badge. Paths in the clip start below the player's node, so an
// empty path means Popup itself. Nothing matches the path "Missing/Node", and the other curves
// have to play all the same.
class AnimationClipTest : public AnimFixture {
protected:
    AnimationClipTest() {
        RegisterAnimComponents();
        popup_ = MakeNode("Popup");
        content_ = MakeNode("Content", popup_);
        group_ = content_->AddComponent<ui::CanvasGroup>();
        badge_ = MakeNode("Badge", content_);
        badgeImage_ = badge_->AddComponent<ui::Image>();
        player_ = popup_->AddComponent<Animation>();
        player_->SetClip(AnimationClip::FromJson(nlohmann::json::parse(kOpenClip)));
    }

    // Values of the keys at time 0; the 0 of the active curve means a switched-off badge.
    void ExpectFirstFramePose() const {
        EXPECT_EQ(content_->localScale().x, 0.5F);
        EXPECT_EQ(content_->localScale().y, 0.5F);
        EXPECT_EQ(group_->alpha(), 0.0F);
        EXPECT_FALSE(badge_->activeSelf());
        EXPECT_EQ(badgeImage_->color().a, 0.2F);
        EXPECT_EQ(popup_->localPosition().y, -40.0F);
    }
    // Values at 0.5 s. The alpha and active curves have their last key at 0.25 s and hold it from
    // there on.
    void ExpectLastFramePose() const {
        EXPECT_EQ(content_->localScale().x, 1.0F);
        EXPECT_EQ(group_->alpha(), 1.0F);
        EXPECT_TRUE(badge_->activeSelf());
        EXPECT_EQ(badgeImage_->color().a, 0.6F);
        EXPECT_EQ(popup_->localPosition().y, 0.0F);
    }

    Ref<Node> popup_;
    Ref<Node> content_;
    Ref<ui::CanvasGroup> group_;
    Ref<Node> badge_;
    Ref<ui::Image> badgeImage_;
    Ref<Animation> player_;
};

TEST_F(AnimationClipTest, PlaysForwardAndStopsOnItsEndPose) {
    ASSERT_TRUE(player_->Play());
    Step(kFrame);
    ExpectFirstFramePose();
    // Frame 3 shows 0.25 s, half-way between the scale keys 0.5 and 1, hence 0.75. The badge's
    // active key lies exactly at this time and already counts.
    Step(kFrame, 2);
    EXPECT_EQ(content_->localScale().x, 0.75F);
    EXPECT_TRUE(badge_->activeSelf());
    EXPECT_TRUE(player_->IsPlaying("PopupOpen"));
    Step(kFrame, 2);
    ExpectLastFramePose();
    EXPECT_FALSE(player_->isPlaying());
    // Reaching the end rewinds the state to 0, yet the nodes keep the end pose.
    EXPECT_EQ(player_->GetState("PopupOpen")->time(), 0.0F);
}

TEST_F(AnimationClipTest, PlayedBackwardFromItsLengthItReachesTheFirstFramePose) {
    AnimationState* state = player_->GetState("PopupOpen");
    ASSERT_NE(state, nullptr);
    state->SetSpeed(-1.0F);
    // Set before Play, which keeps the time it finds. From 0.5 s with speed -1 the frames show
    // 0.5, 0.375, 0.25, 0.125 and 0 s, so frame 3 gives 0.75 again and frame 5 the first pose.
    state->SetTime(state->length());
    player_->Play("PopupOpen");
    Step(kFrame);
    ExpectLastFramePose();
    Step(kFrame, 2);
    EXPECT_EQ(content_->localScale().x, 0.75F);
    Step(kFrame, 2);
    ExpectFirstFramePose();
    EXPECT_FALSE(player_->isPlaying());
}

TEST_F(AnimationClipTest, SampleShowsAStateAtItsTimeAndStopRewinds) {
    AnimationState* state = player_->GetState("PopupOpen");
    player_->Play();
    state->SetTime(0.25F);
    // Applies the pose at once, without a frame.
    player_->Sample();
    EXPECT_EQ(content_->localScale().x, 0.75F);
    player_->Stop();
    EXPECT_FALSE(state->enabled());
    EXPECT_EQ(state->time(), 0.0F);
    // Stop rewinds the state but leaves the nodes alone, so the sampled 0.75 stays while frames
    // pass.
    Step(kFrame, 2);
    EXPECT_EQ(content_->localScale().x, 0.75F);
}

TEST_F(AnimationClipTest, LoopingClipsStartOverAndPlayStopsTheOthers) {
    player_->AddClip(AnimationClip::FromJson(nlohmann::json::parse(R"({
        "name": "Pulse", "wrapMode": "Loop",
        "curves": [{"path": "Content", "property": "localScale.z", "keys": [[0, 1], [0.25, 2], [0.5, 1]]}]})")),
                     "Pulse");
    player_->Play();
    ASSERT_TRUE(player_->Play("Pulse"));
    EXPECT_FALSE(player_->IsPlaying("PopupOpen"));
    // Frame 4 shows 0.375 s, half-way down from 2 to 1. Two frames later the time is 0.625 s,
    // which wraps at 0.5 s to 0.125 s, half-way up from 1 to 2, so both checks expect 1.5.
    Step(kFrame, 4);
    EXPECT_EQ(content_->localScale().z, 1.5F);
    Step(kFrame, 2);
    EXPECT_EQ(content_->localScale().z, 1.5F);
    EXPECT_TRUE(player_->IsPlaying("Pulse"));
    EXPECT_FALSE(player_->Play("Nothing"));
    EXPECT_EQ(player_->GetState("Nothing"), nullptr);
}

TEST_F(AnimationClipTest, ARotationCurveTurnsItsNodeAboutThatAxisOnly) {
    content_->SetLocalEulerAngles({10.0F, 20.0F, 0.0F});
    player_->AddClip(AnimationClip::FromJson(nlohmann::json::parse(R"({
        "name": "Spin", "wrapMode": "Loop",
        "curves": [{"path": "Content", "property": "localEulerAngles.z", "keys": [[0, 0], [0.5, -360]]}]})")),
                     "Spin");
    ASSERT_TRUE(player_->Play("Spin"));
    Step(kFrame, 3); // the clip's time is 0.25 s after its third frame, as for the other channels
    // Half-way from 0 to -360 is -180, while x and y keep the angles set before playing.
    EXPECT_EQ(content_->localEulerAngles(), plat::Vector3(10.0F, 20.0F, -180.0F));
}

TEST_F(AnimationClipTest, AnInactivePlayerDoesNotMove) {
    player_->Play();
    popup_->SetActive(false);
    // Three frames would bring a playing clip to a scale of 0.75. Five would end it at 1, the
    // untouched value, and the check could no longer tell the two apart.
    Step(kFrame, 3);
    EXPECT_EQ(content_->localScale().x, 1.0F);
}

TEST_F(AnimationClipTest, BrokenClipDataIsRefusedWithItsReason) {
    const char* broken[] = {
        R"({"curves": []})",
        R"({"name": "A", "curves": [{"path": "", "property": "rotation.z", "keys": [[0, 1]]}]})",
        R"({"name": "A", "curves": [{"path": "", "property": "alpha", "keys": []}]})",
        R"({"name": "A", "curves": [{"path": "", "property": "alpha", "keys": [[0]]}]})",
        R"({"name": "A", "wrapMode": "Bounce"})",
        R"({"name": "A", "length": "long"})",
    };
    // All the texts are valid JSON, so the exception has to come from FromJson. The JSON library's
    // own exceptions do not derive from std::invalid_argument, so a wrong value type has to be
    // reported as one as well.
    for (const char* text : broken) {
        EXPECT_THROW(static_cast<void>(AnimationClip::FromJson(nlohmann::json::parse(text))),
                     std::invalid_argument)
            << text;
    }
}

// Neither clip states a length, so it follows from the last key: 0.25 s. The "clip" entry picks
// the default by name from "clips".
constexpr const char* kTemplate = R"({
  "name": "QuitUI",
  "components": [{"type": "Animation", "properties": {"clip": "PopupOpen", "clips": [
      {"name": "PopupOpen", "curves": [{"path": "Content", "property": "localScale.x", "keys": [[0, 0], [0.25, 1]]}]},
      {"name": "PopupClose", "curves": [{"path": "Content", "property": "localScale.x", "keys": [[0, 1], [0.25, 0]]}]}
  ]}}],
  "children": [{"name": "Content"}]
})";

TEST_F(AnimationClipTest, TemplatesCarryPlayersWithTheirClipsAndCopiesKeepThem) {
    const auto screen = ui::Template::FromJson(kTemplate, "QuitUI")->Instantiate();
    ASSERT_TRUE(screen);
    const auto player = screen->GetComponent<Animation>();
    ASSERT_TRUE(player);
    ASSERT_TRUE(player->clip());
    EXPECT_EQ(player->clip()->name(), "PopupOpen");
    EXPECT_EQ(player->clipCount(), 2u);
    EXPECT_FLOAT_EQ(player->GetState("PopupClose")->length(), 0.25F);

    const auto copy = ui::NodeCopier::Copy(screen);
    const auto copiedPlayer = copy->GetComponent<Animation>();
    ASSERT_TRUE(copiedPlayer);
    // The copy shares the clip object, but its player moves the copy's own nodes: after three
    // frames PopupClose has reached 0 there, while Content of the original is still at 1.
    EXPECT_EQ(copiedPlayer->clip(), player->clip());
    copiedPlayer->Play("PopupClose");
    Step(kFrame, 3);
    EXPECT_EQ(copy->Find("Content")->localScale().x, 0.0F);
    EXPECT_EQ(screen->Find("Content")->localScale().x, 1.0F);
}

// The default names a clip that the empty list does not hold. The template itself still parses;
// Instantiate is what fails, with an empty result and at least one logged error.
TEST_F(AnimationClipTest, ATemplateWithAMissingDefaultClipIsNotCopied) {
    const auto text = std::string(R"({"name": "Bad", "components": [{"type": "Animation", "properties": )") +
                      R"({"clip": "Open", "clips": []}}]})";
    EXPECT_FALSE(ui::Template::FromJson(text, "Bad")->Instantiate());
    EXPECT_GE(console_.Count(LogType::Error), 1u);
}

} // namespace
} // namespace plat::anim::test
