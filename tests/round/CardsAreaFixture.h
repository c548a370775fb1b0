/*
 * Sets up the packaged round screen for tests of the cards area and records the messages the area
 * sends out. Construction switches sound to the recording device, registers the components, opens
 * the screen, removes its round controller and only then runs a frame. From there a test deals
 * cards with MakeCards, calls numbers with Call and lets time pass with Step or StepSeconds, while
 * two message handlers fill daubs_ and toolsFinished_. The KXOther and KXPlayer singletons outlive
 * a test, so the destructor puts back the copies taken at the start.
 */
#pragma once

#include "framework/MessageManger.h"
#include "framework/ProjectMessage.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "round/BingoNumberCreater.h"
#include "round/GameMainContentObjsCtrl.h"
#include "round/GameMainPrefabsCtrl.h"
#include "round/GameMainUICtrl.h"
#include "tests/round/RoundFixture.h"
#include "toolkit/ToolkitComponents.h"

#include <any>
#include <cmath>
#include <string>
#include <vector>

namespace bingo::test {

// The packaged round screen opened on the scene's canvas without its round controller, so that a test
// drives the cards area and the claim effects itself; sound on the recording device. Frames of 1/32 s.
class CardsAreaFixture : public RoundFixture {
protected:
    // A power of two, so frame times add up without rounding error. StepSeconds rounds up to whole
    // frames: 2.1 s is 67.2 of them and runs 68, while the 1e-9 it takes off keeps noise on an
    // exact 16 from making 17.
    static constexpr double kStep = 1.0 / 32.0;
    static constexpr const char* kScreen = "Canvas/UIRoot/GameMainUI";
    static constexpr const char* kArea = "Canvas/UIRoot/GameMainUI/Content/GameMainContentObjs";
    static constexpr const char* kBlock =
        "Canvas/UIRoot/GameMainUI/Content/GameMainContentObjs/GameMainContent";
    static constexpr const char* kCards =
        "Canvas/UIRoot/GameMainUI/Content/GameMainContentObjs/GameMainContent/CardView/CardContaner";
    static constexpr const char* kPrefabs = "Canvas/UIRoot/GameMainUI/Content/GameMainPrefabs";

    CardsAreaFixture() {
        plat::AppPaths::SetStreamingAssetsPath(BINGO_SOURCE_ASSETS);
        plat::anim::RegisterAnimComponents();
        RegisterToolkitComponents();
        RegisterRoundComponents();
        plat::ui::Canvas::CreateSceneCanvas();
        screen_ = UIManager::instance().OpenUISync(UITypeDefine::GameMain);
        // The controller goes before the first frame runs, so it gets no frame in which to act
        // beside the test.
        if (const auto controller = screen_->GetComponent<GameMainUICtrl>()) {
            plat::World::Instance().DestroyImmediate(controller);
        }
        // Both handlers write into this object through the captured pointer, so a copy of the
        // fixture would not receive the messages. The cast throws if a message carries another
        // type.
        MessageManger::instance().AddEvent(
            ProjectMessage::OnSelectRightNumber,
            MessageManger::Handler([this](int /*id*/, const std::any& message) {
                daubs_.push_back(std::any_cast<DaubedCell>(message));
            }));
        MessageManger::instance().AddEvent(
            ProjectMessage::OnPlayerUseToolsFinish,
            MessageManger::Handler([this](int /*id*/, const std::any& message) {
                toolsFinished_.push_back(std::any_cast<ItemType>(message));
            }));
        Step(1);
    }
    ~CardsAreaFixture() override {
        *KXOther::i() = otherBefore_;
        *KXPlayer::i() = playerBefore_;
    }
    CardsAreaFixture(const CardsAreaFixture&) = delete;
    CardsAreaFixture& operator=(const CardsAreaFixture&) = delete;

    void Step(int frames) { driver_.RunFrames(frames, kStep); }
    // Whole frames covering the seconds.
    void StepSeconds(double seconds) { Step(static_cast<int>(std::ceil(seconds / kStep - 1e-9))); }

    [[nodiscard]] static plat::Ref<GameMainContentObjsCtrl> area() {
        return GameMainContentObjsCtrl::instance();
    }
    [[nodiscard]] static plat::Ref<GameMainPrefabsCtrl> prefabs() { return GameMainPrefabsCtrl::instance(); }

    // The round's cards made by the cards area from a plan (the caller's), built on the next frame.
    std::vector<plat::Ref<BingoPanelCtrl>>
    MakeCards(int count, std::vector<int> plan = BingoNumberCreater::CreateSystemCallNumber(29)) {
        // Cards dealt earlier are not removed here: a test that deals again first destroys their
        // nodes and clears allPanels.
        caller().ResetCallNumber(std::move(plan), {});
        area()->CreatePanels(count);
        Step(1);
        return area()->allPanels;
    }

    void Call(int calls) {
        for (int i = 0; i < calls; ++i) {
            (void)caller().CallNumber();
        }
    }

    static void SetAllStates(const std::vector<plat::Ref<BingoPanelCtrl>>& cards, PanelSate state) {
        for (const auto& card : cards) {
            card->SetPanelSate(state);
        }
    }

    // Member initialisers run before the constructor's body, so both copies predate the opening of
    // the screen.
    const KXOther otherBefore_ = *KXOther::i();
    const KXPlayer playerBefore_ = *KXPlayer::i();
    plat::RecordingAudioBackend& device_ = plat::AudioDevice::UseRecording();
    plat::ui::TestDriver ui_;
    plat::Ref<plat::Node> screen_;
    std::vector<DaubedCell> daubs_;
    std::vector<ItemType> toolsFinished_;
};

} // namespace bingo::test
