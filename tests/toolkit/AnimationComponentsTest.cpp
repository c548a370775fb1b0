/*
 * Steps the toolkit's visual components through frames of fixed length and compares what they
 * leave on their nodes with values worked out by hand. Most tests build a node, add and set up a
 * component, run frames and then read the image, camera, text or transform. The smaller fixtures
 * add helpers that sample the state once per frame, so that a whole sequence can be compared. The
 * last part builds the components from a JSON template and checks that a copy of the node keeps
 * the same settings.
 */
#include "platform/ui/Camera.h"
#include "platform/ui/Input.h"
#include "platform/ui/NodeCopier.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Template.h"
#include "platform/ui/Text.h"
#include "tests/toolkit/AnimationFixture.h"
#include "toolkit/CameraTest.h"
#include "toolkit/ColorAnimation.h"
#include "toolkit/CommonAnimion.h"
#include "toolkit/FollowSceneObject.h"
#include "toolkit/RotationBack.h"
#include "toolkit/SpriteAnimtionEvents.h"
#include "toolkit/ToolkitComponents.h"
#include "toolkit/UIAnimation.h"
#include "toolkit/UIObjScaleCtrl.h"
#include "toolkit/WaveAnimation.h"

#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// One eighth of a second is exact in binary, so eight frames add up to exactly one second with no
// rounding drift.
constexpr double kFrame = 0.125;
// For blended and scaled floats, where the last bits may differ from the expected value.
constexpr float kTolerance = 1e-5F;

class AnimationComponentsTest : public AnimationFixture {
protected:
    plat::Ref<plat::Node> MakeNode(const char* name, const plat::Ref<plat::Node>& parent = {}) {
        return world.CreateNode(name, parent);
    }
};

// ---- ColorAnimation

struct ColorCase {
    const char* name;
    ColorAnimation::LoopType loopType;
    float time;
    // The red channel after each frame, the first frame being the one in which the component starts.
    std::vector<float> reds;
    // Whether the component is still on its node after the last listed frame.
    bool remains;
};

class ColorAnimationTest : public AnimationComponentsTest, public ::testing::WithParamInterface<ColorCase> {};

// The length of reds decides how many frames a case runs, so a case must list enough frames to
// pass the end of its time.
TEST_P(ColorAnimationTest, BlendsOverItsTimeAndActsOnTheEndByLoopType) {
    const ColorCase& run = GetParam();
    auto node = MakeNode("Glow");
    auto image = node->AddComponent<plat::ui::Image>();
    auto animation = node->AddComponent<ColorAnimation>();
    animation->startColor = plat::Color::black();
    animation->endColor = plat::Color::white();
    animation->time = run.time;
    animation->loopType = run.loopType;
    std::vector<float> reds;
    for (std::size_t frame = 0; frame < run.reds.size(); ++frame) {
        RunFrames(1, kFrame);
        const plat::Color colour = image->color();
        // With a time of 0, a blend worked out as elapsed over total would be 0/0. This stops at
        // the first such frame, before NaN gets into the comparison.
        ASSERT_FALSE(std::isnan(colour.r) || std::isnan(colour.a)) << "frame " << frame;
        reds.push_back(colour.r);
    }
    ASSERT_EQ(reds.size(), run.reds.size());
    for (std::size_t frame = 0; frame < reds.size(); ++frame) {
        EXPECT_NEAR(reds[frame], run.reds[frame], kTolerance) << "frame " << frame;
    }
    // Only LoopType::None ends the component; the looping types must keep it even when their time
    // is 0.
    EXPECT_EQ(static_cast<bool>(node->GetComponent<ColorAnimation>()), run.remains);
}

// The first frame shows the start colour, so the full second is reached at index 8. There PingPong
// shows 1 and turns back, reaching 0 at index 16, Reset shows 0 again instead of 1, and None shows
// 1 and keeps it.
INSTANTIATE_TEST_SUITE_P(
    LoopTypes, ColorAnimationTest,
    ::testing::Values(
        // One second is eight frames: up in 1 s, down in the next.
        ColorCase{"PingPong",
                  ColorAnimation::LoopType::PingPong,
                  1.0F,
                  {0, .125F, .25F, .375F, .5F, .625F, .75F, .875F, 1, .875F, .75F, .625F, .5F, .375F, .25F,
                   .125F, 0, .125F},
                  true},
        ColorCase{"Reset",
                  ColorAnimation::LoopType::Reset,
                  1.0F,
                  {0, .125F, .25F, .375F, .5F, .625F, .75F, .875F, 0, .125F},
                  true},
        ColorCase{"None",
                  ColorAnimation::LoopType::None,
                  1.0F,
                  {0, .125F, .25F, .375F, .5F, .625F, .75F, .875F, 1, 1},
                  false},
        // No time: the end colour shows at once and stays; the loops do not swap or reset it.
        ColorCase{"NoneWithoutTime", ColorAnimation::LoopType::None, 0.0F, {1, 1}, false},
        ColorCase{"PingPongWithoutTime", ColorAnimation::LoopType::PingPong, 0.0F, {1, 1, 1, 1}, true},
        ColorCase{"ResetWithoutTime", ColorAnimation::LoopType::Reset, 0.0F, {1, 1, 1, 1}, true}),
    [](const ::testing::TestParamInfo<ColorCase>& param) { return std::string(param.param.name); });

TEST_F(AnimationComponentsTest, ARunEndsWhenItsTimeIsFullNotWhenTheColourMatches) {
    auto node = MakeNode("Glow");
    node->AddComponent<plat::ui::Image>();
    // The default colours are both white, so the colour matches the end from the first frame.
    node->AddComponent<ColorAnimation>()->loopType = ColorAnimation::LoopType::None;
    // The first frame adds no time, so seven frames make 6/8 s and the run is still going. Two
    // more make 8/8 s, which ends it and removes the component.
    RunFrames(7, kFrame);
    EXPECT_TRUE(node->GetComponent<ColorAnimation>());
    RunFrames(2, kFrame);
    EXPECT_FALSE(node->GetComponent<ColorAnimation>());
}

TEST_F(AnimationComponentsTest, ColourToAddsAnAnimationAndDestroyCanPutTheOldColourBack) {
    auto node = MakeNode("Glow");
    auto image = node->AddComponent<plat::ui::Image>();
    const plat::Color blue{0.0F, 0.0F, 1.0F, 1.0F};
    image->SetColor(blue);
    // ColorTo with a time of 0 adds nothing, unlike a ColorAnimation added by hand with time 0,
    // which shows its end colour.
    ColorAnimation::ColorTo(node, plat::Color::black(), 0.0F, ColorAnimation::LoopType::None);
    EXPECT_FALSE(node->GetComponent<ColorAnimation>()) << "no animation without a time";
    ColorAnimation::ColorTo(node, plat::Color::black(), 1.0F, ColorAnimation::LoopType::PingPong);
    auto animation = node->GetComponent<ColorAnimation>();
    ASSERT_TRUE(animation);
    // The blend starts from the component's default white, not from the blue the image had. Blue
    // is only kept for putting back.
    EXPECT_EQ(animation->startColor, plat::Color::white());
    RunFrames(4, kFrame);
    // Four frames are 3/8 s of blending, the first adding none, so red has fallen from 1 to 0.625.
    EXPECT_NEAR(image->color().r, 1.0F - 3.0F / 8.0F, kTolerance);
    // The old colour is back as soon as the call returns, while the removal of the component is
    // checked only after another frame.
    ColorAnimation::Destroy(node, true);
    EXPECT_EQ(image->color(), blue);
    RunFrames(1, kFrame);
    EXPECT_FALSE(node->GetComponent<ColorAnimation>());

    // A component without the image it needs must go away without logging a problem.
    auto bare = MakeNode("NoImage");
    bare->AddComponent<ColorAnimation>();
    RunFrames(1, kFrame);
    EXPECT_FALSE(bare->GetComponent<ColorAnimation>()) << "without an image it removes itself";
    EXPECT_FALSE(LoggedProblems());
}

// ---- CameraTest

struct ScreenCase {
    plat::Vector2 screen;
    float expectedSize;
};

// The expected sizes follow from a reference of 1334 x 750. At 1334 x 1000 the height is 4/3 of
// the reference for the same width, so the size grows from 3 to 4. At 2000 x 750 the screen is
// wider than the reference and the size stays 3.
TEST_F(AnimationComponentsTest, TheCameraSeesMoreHeightOnScreensNarrowerThanTheReference) {
    constexpr float kStartSize = 3.0F;
    const std::vector<ScreenCase> cases{
        {{1334.0F, 1000.0F}, kStartSize * 4.0F / 3.0F},
        {{1334.0F, 750.0F}, kStartSize},
        {{2000.0F, 750.0F}, kStartSize},
        // An empty screen leaves the camera as it is.
        {{1334.0F, 0.0F}, kStartSize},
        {{0.0F, 750.0F}, kStartSize},
    };
    for (const ScreenCase& run : cases) {
        // Clears the camera of the case before, so that the main camera after the loop is the last
        // case's.
        world.Reset();
        plat::ui::Input::SetScreenSize(run.screen);
        auto node = MakeNode("Camera");
        auto camera = node->AddComponent<plat::ui::Camera>();
        camera->SetOrthographicSize(kStartSize);
        node->AddComponent<CameraTest>();
        RunFrames(1, kFrame);
        EXPECT_NEAR(camera->orthographicSize(), run.expectedSize, kTolerance)
            << run.screen.x << " x " << run.screen.y;
    }
    // A later change of the screen scales the size at start again, not the current one.
    plat::ui::Input::SetScreenSize({750.0F, 750.0F});
    RunFrames(1, kFrame);
    // The camera left from the loop started with an empty screen and kept its size of 3. On a
    // square screen it becomes 3 * 1334 / 750, about 5.336.
    EXPECT_NEAR(plat::ui::Camera::main()->orthographicSize(), kStartSize * 1334.0F / 750.0F, kTolerance);
    EXPECT_FALSE(LoggedProblems());
}

// ---- UIAnimation

class UIAnimationTest : public AnimationComponentsTest {
protected:
    // Makes a book whose interval equals the frame time, so one frame turns one page. The frame
    // run here lets the component start, with auto play off, before the test calls Play. Pages are
    // appended to children_, so a second call in the same test adds to the pages of the first.
    plat::Ref<UIAnimation> MakeFlipBook(int children) {
        auto book = MakeNode("Book");
        for (int index = 0; index < children; ++index) {
            children_.push_back(MakeNode("Page", book));
        }
        auto animation = book->AddComponent<UIAnimation>();
        animation->m_TimeInterval = static_cast<float>(kFrame);
        animation->isAutoPlay = false;
        RunFrames(1, kFrame);
        return animation;
    }

    // The active children, by index.
    [[nodiscard]] std::vector<int> Shown() const {
        std::vector<int> shown;
        for (std::size_t index = 0; index < children_.size(); ++index) {
            // Reads the page's own flag, so the result does not depend on whether the book itself
            // is active.
            if (children_[index]->activeSelf()) {
                shown.push_back(static_cast<int>(index));
            }
        }
        return shown;
    }

    // Returns count + 1 samples, the first taken before any frame runs. After Play that first
    // sample shows what Play itself did.
    std::vector<std::vector<int>> SampleFrames(int count) {
        std::vector<std::vector<int>> samples{Shown()};
        for (int frame = 0; frame < count; ++frame) {
            RunFrames(1, kFrame);
            samples.push_back(Shown());
        }
        return samples;
    }

    std::vector<plat::Ref<plat::Node>> children_;
};

TEST_F(UIAnimationTest, ShowsOneChildAtATimeRoundAndRound) {
    auto animation = MakeFlipBook(3);
    EXPECT_THAT(Shown(), ::testing::IsEmpty()) << "every child is hidden when it starts";
    animation->Play();
    using Pages = std::vector<int>;
    // The first sample is already page 0, so Play shows it without waiting for a frame. Page 0
    // comes back at index 3, after three intervals.
    EXPECT_THAT(SampleFrames(6),
                ElementsAre(Pages{0}, Pages{1}, Pages{2}, Pages{0}, Pages{1}, Pages{2}, Pages{0}));
    // Stop with true hides the page that was showing.
    animation->Stop(true);
    EXPECT_THAT(Shown(), ::testing::IsEmpty());
}

TEST_F(UIAnimationTest, RounderFinishIsAskedAtTheLastChildAndFalseEndsPlaying) {
    auto animation = MakeFlipBook(3);
    int asked = 0;
    animation->rounderFinish = UIAnimation::RounderFinish([&asked] {
        ++asked;
        return false;
    });
    animation->Play();
    using Pages = std::vector<int>;
    // The callback's false keeps the last page up instead of going back to page 0. The further
    // frames show that it is asked once and not again after playing has ended.
    EXPECT_THAT(SampleFrames(4), ElementsAre(Pages{0}, Pages{1}, Pages{2}, Pages{2}, Pages{2}));
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(animation->isPlaying());
}

TEST_F(UIAnimationTest, WithoutChildrenNothingPlaysAndASingleChildStaysShown) {
    // The book without pages adds nothing to children_, so the samples below cover only the single
    // page of the second book.
    auto empty = MakeFlipBook(0);
    empty->Play();
    RunFrames(4, kFrame);
    EXPECT_FALSE(empty->isPlaying());
    // Stop must also cope with a book that has no page to hide.
    empty->Stop(true);

    auto single = MakeFlipBook(1);
    single->Play();
    using Pages = std::vector<int>;
    EXPECT_THAT(SampleFrames(3), ::testing::Each(Pages{0}));
    EXPECT_FALSE(LoggedProblems());
}

// ---- Following, rotation, rectangles

TEST_F(AnimationComponentsTest, AFollowerCopiesTheWorldPlacementWhileTheFollowedNodeLives) {
    auto target = MakeNode("Cell");
    target->SetPosition({3.0F, 4.0F, 0.0F});
    target->SetLocalEulerAngles({0.0F, 0.0F, 30.0F});
    target->SetLocalScale(2.0F);
    // The holder is moved off the origin so that local and world positions differ. The follower
    // must end at world (3, 4), which is (2, 3) within the holder; copying local values would
    // fail.
    auto holder = MakeNode("Backgrounds");
    holder->SetPosition({1.0F, 1.0F, 0.0F});
    auto follower = MakeNode("Background", holder)->AddComponent<FollowSceneObject>();
    follower->SetFollowTran(target);
    RunFrames(1, kFrame);
    const auto shadow = follower->node();
    EXPECT_NEAR(shadow->position().x, 3.0F, kTolerance);
    EXPECT_NEAR(shadow->position().y, 4.0F, kTolerance);
    EXPECT_NEAR(shadow->eulerAngles().z, 30.0F, kTolerance);
    EXPECT_EQ(shadow->localScale(), plat::Vector3::one() * 2.0F);

    // An empty reference ends the following, and the follower stays where it was when the target
    // moves on to (9, 9).
    follower->SetFollowTran({});
    target->SetPosition({9.0F, 9.0F, 0.0F});
    RunFrames(1, kFrame);
    EXPECT_NEAR(shadow->position().x, 3.0F, kTolerance) << "no longer following";

    follower->SetFollowTran(target);
    // The target dies before a frame has run since it was set again, so its position (9, 9) is
    // never copied. The follower still holds the dead reference, must notice that in its update
    // and keeps x at 3.
    world.DestroyImmediate(plat::Ref<plat::Object>(target));
    RunFrames(1, kFrame);
    EXPECT_NEAR(shadow->position().x, 3.0F, kTolerance);
    EXPECT_FALSE(LoggedProblems());
}

TEST_F(AnimationComponentsTest, RotationBackTurnsAtItsSpeed) {
    auto wheel = MakeNode("Wheel");
    // No speed is set, so this pins down the component's default: 30 degrees about z after eight
    // frames.
    wheel->AddComponent<RotationBack>();
    RunFrames(8, kFrame);
    EXPECT_NEAR(wheel->localEulerAngles().z, 30.0F, kTolerance);
}

TEST_F(AnimationComponentsTest, TheScaleControllerRecordsTheRectanglesAndChangesNone) {
    auto panel = MakeNode("Panel");
    panel->AddComponent<plat::ui::RectTransform>()->SetSizeDelta({100.0F, 50.0F});
    auto hidden = MakeNode("Hidden", panel);
    hidden->AddComponent<plat::ui::RectTransform>()->SetSizeDelta({20.0F, 10.0F});
    // The child is switched off before the controller is added, to show that inactive children are
    // recorded too.
    hidden->SetActive(false);
    auto scaler = panel->AddComponent<UIObjScaleCtrl>();
    RunFrames(1, kFrame);
    scaler->DoScale(2.0F);
    EXPECT_FLOAT_EQ(scaler->nowScale(), 2.0F);
    // Two entries, as the panel's own rectangle is listed first, before its child's. The count is
    // asserted before the sizes are compared.
    ASSERT_EQ(scaler->childObjects().size(), 2U);
    EXPECT_EQ(scaler->childsStartSize(), (std::vector<plat::Vector2>{{100.0F, 50.0F}, {20.0F, 10.0F}}));
    // DoScale(2) changes nowScale only; the child's rectangle keeps 20 x 10.
    EXPECT_EQ(hidden->GetComponent<plat::ui::RectTransform>()->sizeDelta(), (plat::Vector2{20.0F, 10.0F}));
}

// ---- CommonAnimion

class CommonAnimionTest : public AnimationComponentsTest {
protected:
    CommonAnimionTest() {
        label_ = MakeNode("Coins")->AddComponent<plat::ui::Text>();
        // A first frame, so that the frame time is steady.
        RunFrames(1, kCountFrame);
    }

    // The label now and after each of count frames.
    std::vector<std::string> Texts(int count) {
        // The first entry is read before any frame, so the result has count + 1 texts and shows
        // what the update call itself wrote.
        std::vector<std::string> texts{label_->text()};
        for (int frame = 0; frame < count; ++frame) {
            RunFrames(1, kCountFrame);
            texts.push_back(label_->text());
        }
        return texts;
    }

    // A quarter of a second, so a count of one second takes four steps.
    static constexpr double kCountFrame = 0.25;
    plat::Ref<plat::ui::Text> label_;
};

TEST_F(CommonAnimionTest, ShowsTheValueAtOnceWithOrWithoutAFormat) {
    CommonAnimion::UpdateIntText(label_, 1234, false, 1.0F);
    EXPECT_EQ(label_->text(), "1234");
    CommonAnimion::UpdateIntText(label_, 56, false, 1.0F,
                                 [](std::int32_t value) { return "x" + std::to_string(value); });
    EXPECT_EQ(label_->text(), "x56");
    CommonAnimion::UpdateFloatText(label_, 2.5F, false, 1.0F);
    EXPECT_EQ(label_->text(), "2.5");
    // Without a label both calls must do nothing and log nothing, whether counting is asked for or
    // not.
    CommonAnimion::UpdateIntText({}, 7, true, 1.0F);
    CommonAnimion::UpdateFloatText({}, 7.0F, false, 1.0F);
    EXPECT_FALSE(LoggedProblems());
}

TEST_F(CommonAnimionTest, CountsFromTheStartValueOrTheLabelsNumberOrZero) {
    struct Case {
        const char* shown;
        std::int32_t startValue;
        std::vector<std::string> texts;
    };
    // The call itself takes the first step, so the first text is already one step on. From 100 to
    // 200 in four steps is 25 each, giving 125 first; from 0 it is 50 each. The doubled 200 shows
    // that the count stops at its target.
    const std::vector<Case> cases{
        {"100", CommonAnimion::kFromLabel, {"125", "150", "175", "200", "200"}},
        {"100", 0, {"50", "100", "150", "200", "200"}},
        // A label without a number counts from 0.
        {"lots", CommonAnimion::kFromLabel, {"50", "100", "150", "200", "200"}},
    };
    for (const Case& run : cases) {
        label_->SetText(run.shown);
        // kFromLabel reads the start from the label, while a start value of 0 is taken as it is,
        // even though the label shows 100.
        CommonAnimion::UpdateIntText(label_, 200, true, 1.0F, {}, run.startValue);
        EXPECT_THAT(Texts(4), ElementsAreArray(run.texts)) << run.shown << " from " << run.startValue;
    }
}

TEST_F(CommonAnimionTest, CountsFloatsFromTheLabelsNumber) {
    label_->SetText("1");
    CommonAnimion::UpdateFloatText(label_, 2.0F, true, 1.0F,
                                   [](float value) { return CommonAnimion::FloatText(value) + " kg"; });
    // From 1 to 2 in four steps of 0.25. The format is applied to each step, and the last text
    // shows a whole number without decimals.
    EXPECT_THAT(Texts(3), ElementsAre("1.25 kg", "1.5 kg", "1.75 kg", "2 kg"));
}

// ---- Templates

constexpr const char* kEffectTemplate = R"({
  "name": "Effect",
  "components": [
    {"type": "ColorAnimation", "properties": {"startColor": "#000000", "endColor": [1, 0, 0], "time": 0.5,
                                              "loopType": "None"}},
    {"type": "WaveAnimation", "properties": {"height": 20, "playDelay": 2, "isLoop": false}},
    {"type": "CameraTest", "properties": {"m_RefenceWidth": 1000}},
    {"type": "SpriteAnimtionEvents", "properties": {"frameEvents": [{"frame": 2}, {"frame": 5}]}},
    {"type": "UIAnimation", "properties": {"m_TimeInterval": 0.25, "isAutoPlay": false}},
    {"type": "RotationBack", "properties": {"rotatSpeed": [0, 0, -90]}}
  ],
  "children": [{"name": "Ball"}]
})";

// Shared by the template's node and its copy, so both must pass the same checks. A missing node
// ends the function at once, before it is used.
void ExpectEffectSettings(const plat::Ref<plat::Node>& effect) {
    ASSERT_TRUE(effect);
    const auto colour = effect->GetComponent<ColorAnimation>();
    EXPECT_EQ(colour->startColor, plat::Color::black());
    // The template gives three numbers for this colour; alpha is then 1.
    EXPECT_EQ(colour->endColor, (plat::Color{1.0F, 0.0F, 0.0F, 1.0F}));
    EXPECT_FLOAT_EQ(colour->time, 0.5F);
    EXPECT_EQ(colour->loopType, ColorAnimation::LoopType::None);
    const auto wave = effect->GetComponent<WaveAnimation>();
    EXPECT_FLOAT_EQ(wave->height, 20.0F);
    EXPECT_FLOAT_EQ(wave->playDelay, 2.0F);
    EXPECT_FALSE(wave->isLoop);
    // The template leaves out waveSpeed here and m_RefenceHeight below, so both must keep their
    // defaults.
    EXPECT_FLOAT_EQ(wave->waveSpeed, ChildWaveAnimation::kDefaultWaveSpeed);
    // The one child is Ball. It is counted although no frame has run since the node was made.
    EXPECT_EQ(wave->childs().size(), 1U);
    EXPECT_FLOAT_EQ(effect->GetComponent<CameraTest>()->m_RefenceWidth, 1000.0F);
    EXPECT_FLOAT_EQ(effect->GetComponent<CameraTest>()->m_RefenceHeight, CameraTest::kDefaultRefenceHeight);
    const auto& events = effect->GetComponent<SpriteAnimtionEvents>()->frameEvents;
    // Asserted, so that events[1] is not read from a shorter list.
    ASSERT_EQ(events.size(), 2U);
    EXPECT_EQ(events[1].frame, 5);
    EXPECT_FLOAT_EQ(effect->GetComponent<UIAnimation>()->m_TimeInterval, 0.25F);
    EXPECT_FALSE(effect->GetComponent<UIAnimation>()->isAutoPlay);
    EXPECT_EQ(effect->GetComponent<RotationBack>()->rotatSpeed, (plat::Vector3{0.0F, 0.0F, -90.0F}));
}

TEST_F(AnimationComponentsTest, TemplatesAndCopiesCarryTheSettings) {
    // Called twice on purpose: registering again must not log a problem or spoil the templates.
    RegisterToolkitComponents();
    RegisterToolkitComponents();
    const auto effect = plat::ui::Template::FromJson(kEffectTemplate, "Effect")->Instantiate();
    ExpectEffectSettings(effect);
    ExpectEffectSettings(plat::ui::NodeCopier::Copy(effect));
    EXPECT_FALSE(LoggedProblems());

    std::string wrongLoop = kEffectTemplate;
    // The six characters replaced are the word None with its quotes, which occurs once in the
    // template, as the loop type.
    wrongLoop.replace(wrongLoop.find("\"None\""), 6, "\"Twice\"");
    // One unknown enum name makes the whole template fail: no node comes back, and the error names
    // the wrong value.
    EXPECT_FALSE(plat::ui::Template::FromJson(wrongLoop, "Effect")->Instantiate());
    EXPECT_TRUE(console.Contains(plat::LogType::Error, "Twice"));
}

} // namespace
} // namespace bingo::test
