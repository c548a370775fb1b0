/*
 * Checks the reward icons that fly to the top bar, and the loaders that find sprites and effects
 * by name in the packaged art. The flight tests run with or without a top bar and follow three
 * results: when the callback comes, when the coins are added, and how often the reward sound is
 * recorded. Frames move the flights forward, while the pause between two sounds follows the fixed
 * local clock, so a test has to advance the two separately.
 */
#include "platform/anim/AnimComponents.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "round/KXCommonFunction.h"
#include "round/RoundHooks.h"
#include "tests/round/KXCommonFunctionFixture.h"
#include "toolkit/SoundType.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using Kind = plat::RecordingAudioBackend::Kind;

// Flights over the packaged overlay, with a top bar that a test may install: its coin icon sits at
// kIconPosition, and it has no icon for any other kind.
class FlightTest : public KXCommonFunctionFixture {
protected:
    static constexpr plat::Vector3 kIconPosition{300.0F, 500.0F, 0.0F};
    static constexpr plat::Vector3 kStart{10.0F, 20.0F, 0.0F};
    // Past the flight of three icons (0.15 s each, then 1 s) and the sound's second.
    static constexpr int kFlightFrames = 16;
    // Frames last 0.125 s, so 8 frames make one second and the 16 above make two, past the 3 ×
    // 0.15 + 1 = 1.45 s of three icons.
    static constexpr int kSecondFrames = 8;

    FlightTest() {
        // Replaces the temporary folder set by the base constructor, so that art is loaded from
        // the project's own assets.
        plat::AppPaths::SetStreamingAssetsPath(BINGO_SOURCE_ASSETS);
        plat::anim::RegisterAnimComponents();
        plat::ui::Canvas::CreateSceneCanvas();
        topBar_ = plat::World::Instance().CreateNode("TopBar");
        coinIcon_ = plat::World::Instance().CreateNode("CoinIcon");
        coinIcon_->SetParent(topBar_);
        coinIcon_->SetPosition(kIconPosition);
    }

    // Until a test calls this, the hooks offer no top bar and nothing can fly. The functions
    // capture the fixture, so they may be used only while it lives.
    void InstallTopBar() {
        RoundHooks::topBar().instance = [this] { return topBar_; };
        RoundHooks::topBar().GetIconByType = [this](ItemType type) {
            return type == ItemType::Coin ? coinIcon_ : plat::Ref<plat::Node>();
        };
    }

    // Counts over the whole test, not since the last call: a second sound is expected as 2.
    [[nodiscard]] int RewardSounds() const {
        const auto clips = device_.Clips(Kind::OneShot);
        return static_cast<int>(std::ranges::count(clips, std::string(SoundType::reward)));
    }

    plat::Ref<plat::Node> topBar_;
    plat::Ref<plat::Node> coinIcon_;
};

TEST_F(FlightTest, WithoutATopBarTheItemsAndCallbackComeAtOnceAndSilently) {
    const std::int64_t coins = PlayerData::i()->coinCount;
    int calledBack = 0;
    // With nowhere to fly to, the coins are added and the callback runs before the call returns.
    KXCommonFunction::ChangePlayerItemDataFlyObj(ItemType::Coin, 100, kStart, [&] { ++calledBack; });
    EXPECT_EQ(calledBack, 1);
    EXPECT_EQ(PlayerData::i()->coinCount, coins + 100);

    // Unlike the call above, this one handles only the flight and the callback, so the coins stay
    // at the earlier total.
    KXCommonFunction::FlyObjToTopBar(ItemType::Coin, 100, kStart, [&] { ++calledBack; });
    EXPECT_EQ(calledBack, 2);
    EXPECT_EQ(PlayerData::i()->coinCount, coins + 100) << "the caller adds the items itself";
    // Time passes before the sounds are counted, so that a delayed one would be noticed.
    RunFrames(kFlightFrames);
    EXPECT_EQ(RewardSounds(), 0);
}

TEST_F(FlightTest, WithATopBarTheItemsComeWhenTheIconsArrive) {
    InstallTopBar();
    const std::int64_t coins = PlayerData::i()->coinCount;
    const double start = plat::Time::time();
    // A negative value means not called yet; simulated time does not go below 0.
    double calledBackAt = -1.0;
    std::int64_t coinsAtCallback = 0;
    KXCommonFunction::ChangePlayerItemDataFlyObj(ItemType::Coin, 3, kStart, [&] {
        calledBackAt = plat::Time::time();
        coinsAtCallback = PlayerData::i()->coinCount;
    });
    EXPECT_LT(calledBackAt, 0.0);
    EXPECT_EQ(PlayerData::i()->coinCount, coins) << "nothing before the icons arrive";

    // After one second the three icons are still on their way, since they need 1.45 s.
    RunFrames(kSecondFrames);
    EXPECT_LT(calledBackAt, 0.0) << "three icons take longer than a second";
    EXPECT_EQ(PlayerData::i()->coinCount, coins);
    RunFrames(kFlightFrames);
    EXPECT_GT(calledBackAt - start, 1.0);
    // The coins are read inside the callback, which shows that they are added before it runs.
    EXPECT_EQ(coinsAtCallback, coins + 3);
    EXPECT_EQ(RewardSounds(), 1);
}

TEST_F(FlightTest, AKindWithoutATopBarIconDoesNotFly) {
    InstallTopBar();
    int calledBack = 0;
    // The top bar is there but gives a null icon for the Map, so the callback comes at once, as it
    // does without a top bar.
    KXCommonFunction::ChangePlayerItemDataFlyObj(ItemType::Map, 2, kStart, [&] { ++calledBack; });
    EXPECT_EQ(calledBack, 1);
    RunFrames(kFlightFrames);
    EXPECT_EQ(RewardSounds(), 0);
}

TEST_F(FlightTest, FlightsWithinOneSecondPlayTheRewardSoundOnce) {
    InstallTopBar();
    KXCommonFunction::FlyObjToTopBar(ItemType::Coin, 1, kStart, {});
    // Half a second of frames, so the second flight starts while the first is still in the air.
    RunFrames(4);
    KXCommonFunction::FlyObjToTopBar(ItemType::Coin, 1, kStart, {});
    RunFrames(kFlightFrames);
    // Two and a half seconds of frames have passed by now, yet the local clock stands still, so
    // both flights fall in the same quiet second.
    EXPECT_EQ(RewardSounds(), 1);

    // The quiet second is measured on the local clock.
    plat::WallClock::SetFixedNow(kNow.ToTicks() + 3 * plat::LocalDateTime::kTicksPerSecond);
    RunFrames(2);
    KXCommonFunction::FlyObjToTopBar(ItemType::Coin, 1, kStart, {});
    RunFrames(kFlightFrames);
    EXPECT_EQ(RewardSounds(), 2) << "a flight after the quiet second sounds again";
}

using PackagedLoaderTest = FlightTest;

// The suite reuses the flight fixture for its packaged assets alone; no top bar is installed here.
TEST_F(PackagedLoaderTest, LoadersFindThePackagedArtByItsNamesAndNoneOtherwise) {
    using Loaded = plat::Ref<plat::Sprite>;
    struct Case {
        const char* name;
        std::function<Loaded()> load;
        const char* sprite; // null: none
    };
    // Names must match exactly, so "Coin" is found and "coin" is not. Indexes past the art give an
    // empty reference instead of an error, and album card 0 of level 1 is the sprite named "1".
    const std::vector<Case> cases{
        {"item type", [] { return KXCommonFunction::LoadSpriteByType(ItemType::CoinTool); }, "CoinTool"},
        {"item name", [] { return KXCommonFunction::LoadSpriteByType("Coin"); }, "Coin"},
        {"lower-case item name", [] { return KXCommonFunction::LoadSpriteByType("coin"); }, nullptr},
        {"cell colour", [] { return KXCommonFunction::LoadCardItemColorSprite(14); }, "14"},
        {"box colour", [] { return KXCommonFunction::LoadCardBoxColorSprite(1); }, "1"},
        {"box colour out of range", [] { return KXCommonFunction::LoadCardBoxColorSprite(15); }, nullptr},
        {"dauber", [] { return KXCommonFunction::LoadDaudSpriteByName("Classic"); }, "Classic"},
        {"album card", [] { return KXCommonFunction::LoadCardCoollectCardSprite(1, 0); }, "1"},
        {"album card past the level", [] { return KXCommonFunction::LoadCardCoollectCardSprite(1, 9); },
         nullptr},
        {"room background", [] { return KXCommonFunction::LoadGameLevelBG(2); }, "2"},
        {"missing room background", [] { return KXCommonFunction::LoadGameLevelBG(999); }, nullptr},
        {"head picture without its atlas", [] { return KXCommonFunction::LoadLocalHeadPic("1"); }, nullptr},
    };
    for (const Case& asset : cases) {
        const Loaded sprite = asset.load();
        if (asset.sprite == nullptr) {
            EXPECT_FALSE(sprite) << asset.name;
        } else {
            // Stops the test on an empty reference before its name is read.
            ASSERT_TRUE(sprite) << asset.name;
            EXPECT_EQ(sprite->name(), asset.sprite) << asset.name;
        }
    }
    const auto effect = KXCommonFunction::LoadToolsAniPrefab(ItemType::CoinTool);
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->name(), "CoinTool");
    // An item type without an effect of its own gives an empty reference, as the sprite loaders
    // do.
    EXPECT_FALSE(KXCommonFunction::LoadToolsAniPrefab(ItemType::Key));
}

} // namespace
} // namespace bingo::test
