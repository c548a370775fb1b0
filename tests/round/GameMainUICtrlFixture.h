#pragma once

#include "data/common/GameState.h"
#include "data/config/KXConst.h"
#include "data/player/KXOther.h"
#include "data/player/KXPlayer.h"
#include "data/player/KXSwapValue.h"
#include "data/storage/GameDataBaseManger.h"
#include "framework/MessageManger.h"
#include "framework/ProjectMessage.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "platform/anim/AnimComponents.h"
#include "platform/core/Time.h"
#include "platform/io/AppPaths.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Canvas.h"
#include "round/BingoGrid.h"
#include "round/BingoGridNode.h"
#include "round/BingoPanelCtrl.h"
#include "round/CallNumberManager.h"
#include "round/GameMainUICtrl.h"
#include "round/NodeOprations.h"
#include "round/RoundComponents.h"
#include "round/RoundHooks.h"
#include "tests/round/RoundFixture.h"
#include "toolkit/ToolkitComponents.h"
#include "tools/roundsim/RoundStarter.h"

#include <any>
#include <cmath>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {

// A round started as the waiting room starts one (RoundStarter), on frames of 1/32 s, with the times of
// the round's state changes, calls and HUD requests recorded in seconds since the round screen opened.
class RoundControllerFixture : public RoundFixture {
protected:
    static constexpr double kFrame = 1.0 / 32.0;
    static constexpr const char* kScreen = "Canvas/UIRoot/GameMainUI";
    static constexpr int kFastestSpeed = 4;

    struct StateChange {
        GameState state;
        double time;
    };

    RoundControllerFixture() {
        plat::AppPaths::SetStreamingAssetsPath(BINGO_SOURCE_ASSETS);
        plat::anim::RegisterAnimComponents();
        RegisterToolkitComponents();
        RegisterRoundComponents();
        plat::ui::Canvas::CreateSceneCanvas();
        GameDataBaseManger::instance().Init("player-1");
        KXOther::i()->callNumberSpeed = kFastestSpeed;
        KXSwapValue::gameState(GameState::None);
        MessageManger::instance().AddEvent(
            ProjectMessage::OnReConnectServerSucess,
            MessageManger::Handler([this](int, const std::any&) { ++rejoins_; }));
        auto& hud = RoundHooks::hud();
        hud.ShowRoundOver = [this] { roundOver_.push_back(Now()); };
        hud.ShowMissBall = [this](const std::string& text) { recaps_.push_back(text); };
        hud.UpdateRounderDataText = [this] { ++counterTexts_; };
    }
    ~RoundControllerFixture() override {
        *KXOther::i() = otherBefore_;
        *KXPlayer::i() = playerBefore_;
    }
    RoundControllerFixture(const RoundControllerFixture&) = delete;
    RoundControllerFixture& operator=(const RoundControllerFixture&) = delete;

    // Starts the round; its screen starts in the next frame, at time 0 of the round.
    void StartRound(const tools::RoundStart& start) {
        opened_ = plat::Time::time() + kFrame;
        tools::RoundStarter::Start(start);
    }
    void StartOffline(int cards = 1) { StartRound({.cardCount = cards}); }

    // Seconds since the round screen opened.
    [[nodiscard]] double Now() const { return plat::Time::time() - opened_; }

    // One frame; a change of the round state and new calls are recorded at the frame's time.
    void Frame() {
        driver_.RunFrames(1, kFrame);
        if (states_.empty() || states_.back().state != KXSwapValue::gameState()) {
            states_.push_back({KXSwapValue::gameState(), Now()});
        }
        const auto& called = caller().aleryCallNumbers();
        if (called.size() > calledSeen_) {
            for (std::size_t i = calledSeen_; i < called.size(); ++i) {
                calls_.push_back({called[i], Now()});
            }
        }
        calledSeen_ = called.size();
    }
    void Step(double seconds) {
        for (long i = std::lround(seconds / kFrame); i > 0; --i) {
            Frame();
        }
    }
    // Steps until done holds after a frame, at most maxSeconds; false when it does not.
    bool StepUntil(const std::function<bool()>& done, double maxSeconds) {
        for (double waited = 0; waited < maxSeconds; waited += kFrame) {
            Frame();
            if (done()) {
                return true;
            }
        }
        return false;
    }
    bool StepUntil(GameState state, double maxSeconds) {
        return StepUntil([state] { return KXSwapValue::gameState() == state; }, maxSeconds);
    }

    // When the state was first entered; none when it was not.
    [[nodiscard]] std::optional<double> TimeOf(GameState state) const {
        for (const StateChange& change : states_) {
            if (change.state == state) {
                return change.time;
            }
        }
        return std::nullopt;
    }
    [[nodiscard]] int CountOf(GameState state) const {
        int count = 0;
        for (const StateChange& change : states_) {
            count += change.state == state ? 1 : 0;
        }
        return count;
    }

    [[nodiscard]] static plat::Ref<GameMainUICtrl> screen() { return GameMainUICtrl::instance(); }
    [[nodiscard]] static std::vector<plat::Ref<BingoPanelCtrl>> cards() {
        return screen()->contentObjsCtrl()->allPanels;
    }

    // Daubs the first column of the card right, as a power-up would, without animation.
    static void CompleteLine(const plat::Ref<BingoPanelCtrl>& card) {
        for (int row = 0; row < kCardSide; ++row) {
            const auto cell = card->grid()->GetNode(0, row);
            if (cell->selectState != NodeSelectState::SelectedRight) {
                NodeOprations::DoNodeSelectRight(cell, KXConst::nst_Tools, false, false, false);
            }
        }
    }

    // The card's BINGO button pressed through the pointer.
    static bool PressBingo(const plat::Ref<BingoPanelCtrl>& card) {
        return plat::ui::TestDriver(card->node()).Click("BingoButton");
    }

    [[nodiscard]] static std::string PathOf(const plat::Ref<plat::Node>& node) {
        std::string path = node->name();
        for (auto parent = node->parent(); parent; parent = parent->parent()) {
            path.insert(0, parent->name() + "/");
        }
        return path;
    }

    [[nodiscard]] static bool SummaryOpen() {
        const auto summary = UIManager::instance().FindItem(UITypeDefine::SummaryUI);
        return summary && summary->uiObj;
    }

    static constexpr int kCardSide = 5;

    const KXOther otherBefore_ = *KXOther::i();
    const KXPlayer playerBefore_ = *KXPlayer::i();
    plat::ui::TestDriver ui_;
    double opened_ = 0;
    std::vector<StateChange> states_;
    struct Call {
        int number;
        double time;
    };
    std::vector<Call> calls_;
    std::vector<double> roundOver_;
    std::vector<std::string> recaps_;
    std::size_t calledSeen_ = 0;
    int rejoins_ = 0;
    int counterTexts_ = 0;
};

} // namespace bingo::test
