#pragma once

#include "data/common/ItemType.h"
#include "data/net/NetworkManager.h"
#include "data/net/SteadyNetClock.h"
#include "data/net/TcpServerLink.h"
#include "data/player/KXOther.h"
#include "data/player/KXPlayer.h"
#include "data/player/KXSwapValue.h"
#include "data/player/PlayerData.h"
#include "data/storage/AccountDataManager.h"
#include "framework/AppConfigs.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "platform/anim/AnimComponents.h"
#include "platform/core/Random.h"
#include "platform/core/RandomSource.h"
#include "platform/core/World.h"
#include "platform/io/AppPaths.h"
#include "platform/io/Resources.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "progress/ProgressComponents.h"
#include "progress/SmallLevelUICtrl.h"
#include "session/SessionComponents.h"
#include "tests/support/HeadlessGame.h"
#include "toolkit/ToolkitComponents.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bingo::test {

// Every integer drawn is the highest of its range; the ranges asked for are kept.
class HighestRandom final : public plat::RandomSource {
public:
    [[nodiscard]] int NextInt(int min, int maxExclusive) override {
        ranges.emplace_back(min, maxExclusive);
        return maxExclusive - 1;
    }
    [[nodiscard]] float NextFloat(float /*min*/, float max) override { return max; }

    std::vector<std::pair<int, int>> ranges;
};

// The packaged step board on the scene's canvas, with the packaged tables, on a stepped clock, with the
// account "player-1" open, offline, the round played in room 1 and a seeded generator.
class SmallLevelFixture : public HeadlessGame {
protected:
    static constexpr const char* kScreen = "Canvas/UIRoot/SmallLevelUI";
    static constexpr const char* kList = "Canvas/UIRoot/SmallLevelUI/Content/Levels/LevelList";
    static constexpr const char* kHeadPic = "Canvas/UIRoot/SmallLevelUI/Content/Levels/PlayerHeadPic";
    static constexpr const char* kContinue = "Canvas/UIRoot/SmallLevelUI/Content/Buttons/ContinueButton";
    static constexpr const char* kShare = "Canvas/UIRoot/SmallLevelUI/Content/Buttons/ShareButton";
    static constexpr std::uint32_t kSeed = 20261229;
    // From the start to the end of a step within a page, and of a page turn.
    static constexpr double kStepSeconds = 0.7 + 0.7;
    static constexpr double kTurnSeconds = 0.7 + 1.0 + 0.5 + 0.5 + 0.5 + 0.5;

    SmallLevelFixture() {
        AppConfigs::logLevel = MyLogLevel::Log;
        AccountDataManager::Init("player-1", {});
        plat::Random::Seed(kSeed);
        KXSwapValue::isPlayOnline = false;
        KXSwapValue::nowRounderPlayLevel = 1;
        plat::AppPaths::SetStreamingAssetsPath(BINGO_SOURCE_ASSETS);
        plat::anim::RegisterAnimComponents();
        RegisterToolkitComponents();
        RegisterSessionComponents();
        RegisterProgressComponents();
        plat::ui::Canvas::CreateSceneCanvas();
    }
    ~SmallLevelFixture() override {
        KXPlayer::Destroy(false);
        KXOther::Destroy(false);
        PlayerData::Destroy(false);
        plat::World::Instance().Reset();
        NetworkManager::UseTransport(SteadyNetClock::Shared(), &TcpServerLink::Make);
        plat::Resources::UnloadUnusedAssets();
        AccountDataManager::Close(false);
    }
    SmallLevelFixture(const SmallLevelFixture&) = delete;
    SmallLevelFixture& operator=(const SmallLevelFixture&) = delete;

    // The player on step with the page's rewards (none: not rolled yet).
    static void StandOn(std::int32_t step, std::optional<std::vector<ItemType>> rewards) {
        KXPlayer::i()->smallLevelOpen = step;
        KXPlayer::i()->smallLevelRewards = std::move(rewards);
    }

    // Opens the board as the chain does and runs the frame it starts in.
    void Open() {
        UIManager::instance().OpenUI(UITypeDefine::SmallLevelUI);
        Step(0.0);
    }

    void Step(double seconds) { driver_.RunFrames(1, seconds); }
    // Runs seconds of 50 ms frames.
    void Run(double seconds) {
        for (double run = 0.0; run < seconds - 1e-9; run += 0.05) {
            Step(0.05);
        }
        Step(0.0);
    }

    [[nodiscard]] plat::Ref<plat::Node> ItemNode(int index) const { return ui_.Find(kList)->GetChild(index); }

    // The shown state child of item index ("Pass", "Now" or "NoPass"); empty unless exactly one shows.
    [[nodiscard]] std::string State(int index) const {
        std::string shown;
        for (const char* state : {"Pass", "Now", "NoPass"}) {
            if (ItemNode(index)->Find(state)->activeSelf()) {
                shown += state;
            }
        }
        return shown;
    }

    // The number text of the item's shown state.
    [[nodiscard]] std::string Number(int index) const {
        return ItemNode(index)->Find(State(index))->GetChild(0)->GetComponent<plat::ui::Text>()->text();
    }

    // The name of the item's reward icon (a copy of an "ItemPrefabs" child) while it shows; empty
    // without.
    [[nodiscard]] std::string RewardIcon(int index) const {
        const plat::Ref<plat::Node> item = ItemNode(index);
        for (int child = 0; child < item->childCount(); ++child) {
            const plat::Ref<plat::Node> icon = item->GetChild(child);
            if (icon->activeSelf() && icon->name() != "Pass" && icon->name() != "Now" &&
                icon->name() != "NoPass") {
                return icon->name();
            }
        }
        return "";
    }

    plat::ui::TestDriver ui_;
};

} // namespace bingo::test
