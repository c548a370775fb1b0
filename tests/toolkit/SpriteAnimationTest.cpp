/*
 * Drives the sprite animations frame by frame and compares the picture on the image with the
 * expected index. Fixed frame times make each test repeatable, and -1 stands for a hidden image.
 * The first group covers one-shot, looping, delayed and resumed runs and the events tied to
 * pictures. The second covers a spin that must end on a chosen frame and call back once, even when
 * that frame does not exist or its pictures are taken away. The last test checks the values a
 * sheet controller writes to its material.
 */
#include "framework/AppConfigs.h"
#include "framework/MyLogLevel.h"
#include "platform/ui/Material.h"
#include "platform/ui/RectTransform.h"
#include "tests/toolkit/AnimationFixture.h"
#include "toolkit/FixStopSpriteAnimation.h"
#include "toolkit/SpriteAnimaiton.h"
#include "toolkit/SpriteAnimatonCtrl.h"
#include "toolkit/SpriteAnimtionEvents.h"

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Both frame times are powers of two, so their sums are exact in floating point and a number of
// frames gives an exact time.
constexpr double kFineFrame = 1.0 / 64.0;
// One frame per picture: the frame time equals the seconds per picture.
constexpr double kPictureFrame = 0.125;
constexpr int kFrames = 4;

class SpriteAnimationTest : public AnimationFixture {
protected:
    SpriteAnimationTest() {
        node_ = world.CreateNode("Anim");
        node_->AddComponent<plat::ui::RectTransform>();
        image_ = node_->AddComponent<plat::ui::Image>();
    }

    // An animation that does not play by itself, started (its first frame has run).
    plat::Ref<SpriteAnimaiton> MakeAnimation(float speech, SpriteAnimaiton::PlayType type,
                                             int frames = kFrames) {
        // Each call adds another component to the same node, so a test that calls this twice has
        // to destroy the first animation, or both would drive one image.
        auto animation = node_->AddComponent<SpriteAnimaiton>();
        animation->sprites = sprites_ = MakeSprites(frames);
        animation->speech = speech;
        animation->playType = type;
        // Lets the component start before the test calls it.
        RunFrames(1, kPictureFrame);
        return animation;
    }

    // The picture shown (-1 while the image is hidden), after each of count frames.
    std::vector<int> Sample(int count, double frameTime) {
        std::vector<int> shown;
        for (int index = 0; index < count; ++index) {
            RunFrames(1, frameTime);
            shown.push_back(Shown());
        }
        return shown;
    }

    // The index is looked up in sprites_, which must hold the same pictures as the animation.
    [[nodiscard]] int Shown() const { return image_->enabled() ? FrameOf(*image_, sprites_) : -1; }

    plat::Ref<plat::Node> node_;
    plat::Ref<plat::ui::Image> image_;
    std::vector<plat::Ref<plat::Sprite>> sprites_;
};

TEST_F(SpriteAnimationTest, AOneShotShowsEachPictureOnceThenHidesAndCallsBackOnceAfterItsTime) {
    auto animation = MakeAnimation(SpriteAnimaiton::kDefaultSpeech, SpriteAnimaiton::PlayType::Onece);
    EXPECT_FALSE(image_->enabled()) << "hidden until played";
    int calls = 0;
    double calledAfter = 0.0;
    const double start = plat::Time::time();
    animation->OlderPlay([&] {
        ++calls;
        calledAfter = plat::Time::time() - start;
    });
    // Read before another frame runs, because playing shows the first picture at once.
    std::vector<int> seen{Shown()};
    // 64 frames make 1 s, well past the 0.4 s of the run. Repeats are dropped, so seen holds just
    // the changes.
    for (const int shown : Sample(64, kFineFrame)) {
        if (shown != seen.back()) {
            seen.push_back(shown);
        }
    }
    EXPECT_THAT(seen, ElementsAre(0, 1, 2, 3, -1));
    EXPECT_EQ(calls, 1);
    // Four pictures of 0.1 s; each change waits for the frame that reaches it.
    EXPECT_GE(calledAfter, 0.4);
    // Each of the four changes can come up to one frame late, so the limit is 0.4 + 4/64, or
    // 0.4625 s.
    EXPECT_LE(calledAfter, 0.4 + kFrames * kFineFrame);
    EXPECT_FALSE(animation->isPlayIng());
}

TEST_F(SpriteAnimationTest, AnAutomaticRunShowsItsFirstPictureForAFullPeriod) {
    // Built by hand because MakeAnimation runs a frame before returning, and here that first frame
    // is part of what is sampled.
    auto animation = node_->AddComponent<SpriteAnimaiton>();
    animation->sprites = sprites_ = MakeSprites(kFrames);
    animation->speech = static_cast<float>(kPictureFrame);
    animation->isAtuoPlay = true;
    EXPECT_THAT(Sample(5, kPictureFrame), ElementsAre(0, 1, 2, 3, -1));
}

struct LoopCase {
    const char* name;
    SpriteAnimaiton::PlayType type;
    std::vector<int> shown;
};

class SpriteLoopTest : public SpriteAnimationTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(SpriteLoopTest, ShowsPicturesInOrderAcrossTheEnds) {
    auto animation = MakeAnimation(static_cast<float>(kPictureFrame), GetParam().type);
    animation->Play();
    std::vector<int> shown{Shown()};
    // One sample fewer than expected, because the first picture was read straight after Play.
    for (const int picture : Sample(static_cast<int>(GetParam().shown.size()) - 1, kPictureFrame)) {
        shown.push_back(picture);
    }
    EXPECT_THAT(shown, ElementsAreArray(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(
    PlayTypes, SpriteLoopTest,
    ::testing::Values(
        LoopCase{"Loop", SpriteAnimaiton::PlayType::Loop, {0, 1, 2, 3, 0, 1, 2, 3, 0}},
        // The end pictures show for two periods.
        LoopCase{"LoopPingPong", SpriteAnimaiton::PlayType::LoopPingPong, {0, 1, 2, 3, 3, 2, 1, 0, 0, 1, 2}}),
    [](const ::testing::TestParamInfo<LoopCase>& param) { return std::string(param.param.name); });

TEST_F(SpriteAnimationTest, AStartWaitHidesTheImageForItsWholeTimeBeforeEveryPass) {
    auto animation = node_->AddComponent<SpriteAnimaiton>();
    animation->sprites = sprites_ = MakeSprites(2);
    animation->speech = static_cast<float>(kPictureFrame);
    animation->playType = SpriteAnimaiton::PlayType::Loop;
    animation->autoPalyDealy = 1.0F;
    animation->isAtuoPlay = true;
    // 1 s is eight frames; then both pictures, and the wait again.
    const std::vector<int> pass{-1, -1, -1, -1, -1, -1, -1, -1, 0, 1};
    std::vector<int> expected;
    for (int index = 0; index < 3; ++index) {
        expected.insert(expected.end(), pass.begin(), pass.end());
    }
    // Three passes of eight hidden frames and two pictures make 30 samples, which shows that the
    // wait comes back before each pass.
    EXPECT_THAT(Sample(static_cast<int>(expected.size()), kPictureFrame), ElementsAreArray(expected));
}

TEST_F(SpriteAnimationTest, PlayingOnAfterAFinishedOneShotStartsFromTheNearestPicture) {
    struct Case {
        bool reverse;
        int resumedAt;
    };
    // A forward run ends past index 3 and resumes at 3; a reverse run ends before index 0 and
    // resumes at 0.
    for (const Case& run : {Case{false, kFrames - 1}, Case{true, 0}}) {
        auto animation = MakeAnimation(static_cast<float>(kPictureFrame), SpriteAnimaiton::PlayType::Onece);
        int calls = 0;
        const SpriteAnimaiton::Callback count([&calls] { ++calls; });
        if (run.reverse) {
            animation->ReversePlay(count);
        } else {
            animation->OlderPlay(count);
        }
        // Four pictures take one frame each, and the extra frame leaves room for the end of the
        // run.
        RunFrames(kFrames + 1, kPictureFrame);
        ASSERT_EQ(calls, 1);
        // No new callback is passed, yet the count reaches 2 below, so the resumed run keeps the
        // earlier callback as well as its direction.
        animation->Play(SpriteAnimaiton::kKeepIndex);
        EXPECT_EQ(Shown(), run.resumedAt) << "reverse " << run.reverse;
        RunFrames(2, kPictureFrame);
        EXPECT_EQ(calls, 2) << "the resumed run ends past the same end";
        // Removes this animation so that the next case has the image to itself.
        world.DestroyImmediate(plat::Ref<plat::Object>(animation));
    }
    EXPECT_FALSE(LoggedProblems());
}

TEST_F(SpriteAnimationTest, WithoutPicturesNothingPlays) {
    auto animation = MakeAnimation(static_cast<float>(kPictureFrame), SpriteAnimaiton::PlayType::Loop, 0);
    // Index 2 does not exist in an empty list, and the empty callback below must not be called
    // either; both requests end quietly.
    animation->Play(2);
    animation->ReversePlay({});
    RunFrames(4, kPictureFrame);
    EXPECT_FALSE(animation->isPlayIng());
    EXPECT_FALSE(image_->enabled());
    EXPECT_FALSE(LoggedProblems());
}

TEST_F(SpriteAnimationTest, StopFreezesAndShowsAResetPictureOnlyWhenItExists) {
    auto animation = MakeAnimation(static_cast<float>(kPictureFrame), SpriteAnimaiton::PlayType::Loop);
    animation->isNeedSetNativeSize = true;
    animation->Play(1);
    animation->Stop(true, 2);
    EXPECT_EQ(Shown(), 2);
    // With isNeedSetNativeSize on, the picture set by Stop also gives the image its size.
    EXPECT_FLOAT_EQ(node_->GetComponent<plat::ui::RectTransform>()->sizeDelta().x, 3.0F) << "native size";
    // kFrames is one past the last index, so the request changes nothing and picture 2 stays. The
    // frames that follow show that the animation is really stopped.
    animation->Stop(true, kFrames);
    RunFrames(3, kPictureFrame);
    EXPECT_EQ(Shown(), 2);
}

TEST_F(SpriteAnimationTest, FrameEventsFireByOneBasedPictureAndTheFirstEntryOfANumberWins) {
    auto events = node_->AddComponent<SpriteAnimtionEvents>();
    std::vector<int> fired;
    // Numbers count from 1, so 1 means picture 0 and 4 means picture 3. The third entry repeats
    // number 1, and its mark of -1 must not appear.
    for (const auto& [frame, mark] : {std::pair{1, 1}, std::pair{4, 4}, std::pair{1, -1}}) {
        SpriteAnimtionEvents::FrameEvent entry{frame, {}};
        // The mark is copied into the listener, because the loop variable is gone by the time the
        // event fires.
        entry.frameEvent.AddListener([&fired, mark = mark] { fired.push_back(mark); });
        events->frameEvents.push_back(std::move(entry));
    }
    auto animation =
        MakeAnimation(static_cast<float>(kPictureFrame), SpriteAnimaiton::PlayType::LoopPingPong);
    animation->Play();
    // Play shows picture 0 itself, so eight more frames make nine pictures. An end picture that
    // shows for two periods fires its event twice.
    RunFrames(8, kPictureFrame);
    // Pictures 0, 1, 2, 3, 3, 2, 1, 0, 0.
    EXPECT_THAT(fired, ElementsAre(1, 4, 4, 1, 1));
}

class FixStopSpriteAnimationTest : public AnimationFixture {
protected:
    FixStopSpriteAnimationTest() {
        // The warning checks need messages to reach the console. loggedLevel_ took the old level
        // before this body ran, and the destructor puts it back.
        AppConfigs::logLevel = MyLogLevel::Log;
        auto node = world.CreateNode("Coin");
        image_ = node->AddComponent<plat::ui::Image>();
        spin_ = node->AddComponent<FixStopSpriteAnimation>();
        spin_->sprites = sprites_ = MakeSprites(kFrames);
        RunFrames(1, kFineFrame);
    }
    ~FixStopSpriteAnimationTest() override { AppConfigs::logLevel = loggedLevel_; }

    struct Run {
        int calls = 0;
        double calledAfter = 0.0;
        // The picture shown after each frame before the call.
        std::vector<int> seen;
    };

    // Spins for 1 s towards stopIndex and runs two seconds of frames.
    Run Spin(int stopIndex) {
        Run run;
        const double start = plat::Time::time();
        // The callback writes to a local variable, which works because the frames below run before
        // Spin returns.
        spin_->StartPlay(stopIndex, 1.0F, [&] {
            ++run.calls;
            run.calledAfter = plat::Time::time() - start;
            // The stop picture must already be on the image when the callback runs, not a frame
            // later.
            EXPECT_EQ(FrameOf(*image_, sprites_), stopIndex);
        });
        for (int frame = 0; frame < 128; ++frame) {
            RunFrames(1, kFineFrame);
            // Recording ends with the callback, so seen holds the spin without the frames after
            // it.
            if (run.calls == 0) {
                run.seen.push_back(FrameOf(*image_, sprites_));
            }
        }
        return run;
    }

    plat::Ref<plat::ui::Image> image_;
    plat::Ref<FixStopSpriteAnimation> spin_;
    std::vector<plat::Ref<plat::Sprite>> sprites_;
    MyLogLevel loggedLevel_ = AppConfigs::logLevel;
};

TEST_F(FixStopSpriteAnimationTest, SpinsAtLeastNineTenthsOfTheTimeThenStopsOnTheFrameAndCallsBackOnce) {
    const Run run = Spin(2);
    EXPECT_EQ(run.calls, 1);
    // The spin is asked to last 1 s, so the share can be compared directly with seconds.
    EXPECT_GT(run.calledAfter, FixStopSpriteAnimation::kSpinTimeShare);
    // At most one more lap of pictures, each held until a frame reaches 0.05 s.
    EXPECT_LE(run.calledAfter, 0.9 + (kFrames + 1) * 4 * kFineFrame);
    EXPECT_EQ(spin_->nowIndex(), 2);
    EXPECT_FALSE(spin_->isPlayIng());
    // Forward past the last picture wraps to 0 without showing it, so the spin never shows 0.
    EXPECT_THAT(run.seen, ::testing::Not(::testing::Contains(0)));
}

TEST_F(FixStopSpriteAnimationTest, EveryStepReachesTheStopFrame) {
    struct Case {
        int step;
        int stopIndex;
    };
    // Steps that skip frames, stand still, or pass all the frames at once.
    for (const Case& spin :
         {Case{2, 1}, Case{-2, 2}, Case{0, 3}, Case{kFrames + 1, 2}, Case{-1, 1}, Case{3, 0}}) {
        // The cases share one component, so a new spin also has to work after an earlier one has
        // ended.
        spin_->step = spin.step;
        const Run run = Spin(spin.stopIndex);
        EXPECT_EQ(run.calls, 1) << "step " << spin.step << ", stop " << spin.stopIndex;
        // Odd steps must not shorten the spin or stretch it: the time limits are the same as for
        // the default step.
        EXPECT_GT(run.calledAfter, FixStopSpriteAnimation::kSpinTimeShare);
        EXPECT_LE(run.calledAfter, 0.9 + (kFrames + 1) * 4 * kFineFrame);
        EXPECT_EQ(spin_->nowIndex(), spin.stopIndex);
    }
    EXPECT_FALSE(LoggedProblems());
}

TEST_F(FixStopSpriteAnimationTest, AStopFrameThatDoesNotExistEndsTheSpinAtOnceWithAWarning) {
    // One past the last frame, further past it, and a negative index.
    for (const int stopIndex : {kFrames, kFrames + 3, -5}) {
        int calls = 0;
        spin_->StartPlay(stopIndex, 1.0F, [&calls] { ++calls; });
        // Checked before a frame runs, so the callback comes from within StartPlay and a caller
        // must be ready for that.
        EXPECT_EQ(calls, 1) << stopIndex;
        EXPECT_FALSE(spin_->isPlayIng());
        EXPECT_TRUE(console.Contains(plat::LogType::Warning, "no frame " + std::to_string(stopIndex)));
        // 80 frames make 1.25 s, longer than the requested spin, so a late second callback would
        // be caught.
        RunFrames(80, kFineFrame);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(FixStopSpriteAnimationTest, WithoutPicturesItCallsBackAtOnce) {
    spin_->sprites.clear();
    // With no pictures there is no stop frame to reach, so the callback must still come, or a
    // caller waiting for it would hang.
    int calls = 0;
    spin_->StartPlay(1, 1.0F, [&calls] { ++calls; });
    EXPECT_EQ(calls, 1);
    RunFrames(80, kFineFrame);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(spin_->isPlayIng());
}

TEST_F(FixStopSpriteAnimationTest, PicturesTakenAwayDuringTheSpinEndItWithItsCallback) {
    int calls = 0;
    spin_->StartPlay(3, 1.0F, [&calls] { ++calls; });
    RunFrames(4, kFineFrame);
    // Leaves indexes 0 and 1, so stop frame 3 vanishes after 0.0625 s of the spin. The next frame
    // must notice this and end the spin.
    spin_->sprites.resize(2);
    RunFrames(1, kFineFrame);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(spin_->isPlayIng());
    EXPECT_TRUE(console.Contains(plat::LogType::Warning, "no frame 3 among 2"));
}

TEST_F(SpriteAnimationTest, TheSheetControllerPutsItsMaterialOnTheImageWithTheSheetLayout) {
    auto sheet = node_->AddComponent<SpriteAnimatonCtrl>();
    const auto material = std::make_shared<plat::ui::Material>("SheetAnim");
    sheet->animationMaterial = material;
    // Four by two gives eight cells but only seven are used, so the count cannot be derived from
    // the other two. The four different numbers would also reveal values written under the wrong
    // name.
    sheet->widthCount = 4;
    sheet->heightCount = 2;
    sheet->allCount = 7;
    sheet->speed = 2.5F;
    // The material is read after one frame, which gives the controller time to start and write its
    // values.
    RunFrames(1, kPictureFrame);
    EXPECT_EQ(image_->material(), plat::Ref<plat::ui::Material>(material));
    EXPECT_FLOAT_EQ(material->GetFloat("_Speed"), 2.5F);
    EXPECT_FLOAT_EQ(material->GetFloat("_HriCount"), 4.0F);
    EXPECT_FLOAT_EQ(material->GetFloat("_VerCount"), 2.0F);
    EXPECT_FLOAT_EQ(material->GetFloat("_AllCount"), 7.0F);
}

} // namespace
} // namespace bingo::test
