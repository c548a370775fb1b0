/*
 * Drives the overlay of spinner, error tip, network-lost dialog, flying icons, flying text and
 * hand pointer frame by frame, and checks what is visible, what was called back and when. Tests
 * show something, advance the clock to just before and just after a due time, and look nodes up by
 * path under the UI root. Clicks go through a test driver, and sounds are read from a recording
 * device. The last tests cover an overlay without a UI root and one whose template is absent,
 * where it must stay inert.
 */
#include "framework/TipUIManagerCtrl.h"

#include "framework/UIManager.h"
#include "platform/anim/AnimComponents.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/Console.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/io/AppPaths.h"
#include "platform/io/Resources.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRaycaster.h"
#include "tests/support/FrameworkFixture.h"
#include "tests/support/TemporaryDirectory.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace bingo::test {
namespace {

using Kind = plat::RecordingAudioBackend::Kind;

constexpr double kFineFrame = 1.0 / 64.0;
// A tolerance just over one frame, 0.0156266 s against 0.015625 s, so that a difference of exactly
// one frame still passes after rounding.
constexpr double kOneFrame = kFineFrame * 1.0001;
constexpr double kSpinnerSeconds = 15.0;
constexpr const char* kOverlayName = "TipManagerUI";

// The overlay made from the packaged template, on the scene's canvas, with sound on the recording device.
class OverlayTest : public FrameworkFixture {
protected:
    // Runs before the test body makes its first instance() call, which is what builds the overlay,
    // so path, component types and canvas are in place by then.
    OverlayTest() {
        plat::AppPaths::SetStreamingAssetsPath(BINGO_SOURCE_ASSETS);
        plat::anim::RegisterAnimComponents();
        plat::ui::Canvas::CreateSceneCanvas();
    }
    ~OverlayTest() override {
        // Nodes go first, so that the assets they used count as unused when the unloading comes.
        plat::World::Instance().Reset();
        plat::Resources::UnloadUnusedAssets();
        plat::AudioDevice::Reset();
    }

    // Asks for the instance each time: the first call makes the overlay, which is all that some
    // tests want from it, and a later call makes it again if its object was destroyed.
    static TipUIManagerCtrl& Overlay() { return TipUIManagerCtrl::instance(); }

    [[nodiscard]] static plat::Ref<plat::Node> OverlayNode() {
        return UIManager::UIRoot()->Find(kOverlayName);
    }
    // The path is relative to the overlay, with a slash between levels. The overlay must exist,
    // since its node is used unchecked.
    [[nodiscard]] static plat::Ref<plat::Node> Child(const std::string& path) {
        return OverlayNode()->Find(path);
    }
    [[nodiscard]] static plat::ui::TestDriver Driver() { return plat::ui::TestDriver(OverlayNode()); }

    // Frames of 1/64 s (exact in binary) until seconds have passed.
    void Run(double seconds) {
        // Rounds to whole frames: 0.125 s gives 8 frames and 5 s gives 320.
        driver_.RunFrames(static_cast<int>(std::lround(seconds / kFineFrame)), kFineFrame);
    }
    // Runs frames until the time has been reached.
    void RunUntil(double time) {
        // Stops on the first frame at or past the time, and runs none if that has already gone by.
        while (plat::Time::time() < time) {
            driver_.RunFrames(1, kFineFrame);
        }
    }

    // Copies the overlay made of one of its nodes (flights, flying texts): active children of that name.
    [[nodiscard]] static std::vector<plat::Ref<plat::Node>> Copies(const std::string& name) {
        std::vector<plat::Ref<plat::Node>> copies;
        const auto overlay = OverlayNode();
        for (int index = 0; index < overlay->childCount(); ++index) {
            const auto child = overlay->GetChild(index);
            // The template node has the same name but is hidden, so the check for activity leaves
            // it out.
            if (child->name() == name && child->activeSelf()) {
                copies.push_back(child);
            }
        }
        return copies;
    }

    // Initialised before the constructor body, so the recording device is in use before there is
    // an overlay to play a sound.
    plat::RecordingAudioBackend& device_ = plat::AudioDevice::UseRecording();
};

// ---- wait spinner -------------------------------------------------------------------------------------

TEST_F(OverlayTest, OnlyAHideCancelsTheTimeOutOfAnEarlierShow) {
    // Makes the overlay and runs a frame before the clock is read, so that the set-up is not part
    // of the measured time.
    Overlay();
    Run(kFineFrame);
    int firstTimedOut = 0;
    int secondTimedOut = 0;
    const double firstShow = plat::Time::time();
    Overlay().ShowWait(
        true, "logining...", [&] { ++firstTimedOut; }, kSpinnerSeconds);
    EXPECT_TRUE(Child("WaitTip")->activeSelf());
    EXPECT_EQ(Driver().Text("WaitTip/Text"), "logining...");

    Run(5.0);
    Overlay().ShowWait(false);
    EXPECT_FALSE(Child("WaitTip")->activeSelf());
    Run(1.0);
    const double secondShow = plat::Time::time();
    Overlay().ShowWait(
        true, "Reconnect Server...", [&] { ++secondTimedOut; }, kSpinnerSeconds);

    // Counted from the first show, its time-out was due at 15 s and that of the second, made at 6
    // s, is due at 21 s. A spinner still up at 16 s means that the hide cancelled the first.
    RunUntil(firstShow + kSpinnerSeconds + 1.0);
    EXPECT_TRUE(Child("WaitTip")->activeSelf()) << "the hidden show's time-out must not fire";
    EXPECT_EQ(firstTimedOut, 0);

    // The due time is bracketed: the spinner is up one frame before it and gone two frames after,
    // since one frame past it still falls just short of kOneFrame and RunUntil goes on.
    RunUntil(secondShow + kSpinnerSeconds - kFineFrame);
    EXPECT_TRUE(Child("WaitTip")->activeSelf());
    RunUntil(secondShow + kSpinnerSeconds + kOneFrame);
    EXPECT_FALSE(Child("WaitTip")->activeSelf());
    EXPECT_EQ(Driver().Text("WaitTip/Text"), "Reconnect Server...");
    EXPECT_EQ(secondTimedOut, 1);
    EXPECT_EQ(firstTimedOut, 0);
}

TEST_F(OverlayTest, TwoShowsWithoutAHideKeepTheirOwnTimeOuts) {
    Overlay();
    Run(kFineFrame);
    std::vector<std::string> timedOut;
    const double firstShow = plat::Time::time();
    Overlay().ShowWait(
        true, "first", [&] { timedOut.emplace_back("first"); }, kSpinnerSeconds);
    Run(5.0);
    Overlay().ShowWait(
        true, "second", [&] { timedOut.emplace_back("second"); }, kSpinnerSeconds);

    // The time-outs fall due 15 s and 20 s after the first show, and no hide comes between to
    // cancel either.
    RunUntil(firstShow + kSpinnerSeconds - kFineFrame);
    EXPECT_TRUE(Child("WaitTip")->activeSelf());
    RunUntil(firstShow + kSpinnerSeconds + kOneFrame);
    EXPECT_FALSE(Child("WaitTip")->activeSelf()) << "the first show's time-out hides the second show";
    EXPECT_EQ(timedOut, std::vector<std::string>{"first"});

    // Goes from just past 15 s to just past 21 s. The second time-out still calls back at 20 s,
    // although the first has hidden the spinner already.
    Run(6.0);
    EXPECT_EQ(timedOut, (std::vector<std::string>{"first", "second"}));
}

// ---- error tip ----------------------------------------------------------------------------------------

TEST_F(OverlayTest, ConfirmHidesTipAndSpinnerAndRunsTheCallbackOnceEvenOnASecondClick) {
    Overlay().ShowWait(true, "logining...", {}, kSpinnerSeconds);
    int confirmed = 0;
    Overlay().ShowErrorTip("Login failed", [&] { ++confirmed; });
    EXPECT_TRUE(Child("ErrorTip")->activeSelf());
    EXPECT_EQ(Driver().Text("ErrorTip/Content/TipText"), "Login failed");
    Run(1.0);
    EXPECT_FLOAT_EQ(Child("ErrorTip/Content")->localScale().x, 1.0F) << "the open animation has played";

    ASSERT_TRUE(Driver().Click("ErrorTip/Content/Surre"));
    // Half-way through the closing the buttons are still there to be clicked; the next run goes
    // well past its end.
    Run(0.25);
    EXPECT_TRUE(Child("ErrorTip")->activeSelf()) << "closing takes half a second";
    // Close confirms just as Surre does, so a click that was not ignored would bring the count to
    // 2.
    ASSERT_TRUE(Driver().Click("ErrorTip/Content/Close"));
    Run(1.0);

    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(Child("ErrorTip")->activeSelf());
    EXPECT_FALSE(Child("WaitTip")->activeSelf());
    EXPECT_EQ(device_.Clips(Kind::OneShot), (std::vector<std::string>{"menu_open", "menu_close"}))
        << "a second click does not close the tip again";
}

TEST_F(OverlayTest, ASecondClickLeavesWhatTheCallbackShowedNext) {
    std::vector<std::string> confirmed;
    // A tip is refused while another is visible or closing, so the second one can only come up
    // from here if the callback runs once the first tip is out of the way.
    Overlay().ShowErrorTip("first", [&] {
        confirmed.emplace_back("first");
        Overlay().ShowWait(true, "Reconnect Server...", {}, kSpinnerSeconds);
        Overlay().ShowErrorTip("second", [&] { confirmed.emplace_back("second"); });
    });
    ASSERT_TRUE(Driver().Click("ErrorTip/Content/Surre"));
    Run(0.25);
    // Had this click started a closing of its own, that would end at 0.75 s, after the callback's
    // tip and spinner came up at about 0.5 s, and would take them down.
    ASSERT_TRUE(Driver().Click("ErrorTip/Content/Close"));
    Run(1.0);

    EXPECT_EQ(confirmed, std::vector<std::string>{"first"});
    EXPECT_TRUE(Child("WaitTip")->activeSelf());
    EXPECT_TRUE(Child("ErrorTip")->activeSelf());
    EXPECT_EQ(Driver().Text("ErrorTip/Content/TipText"), "second");

    ASSERT_TRUE(Driver().Click("ErrorTip/Content/Surre"));
    Run(1.0);
    EXPECT_EQ(confirmed, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(Child("ErrorTip")->activeSelf());
}

TEST_F(OverlayTest, ConfirmCancelsTheSpinnersTimeOut) {
    int timedOut = 0;
    Overlay().ShowWait(
        true, "logining...", [&] { ++timedOut; }, kSpinnerSeconds);
    Overlay().ShowErrorTip("Login failed");
    ASSERT_TRUE(Driver().Click("ErrorTip/Content/Surre"));
    Run(1.0);
    // Shown at about 1 s for 30 s. The check comes at about 17 s, so only the first show's
    // time-out, due at 15 s, could have hidden it.
    Overlay().ShowWait(true, "again", {}, 2 * kSpinnerSeconds);

    Run(kSpinnerSeconds + 1.0);
    EXPECT_EQ(timedOut, 0);
    EXPECT_TRUE(Child("WaitTip")->activeSelf());
}

TEST_F(OverlayTest, ATipShownWhileOneIsVisibleOrClosingIsDropped) {
    std::vector<std::string> confirmed;
    EXPECT_TRUE(Overlay().ShowErrorTip("first", [&] { confirmed.emplace_back("first"); }));
    // The result tells whether the tip was taken. A refused one leaves no trace: the text on
    // screen stays and the callback is not kept for later.
    EXPECT_FALSE(Overlay().ShowErrorTip("second", [&] { confirmed.emplace_back("second"); }));
    EXPECT_EQ(Driver().Text("ErrorTip/Content/TipText"), "first");

    ASSERT_TRUE(Driver().Click("ErrorTip/Content/Surre"));
    Run(0.25);
    EXPECT_FALSE(Overlay().ShowErrorTip("third", [&] { confirmed.emplace_back("third"); }));
    Run(1.0);

    EXPECT_EQ(confirmed, std::vector<std::string>{"first"});
    EXPECT_FALSE(Child("ErrorTip")->activeSelf());

    // Once the first closing has ended, tips are accepted again, and the refused ones do not come
    // up.
    EXPECT_TRUE(Overlay().ShowErrorTip("fourth", [&] { confirmed.emplace_back("fourth"); }));
    EXPECT_EQ(Driver().Text("ErrorTip/Content/TipText"), "fourth");
    ASSERT_TRUE(Driver().Click("ErrorTip/Content/Close"));
    Run(1.0);
    EXPECT_EQ(confirmed, (std::vector<std::string>{"first", "fourth"}));
}

// ---- network-lost dialog ------------------------------------------------------------------------------

TEST_F(OverlayTest, DialogShownAgainWhileFadingStaysUpWithItsNewTextAndCallbacks) {
    std::vector<std::string> clicked;
    // what is copied into the returned function, because it refers to a temporary string that is
    // gone after the statement; clicked is captured by reference, so the callbacks write to one
    // list.
    auto record = [&](const std::string& what) { return [&clicked, what] { clicked.push_back(what); }; };
    Overlay().ShowNetDisconnect("Network lost", record("retry 1"), record("offline 1"), record("close 1"));
    EXPECT_TRUE(Child("NetDisconnect")->activeSelf());
    EXPECT_EQ(Driver().Text("NetDisconnect/Content/TipInfo"), "Network lost");

    ASSERT_TRUE(Driver().Click("NetDisconnect/Content/Retry"));
    Run(0.125);
    ASSERT_TRUE(Driver().Click("NetDisconnect/Content/PlayOffLine"));
    // The callback does not wait for the half-second fade to end: it is on record after 0.125 s.
    EXPECT_EQ(clicked, std::vector<std::string>{"retry 1"}) << "a second click while fading does nothing";

    Overlay().ShowNetDisconnect("Still lost", record("retry 2"), record("offline 2"), record("close 2"));
    // The hide begun by the first click was due 0.5 s after it. The check comes at 1.125 s, so the
    // dialog is up only if showing it again dropped that hide.
    Run(1.0);
    EXPECT_TRUE(Child("NetDisconnect")->activeSelf());
    EXPECT_EQ(Driver().Text("NetDisconnect/Content/TipInfo"), "Still lost");

    ASSERT_TRUE(Driver().Click("NetDisconnect/Content/CloseDisConnect"));
    Run(1.0);
    EXPECT_EQ(clicked, (std::vector<std::string>{"retry 1", "close 2"}));
    EXPECT_FALSE(Child("NetDisconnect")->activeSelf());
}

TEST_F(OverlayTest, DialogHiddenAgainAfterAReshowGoesHalfASecondAfterTheLastHide) {
    Overlay().ShowNetDisconnect("Network lost");
    Overlay().HiddenNetdiconnect();
    Run(0.125);
    Overlay().ShowNetDisconnect("Still lost");
    Run(0.125);
    Overlay().HiddenNetdiconnect();

    // With the first hide at 0 s and the second at 0.25 s, this reaches 0.625 s, past the first
    // due time of 0.5 s but short of the second at 0.75 s. The next run reaches 0.875 s.
    Run(0.375);
    EXPECT_TRUE(Child("NetDisconnect")->activeSelf()) << "the first hide was asked before the reshow";
    Run(0.25);
    EXPECT_FALSE(Child("NetDisconnect")->activeSelf());
}

TEST_F(OverlayTest, HidingTheDialogPlaysTheCloseSoundAndHidesItAfterHalfASecond) {
    Overlay().ShowNetDisconnect("Network lost");
    Overlay().HiddenNetdiconnect();
    // The checks at 0.25 s and 0.75 s after the hide lie on either side of the half second.
    Run(0.25);
    EXPECT_TRUE(Child("NetDisconnect")->activeSelf());
    Run(0.5);
    EXPECT_FALSE(Child("NetDisconnect")->activeSelf());
    EXPECT_EQ(device_.Clips(Kind::OneShot), (std::vector<std::string>{"menu_open", "menu_close"}));
}

// ---- flying icons -------------------------------------------------------------------------------------

struct FlightCase {
    const char* name;
    int count;
    float endScale;
    // Can be below count: ten icons asked for give seven.
    int expectedIcons;
    // Measured from the first departure: 1 s of flight and 0.15 s for each icon. With three icons
    // the last leaves at 0.30 s and lands at 1.30 s, and the callback comes at 1.45 s.
    double expectedCallbackSeconds;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type; failures then show the name and not the raw bytes.
void PrintTo(const FlightCase& flight, std::ostream* out) {
    *out << flight.name;
}

class FlyingIconsTest : public OverlayTest, public ::testing::WithParamInterface<FlightCase> {
protected:
    FlyingIconsTest() {
        prefab_ = plat::World::Instance().CreateNode("Coin");
        // The prefab is hidden, yet the test wants active icons, so the flight has to switch its
        // copies on.
        prefab_->SetActive(false);
    }

    plat::Ref<plat::Node> prefab_;
};

TEST_P(FlyingIconsTest, IconsLeaveEveryFifteenHundredthsAndTheCallbackFollowsTheLastLanding) {
    const FlightCase flight = GetParam();
    const plat::Vector3 start{-200.0F, -100.0F};
    const plat::Vector3 end{300.0F, 250.0F};
    Overlay();
    Run(kFineFrame);

    // Stays negative until the callback has run, which ends the loop below; the limit of 5 s on
    // the clock ends it if the callback does not come.
    double calledBackAt = -1.0;
    const double calledAt = plat::Time::time();
    Overlay().FlyAddObjHaveScale(prefab_, start, end, flight.count, flight.endScale,
                                 [&] { calledBackAt = plat::Time::time(); });
    ASSERT_EQ(Copies("FlyAddObj").size(), 1U);
    const auto container = Copies("FlyAddObj").front();

    std::map<std::uint64_t, double> leftAt;
    plat::Vector3 lastPosition;
    plat::Vector3 lastScale;
    while (calledBackAt < 0.0 && plat::Time::time() < 5.0) {
        Run(kFineFrame);
        // The container can go during a frame, and its reference then tests false.
        for (int index = 0; container && index < container->childCount(); ++index) {
            const auto icon = container->GetChild(index);
            // try_emplace stores the time only when the id is new and otherwise returns the old
            // entry, so this is the frame in which the icon was first seen.
            const double departure = leftAt.try_emplace(icon->instanceId(), plat::Time::time()).first->second;
            EXPECT_TRUE(icon->activeSelf());
            EXPECT_LE(plat::Time::time() - departure, 1.0 + kOneFrame) << "an icon goes when it lands";
            // Overwritten on each frame with an icon in flight, so after the loop they hold the
            // last icon's place and scale just before it landed.
            lastPosition = icon->position();
            lastScale = icon->localScale();
        }
    }
    ASSERT_GE(calledBackAt, 0.0);
    ASSERT_EQ(static_cast<int>(leftAt.size()), flight.expectedIcons);

    std::vector<double> departures;
    // The map runs in order of id, so the spacing check below needs icons made later to have
    // larger ids.
    for (const auto& [id, time] : leftAt) {
        departures.push_back(time);
    }
    EXPECT_NEAR(departures[0], calledAt, 2 * kOneFrame);
    for (std::size_t icon = 1; icon < departures.size(); ++icon) {
        // 0.15 s is 9.6 frames, and an icon can only leave on a whole frame; hence the tolerance
        // of one frame.
        EXPECT_NEAR(departures[icon] - departures[0], 0.15 * static_cast<double>(icon), kOneFrame);
    }
    EXPECT_NEAR(calledBackAt - departures[0], flight.expectedCallbackSeconds, kOneFrame);
    EXPECT_NEAR(lastPosition.x, end.x, 1.0F);
    EXPECT_NEAR(lastPosition.y, end.y, 1.0F);
    EXPECT_NEAR(lastScale.x, flight.endScale, 0.01F);

    // The container is required to be gone one frame after the callback, not within it.
    Run(kFineFrame);
    EXPECT_FALSE(container) << "the flight's container copy is removed";
    EXPECT_TRUE(Copies("FlyAddObj").empty());
}

// The names become part of the test names, where GoogleTest allows no spaces.
INSTANTIATE_TEST_SUITE_P(Counts, FlyingIconsTest,
                         ::testing::Values(FlightCase{"Three", 3, 1.0F, 3, 1.45},
                                           FlightCase{"TenFlySeven", 10, 0.5F, 7, 2.05},
                                           FlightCase{"One", 1, 0.5F, 1, 1.15}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(OverlayTest, AFlightWithoutIconsCallsBackAtOnce) {
    const auto prefab = plat::World::Instance().CreateNode("Coin");
    struct Case {
        const char* name;
        plat::Ref<plat::Node> prefab;
        int count;
    };
    for (const Case& flight : {Case{"count 0", prefab, 0}, Case{"negative count", prefab, -2},
                               Case{"no prefab", plat::Ref<plat::Node>(), 3}}) {
        int calledBack = 0;
        // No frame runs before the check, so the callback has to come from inside the call. An
        // empty prefab and a count of zero or below all mean that there is nothing to fly.
        Overlay().FlyAddObj(flight.prefab, {}, {100.0F, 100.0F}, flight.count, [&] { ++calledBack; });
        EXPECT_EQ(calledBack, 1) << flight.name;
        EXPECT_TRUE(Copies("FlyAddObj").empty()) << flight.name;
    }
}

TEST_F(OverlayTest, TheFormWithoutScaleBringsTheIconsToPlainSize) {
    const auto prefab = plat::World::Instance().CreateNode("Coin");
    prefab->SetLocalScale(2.0F);
    Overlay().FlyAddObj(prefab, {}, {100.0F, 0.0F}, 1);
    // Runs 62 frames, two short of the landing at 1 s, because an icon is removed when it lands.
    // By then the scale must have come down from 2 to within 0.01 of 1.
    Run(1.0 - 2 * kFineFrame);
    const auto container = Copies("FlyAddObj").front();
    ASSERT_EQ(container->childCount(), 1);
    EXPECT_NEAR(container->GetChild(0)->localScale().x, 1.0F, 0.01F);
}

// ---- flying text --------------------------------------------------------------------------------------

struct FlyTextCase {
    const char* name;
    // When set, the form without a height is called and moveheight is not used.
    bool defaultHeight;
    float moveheight;
    bool withPrefab;
    float expectedHeight;
};

void PrintTo(const FlyTextCase& flyText, std::ostream* out) {
    *out << flyText.name;
}

class FlyingTextTest : public OverlayTest, public ::testing::WithParamInterface<FlyTextCase> {};

TEST_P(FlyingTextTest, RisesFadesAndIsRemovedWhenTheMoveEnds) {
    const FlyTextCase flyText = GetParam();
    const plat::Vector3 at{120.0F, -40.0F};
    plat::Ref<plat::Node> prefab;
    if (flyText.withPrefab) {
        prefab = plat::World::Instance().CreateNode("BigLabel");
        prefab->AddComponent<plat::ui::Text>();
        prefab->SetActive(false);
    }
    Overlay();
    Run(kFineFrame);
    if (flyText.defaultHeight) {
        flyText.withPrefab ? Overlay().ShowFlyText(at, "+50", prefab) : Overlay().ShowFlyText(at, "+50");
    } else {
        flyText.withPrefab ? Overlay().ShowFlyText(at, "+50", flyText.moveheight, prefab)
                           : Overlay().ShowFlyText(at, "+50", flyText.moveheight);
    }
    ASSERT_EQ(Copies("FlyText").size(), 1U);
    const auto copy = Copies("FlyText").front();
    EXPECT_NEAR(copy->position().x, at.x, 1e-3F);
    EXPECT_NEAR(copy->position().y, at.y, 1e-3F);
    // The copy's label carries the prefab's name if one was given, and otherwise that of the
    // template's own Text child.
    const auto label = copy->Find(flyText.withPrefab ? "BigLabel" : "Text");
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->activeSelf());
    EXPECT_EQ(label->GetComponent<plat::ui::Text>()->text(), "+50");

    const double shownAt = plat::Time::time();
    // One frame before the fade starts, when the label must still be opaque.
    RunUntil(shownAt + 1.0 - kFineFrame);
    EXPECT_FLOAT_EQ(label->GetComponent<plat::ui::Text>()->color().a, 1.0F) << "the fade waits a second";
    const auto text = label->GetComponent<plat::ui::Text>();
    float lastHeight = 0.0F;
    float lastAlpha = 1.0F;
    while (copy) {
        // Sampled before the frame that may remove the copy, so the loop leaves the values of its
        // last frame alive. The height is the label's place within the copy.
        lastHeight = label->localPosition().y;
        lastAlpha = text->color().a;
        Run(kFineFrame);
        ASSERT_LT(plat::Time::time(), shownAt + 2.0) << "the copy outlives its move";
    }
    EXPECT_NEAR(lastHeight, flyText.expectedHeight, 0.5F);
    EXPECT_LT(lastAlpha, 0.1F);
    // One second of waiting and half a second of fading make 1.5 s.
    EXPECT_NEAR(plat::Time::time() - shownAt, 1.5, 2 * kOneFrame);
}

INSTANTIATE_TEST_SUITE_P(Forms, FlyingTextTest,
                         ::testing::Values(FlyTextCase{"Default", true, 0.0F, false, 100.0F},
                                           FlyTextCase{"TopBar", false, 30.0F, false, 30.0F},
                                           FlyTextCase{"Prefab", true, 0.0F, true, 100.0F},
                                           FlyTextCase{"PrefabAndHeight", false, 30.0F, true, 30.0F}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// ---- hand pointer -------------------------------------------------------------------------------------

TEST_F(OverlayTest, HandPointerShowsAtThePositionAndHides) {
    const plat::Vector3 at{-80.0F, 60.0F};
    Overlay().ShowHandTip(at);
    EXPECT_TRUE(Child("HandTip")->activeSelf());
    EXPECT_NEAR(Child("HandTip")->position().x, at.x, 1e-3F);
    EXPECT_NEAR(Child("HandTip")->position().y, at.y, 1e-3F);
    Overlay().HiddenTip();
    EXPECT_FALSE(Child("HandTip")->activeSelf());
}

// ---- the overlay object -------------------------------------------------------------------------------

TEST_F(OverlayTest, StartsWithEveryNodeHiddenUnderTheUIRoot) {
    const auto& overlay = Overlay();
    EXPECT_EQ(overlay.node()->parent(), UIManager::UIRoot());
    for (const auto* name : {"WaitTip", "FlyAddObj", "FlyText", "ErrorTip", "NetDisconnect", "HandTip"}) {
        // Stops here if the template lacks the node, since the next line uses it unchecked.
        ASSERT_TRUE(Child(name)) << name;
        EXPECT_FALSE(Child(name)->activeSelf()) << name;
    }
    EXPECT_EQ(&Overlay(), &overlay);
}

TEST_F(OverlayTest, IsMadeAgainAfterItsObjectWasDestroyed) {
    const auto first = Overlay().node();
    plat::World::Instance().DestroyImmediate(first);

    // Has to ask for the overlay again, because the earlier one went with its node.
    const auto second = Overlay().node();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->parent(), UIManager::UIRoot());
    Overlay().ShowHandTip({});
    EXPECT_TRUE(Child("HandTip")->activeSelf());
}

TEST_F(OverlayTest, DrawsAboveScreensShownAfterIt) {
    Overlay().ShowWait(true, "logining...");
    // Added after the overlay and so last among the siblings, where it would normally cover what
    // came before. The ray must still meet the spinner first, so the overlay cannot depend on
    // sibling order.
    const auto screen = plat::World::Instance().CreateNode("LaterScreen", UIManager::UIRoot());
    // Stretched over the whole root, so that the ray through the screen centre passes through it
    // as well.
    screen->AddComponent<plat::ui::RectTransform>()->Apply(
        {{0.0F, 0.0F}, {1.0F, 1.0F}, {0.5F, 0.5F}, {0.0F, 0.0F}, {}});
    screen->AddComponent<plat::ui::Image>();
    ASSERT_EQ(screen->GetSiblingIndex(), UIManager::UIRoot()->childCount() - 1);

    EXPECT_EQ(plat::ui::UIRaycaster::RaycastTop(plat::ui::Input::screenSize() / 2.0F), Child("WaitTip"));
}

TEST_F(OverlayTest, IsInertWhileNoUIRootExists) {
    Overlay();
    // Takes the UI root and the overlay below it along, so the next instance() call has to make
    // one without a root.
    plat::World::Instance().DestroyImmediate(plat::World::Instance().FindNode(plat::ui::Canvas::kCanvasName));

    // A pointer, because a reference cannot be bound inside the macro's statement and used after
    // it.
    TipUIManagerCtrl* overlay = nullptr;
    ASSERT_NO_THROW(overlay = &TipUIManagerCtrl::instance());
    EXPECT_EQ(console_.Count(plat::LogType::Error), 1U);
    int called = 0;
    overlay->ShowErrorTip("Login failed", [&] { ++called; });
    overlay->ShowWait(
        true, "logining...", [&] { ++called; }, 1.0);
    // Lets time pass, so that a time-out would show if one had been started.
    RunFrames(20);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(overlay->node()->childCount(), 0);
}

class MissingOverlayTest : public FrameworkFixture {
protected:
    MissingOverlayTest() {
        // assets_ is a member and so exists before this body runs. Its directory is new, so the
        // overlay's template cannot be found there.
        plat::AppPaths::SetStreamingAssetsPath(assets_.Path());
        plat::ui::Canvas::CreateSceneCanvas();
    }

    plat::test::TemporaryDirectory assets_;
};

TEST_F(MissingOverlayTest, AMissingTemplateGivesAnInertOverlayAndOneError) {
    auto& overlay = TipUIManagerCtrl::instance();
    EXPECT_EQ(console_.Count(plat::LogType::Error), 1U);
    EXPECT_TRUE(console_.Contains(plat::LogType::Error, kOverlayName));

    int called = 0;
    const auto prefab = plat::World::Instance().CreateNode("Coin");
    overlay.ShowWait(
        true, "logining...", [&] { ++called; }, 1.0);
    overlay.ShowErrorTip("Login failed", [&] { ++called; });
    overlay.ShowNetDisconnect("Network lost", [&] { ++called; });
    overlay.HiddenNetdiconnect();
    overlay.ShowFlyText({}, "+50");
    overlay.ShowHandTip({});
    overlay.HiddenTip();
    // Of the callbacks given here only this one runs: whoever waits for a landing is released at
    // once, while those of the spinner, tip and dialog are dropped.
    overlay.FlyAddObj(prefab, {}, {100.0F, 0.0F}, 3, [&] { ++called; });
    EXPECT_EQ(called, 1) << "a flight calls back at once";
    RunFrames(40);
    EXPECT_EQ(called, 1);

    // The inert overlay stays the instance, so asking again neither repeats the load nor logs a
    // second error.
    EXPECT_EQ(&TipUIManagerCtrl::instance(), &overlay);
    EXPECT_EQ(console_.Count(plat::LogType::Error), 1U);
    EXPECT_EQ(overlay.node()->childCount(), 0);
}

} // namespace
} // namespace bingo::test
