/*
 * Checks how the quit prompt opens, answers and goes away, using the packaged prompt and a clock
 * stepped by hand. Open passes a callback that appends to answers_, so a test can tell no answer,
 * one answer and a repeated answer apart. A tap starts the closing animation at once, while the
 * answer and the destruction follow kCloseFrames later. The tests probe that gap with further taps
 * and with a second OpenUI.
 */
#include "session/QuitUICtrl.h"

#include "data/config/KXConst.h"
#include "framework/UIManager.h"
#include "platform/anim/AnimComponents.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/io/AppPaths.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Canvas.h"
#include "session/SessionComponents.h"
#include "tests/support/HeadlessGame.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using Kind = plat::RecordingAudioBackend::Kind;

constexpr double kFrameSeconds = 0.125;
constexpr const char* kPrompt = "Canvas/UIRoot/QuitUI";
constexpr const char* kYes = "Canvas/UIRoot/QuitUI/Content/Yes";
constexpr const char* kNo = "Canvas/UIRoot/QuitUI/Content/No";
// A close time of half a second gives 0.5 / 0.125 = 4 frames. The step is a power of two, so
// adding frames up brings no rounding error and the tests can name the exact frame of the answer.
const int kCloseFrames = static_cast<int>(std::lround(QuitUICtrl::kCloseSeconds / kFrameSeconds));

// The packaged quit prompt on the scene's canvas, on a stepped clock, with sound on the recording device.
class QuitUICtrlTest : public HeadlessGame {
protected:
    // The asset path and the component types are set up here so that both are in place when a test
    // loads the prompt.
    QuitUICtrlTest() {
        plat::AppPaths::SetStreamingAssetsPath(BINGO_SOURCE_ASSETS);
        plat::anim::RegisterAnimComponents();
        RegisterSessionComponents();
        plat::ui::Canvas::CreateSceneCanvas();
    }

    // Opens the prompt and lets it start; the answers land in answers_.
    void Open() {
        QuitUICtrl::OpenUI([this](bool isYes) { answers_.push_back(isYes); });
        RunFrames(1);
    }

    void RunFrames(int count) { driver_.RunFrames(count, kFrameSeconds); }

    [[nodiscard]] plat::Ref<plat::anim::Animation> ContentAnimation() const {
        return ui_.Find(std::string(kPrompt) + "/Content")->GetComponent<plat::anim::Animation>();
    }

    // Member initialisers run before the constructor body, so the recording device is already in
    // use when the canvas is created.
    plat::RecordingAudioBackend& device_ = plat::AudioDevice::UseRecording();
    plat::ui::TestDriver ui_;
    std::vector<bool> answers_;
};

TEST_F(QuitUICtrlTest, OpensWithItsContentDroppingIn) {
    Open();

    ASSERT_TRUE(ui_.IsActive(kPrompt));
    EXPECT_EQ(ui_.Text(std::string(kPrompt) + "/Content/Message"),
              "Are you sure you want to leave Qirrel Bingo?");
    EXPECT_TRUE(ContentAnimation()->IsPlaying(KXConst::ani_DropOpenUI));
    EXPECT_EQ(device_.Clips(Kind::OneShot), std::vector<std::string>{"menu_open"});
    EXPECT_EQ(console_.Count(plat::LogType::Error), 0U);
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0U);
}

TEST_F(QuitUICtrlTest, AnswersHalfASecondAfterTheTapAndIsThenDestroyed) {
    struct Case {
        const char* button;
        bool answer;
    };
    for (const Case& tap : {Case{kNo, false}, Case{kYes, true}}) {
        SCOPED_TRACE(tap.button);
        answers_.clear();
        Open();
        RunFrames(kCloseFrames);
        // The handle turns false when its node is destroyed, which tells a destroyed prompt from a
        // hidden one.
        const plat::Ref<plat::Node> prompt = ui_.Find(kPrompt);

        ASSERT_TRUE(ui_.Click(tap.button));
        EXPECT_TRUE(ContentAnimation()->IsPlaying(KXConst::ani_DropCloseUI));
        // Three of the four frames: 0.375 s after the tap there must be no answer yet.
        RunFrames(kCloseFrames - 1);
        EXPECT_TRUE(answers_.empty()) << "not a frame before half a second";
        EXPECT_TRUE(prompt);

        RunFrames(1);
        EXPECT_EQ(answers_, std::vector<bool>{tap.answer});
        EXPECT_FALSE(prompt) << "destroyed";
        EXPECT_FALSE(ui_.Find(kPrompt));
        EXPECT_FALSE(UIManager::instance().GetNowUI());
    }
    // The recording is not cleared between the two rounds, so it holds an open and a close for
    // each button.
    EXPECT_EQ(device_.Clips(Kind::OneShot),
              (std::vector<std::string>{"menu_open", "menu_close", "menu_open", "menu_close"}));
}

TEST_F(QuitUICtrlTest, ASecondTapWhileClosingDoesNothing) {
    Open();
    ASSERT_TRUE(ui_.Click(kNo));
    RunFrames(1);
    ASSERT_TRUE(ui_.Click(kNo)) << "the tap reaches the button";
    ASSERT_TRUE(ui_.Click(kYes));
    // This reaches five frames after the first tap and four after the later ones, so a second
    // close timed from those would have ended by now as well.
    RunFrames(kCloseFrames);

    EXPECT_EQ(answers_, std::vector<bool>{false});
    EXPECT_EQ(device_.Clips(Kind::OneShot), (std::vector<std::string>{"menu_open", "menu_close"}));
    RunFrames(kCloseFrames);
    EXPECT_EQ(answers_, std::vector<bool>{false});
}

TEST_F(QuitUICtrlTest, OpenedAgainWhileClosingStaysOpenAndAsksAnew) {
    Open();
    ASSERT_TRUE(ui_.Click(kYes));
    RunFrames(1);
    std::vector<bool> laterAnswers;
    // The callback holds a reference to a local, so the prompt must be answered and gone before
    // the test returns; the last taps see to that.
    QuitUICtrl::OpenUI([&laterAnswers](bool isYes) { laterAnswers.push_back(isYes); });
    // Eight frames are well past the three that the first close still had to run.
    RunFrames(kCloseFrames * 2);

    EXPECT_TRUE(ui_.IsActive(kPrompt)) << "the earlier close is dropped";
    EXPECT_TRUE(answers_.empty()) << "the earlier answer is dropped";
    EXPECT_TRUE(laterAnswers.empty());

    ASSERT_TRUE(ui_.Click(kNo));
    RunFrames(kCloseFrames);
    EXPECT_EQ(laterAnswers, std::vector<bool>{false});
    EXPECT_FALSE(ui_.Find(kPrompt));
}

} // namespace
} // namespace bingo::test
