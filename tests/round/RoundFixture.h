#pragma once

#include "data/config/KXConst.h"
#include "data/player/KXOther.h"
#include "data/player/KXPlayer.h"
#include "data/player/KXSwapValue.h"
#include "data/storage/AccountDataManager.h"
#include "framework/AppConfigs.h"
#include "framework/MessageManger.h"
#include "framework/ProjectCommonFunction.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "platform/anim/AnimComponents.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/device/PlatformProfile.h"
#include "platform/io/AppPaths.h"
#include "platform/testing/ConsoleCapture.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRaycaster.h"
#include "round/BingoPanelCtrl.h"
#include "round/CallNumberManager.h"
#include "round/GameMainUICtrl.h"
#include "round/NodeOprations.h"
#include "round/RoundComponents.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TemporaryDirectory.h"
#include "toolkit/ToolkitComponents.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {

// The headless game with an open account, a console that records every level, a seeded generator and an
// offline session; frames of an eighth of a second (exact in binary).
class RoundFixture : public HeadlessGame {
protected:
    static constexpr double kFrameSeconds = 0.125;
    static constexpr std::uint32_t kSeed = 20240611;

    RoundFixture() {
        AppConfigs::logLevel = MyLogLevel::Log;
        AccountDataManager::Init("player-1", {});
        plat::Random::Seed(kSeed);
        KXSwapValue::isPlayOnline = false;
    }
    ~RoundFixture() override {
        plat::World::Instance().Reset();
        AccountDataManager::Close(false);
    }
    RoundFixture(const RoundFixture&) = delete;
    RoundFixture& operator=(const RoundFixture&) = delete;

    void RunFrames(int count) { driver_.RunFrames(count, kFrameSeconds); }

    static CallNumberManager& caller() { return CallNumberManager::instance(); }

    // A started card filled from the plan.
    plat::Ref<BingoPanelCtrl> CreatePanel(const std::vector<int>& plan, int bingoCount = 0) {
        caller().ResetCallNumber(plan, {});
        auto panel = plat::World::Instance()
                         .CreateNode("panel" + std::to_string(panelCount_++))
                         ->AddComponent<BingoPanelCtrl>();
        panel->OutInitPanel(bingoCount);
        RunFrames(1);
        return panel;
    }

    int panelCount_ = 0;
};

// The packaged round screen opened on the scene's canvas, with sound on the recording device, and cards
// copied from its card template as the cards area makes them. Each card's daub requests are judged as the
// cards area judges them: nothing for a daubed cell, right when the number has been called and the cell is
// not SelectedError, wrong otherwise; every request is also kept in requests_.
class RoundScreenFixture : public RoundFixture {
protected:
    static constexpr const char* kScreen = "Canvas/UIRoot/GameMainUI";
    static constexpr const char* kCards =
        "Canvas/UIRoot/GameMainUI/Content/GameMainContentObjs/GameMainContent/"
        "CardView/CardContaner";

    struct Request {
        plat::Ref<BingoPanelCtrl> card;
        BingoPanelCtrl::NodePtr cell;
        int kind = 0;
    };

    RoundScreenFixture() {
        plat::AppPaths::SetStreamingAssetsPath(BINGO_SOURCE_ASSETS);
        plat::anim::RegisterAnimComponents();
        RegisterToolkitComponents();
        RegisterRoundComponents();
        plat::ui::Canvas::CreateSceneCanvas();
        UIManager::instance().OpenUI(UITypeDefine::GameMain);
        // These tests drive the round themselves: the screen's round controller goes before it starts one.
        plat::World::Instance().DestroyImmediate(ui_.Get<GameMainUICtrl>(kScreen));
        RunFrames(1);
        // As the cards area does when it starts.
        cardTemplate()->node()->SetActive(false);
    }
    // The player's settings and progress outlive an account's closing: what a test changed goes back.
    ~RoundScreenFixture() override {
        *KXOther::i() = otherBefore_;
        *KXPlayer::i() = playerBefore_;
    }
    RoundScreenFixture(const RoundScreenFixture&) = delete;
    RoundScreenFixture& operator=(const RoundScreenFixture&) = delete;

    [[nodiscard]] plat::Ref<BingoPanelCtrl> cardTemplate() const {
        return ui_.Get<BingoPanelCtrl>(std::string(kCards) + "/PanelPrefab");
    }

    // The path of a card made by AddCard.
    [[nodiscard]] static std::string CardPath(const plat::Ref<BingoPanelCtrl>& card) {
        return std::string(kCards) + "/" + card->node()->name();
    }

    // A started card of the round with index, named "Card<index>", filled from the plan (the plan becomes
    // the caller's).
    plat::Ref<BingoPanelCtrl> AddCard(const std::vector<int>& plan, int bingoCount = 0) {
        caller().ResetCallNumber(plan, {});
        const plat::Ref<plat::Node> copy =
            ProjectCommonFunction::CreateObj(cardTemplate()->node(), ui_.Find(kCards), true);
        auto card = copy->GetComponent<BingoPanelCtrl>();
        copy->SetName("Card" + std::to_string(panelCount_));
        card->SetIndex(panelCount_++);
        card->onSelectGridNode = [this](const plat::Ref<BingoPanelCtrl>& panel,
                                        const BingoPanelCtrl::NodePtr& cell,
                                        int kind) { Judge(panel, cell, kind); };
        card->OutInitPanel(bingoCount);
        RunFrames(1);
        return card;
    }

    void Judge(const plat::Ref<BingoPanelCtrl>& card, const BingoPanelCtrl::NodePtr& cell, int kind) {
        requests_.push_back({card, cell, kind});
        if (cell->selectState == NodeSelectState::SelectedRight) {
            return;
        }
        if (cell->selectState != NodeSelectState::SelectedError &&
            caller().CheckNumberIsCalled(cell->number)) {
            NodeOprations::DoNodeSelectRight(cell, kind);
        } else {
            NodeOprations::DoNodeSelectError(cell);
        }
    }

    // The screen point where the canvas shows a world point.
    [[nodiscard]] plat::Vector2 ScreenPoint(const plat::Ref<plat::Node>& node, plat::Vector3 world) const {
        return plat::ui::UIRaycaster::CanvasWorldToScreen(node, world);
    }

    const KXOther otherBefore_ = *KXOther::i();
    const KXPlayer playerBefore_ = *KXPlayer::i();
    plat::RecordingAudioBackend& device_ = plat::AudioDevice::UseRecording();
    plat::ui::TestDriver ui_;
    std::vector<Request> requests_;
};

} // namespace bingo::test
