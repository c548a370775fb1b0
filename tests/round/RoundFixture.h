#pragma once

#include "data/player/KXSwapValue.h"
#include "data/storage/AccountDataManager.h"
#include "framework/AppConfigs.h"
#include "framework/MessageManger.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/device/PlatformProfile.h"
#include "platform/io/AppPaths.h"
#include "platform/testing/ConsoleCapture.h"
#include "round/BingoPanelCtrl.h"
#include "round/CallNumberManager.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TemporaryDirectory.h"

#include <string>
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

} // namespace bingo::test
