#include "SummaryFixture.h"
#include "data/player/KXCardCollectData.h"
#include "services/GameChargeUICtrl.h"

#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

constexpr const char* kBox = "Content/LevelAndBox/BoxReward";

// The packaged box table's weights run Coin 0-40, Power -60, Diamond -75, Xp -90, Card -100; a scripted
// float picks a row and every count is its row's lowest: Card 1, Coin 200, Xp 50.
constexpr float kCard = 95.0F;
constexpr float kCoin = 20.0F;
constexpr float kXp = 80.0F;
constexpr std::int64_t kCoinDrawn = 200;
constexpr std::int32_t kXpDrawn = 50;

// Every album card held, all levels together.
std::int32_t AlbumCards() {
    std::int32_t held = 0;
    for (const KXCCLevelData& level : KXCardCollectData::i()->levelDatas) {
        for (const std::int32_t count : level.cardCounds) {
            held += count;
        }
    }
    return held;
}

class SummaryBoxTest : public SummaryFixture {
protected:
    // A round with a box of three draws and nothing else: the pay-out, and Continue, come at 2.5 s.
    double OpenWithBox(std::int32_t keys) {
        FarFromLevelUp();
        KXPlayer::i()->keyCount = keys;
        Collect({{ItemType::Box, 3}});
        return Open();
    }

    [[nodiscard]] static int RewardsShown() {
        const auto box = Find(kBox);
        int shown = 0;
        for (int i = 0; i < box->childCount(); ++i) {
            shown += box->GetChild(i)->name() == "RewardItem" && box->GetChild(i)->activeSelf() ? 1 : 0;
        }
        return shown;
    }
};

TEST_F(SummaryBoxTest, TooFewKeysOpenTheShopAndSpendNothing) {
    OpenWithBox(2);
    EXPECT_EQ(ui_.Text(Path(kBox + std::string("/CostkeyCount"))), "Cost 3");
    std::vector<CharegeType> shopTabs;
    GameChargeUICtrl::UseOpener([&shopTabs](CharegeType tab, const GameChargeUICtrl::Callback& /*callback*/) {
        shopTabs.push_back(tab);
    });
    ASSERT_TRUE(ui_.Click(Path(kBox)));
    EXPECT_EQ(shopTabs, std::vector<CharegeType>{CharegeType::Key});
    EXPECT_EQ(KXPlayer::i()->keyCount, 2);
    Run(2.0);
    EXPECT_EQ(RewardsShown(), 0);

    // Still closed: with the keys the box opens.
    KXPlayer::i()->keyCount = 3;
    ASSERT_TRUE(ui_.Click(Path(kBox)));
    EXPECT_EQ(KXPlayer::i()->keyCount, 0);
}

TEST_F(SummaryBoxTest, RewardsAppearOneByOneAndApplyASecondLater) {
    OpenWithBox(5);
    Step();
    plat::Random::SetSource(std::make_shared<QueuedRandom>(std::initializer_list<float>{kCard, kCoin, kXp}));
    const std::int64_t coinsBefore = Coins();
    const std::int32_t cardsBefore = AlbumCards();
    ASSERT_TRUE(ui_.Click(Path(kBox)));
    const double tap = plat::Time::time();
    EXPECT_EQ(KXPlayer::i()->keyCount, 2);

    struct Moment {
        const char* what;
        double at;
        std::function<bool()> happened;
    };
    // Card at 0.8 s, Coin 3.5 + 0.1 + 0.7 s later, Xp 1 + 0.1 + 0.7 s after that; each applied at the end of
    // its 1 s rise, the XP credited once its icon has landed 1 s later.
    const std::vector<Moment> moments{
        {"card shown", 0.8, [this] { return SoundsPlayed("open_chest") >= 1; }},
        {"card applied", 1.8, [&] { return AlbumCards() == cardsBefore + 1; }},
        {"coins shown", 5.1, [this] { return SoundsPlayed("open_chest") >= 2; }},
        {"coins applied", 6.1, [&] { return Coins() == coinsBefore + kCoinDrawn; }},
        {"xp shown", 6.9, [this] { return SoundsPlayed("open_chest") >= 3; }},
        {"xp credited", 8.9, [] { return PlayerData::i()->exper == kXpDrawn; }},
    };
    for (const Moment& moment : moments) {
        const auto seen = TimeOf(moment.happened);
        ASSERT_TRUE(seen.has_value()) << moment.what;
        EXPECT_GE(*seen, tap + moment.at - 1e-6) << moment.what;
        EXPECT_LT(*seen, tap + moment.at + kFrame + 1e-6) << moment.what;
    }
    Run(1.0);
    EXPECT_EQ(RewardsShown(), 0);
    EXPECT_EQ(Coins(), coinsBefore + kCoinDrawn);
    EXPECT_EQ(AlbumCards(), cardsBefore + 1);
}

// Continue while the box still has rewards to show applies each drawn reward exactly once.
TEST_F(SummaryBoxTest, ContinueDuringTheBoxAppliesEveryRewardOnce) {
    OpenWithBox(5);
    plat::Random::SetSource(std::make_shared<QueuedRandom>(std::initializer_list<float>{kCard, kCoin, kXp}));
    const std::int64_t coinsBefore = Coins();
    const std::int32_t cardsBefore = AlbumCards();
    ASSERT_TRUE(ui_.Click(Path(kBox)));
    ASSERT_TRUE(TimeOf([this] { return ui_.IsActive(Path("Content/ContinueButton")); }).has_value());
    // The card has been applied; the coins and the XP are still to come.
    EXPECT_EQ(AlbumCards(), cardsBefore + 1);
    EXPECT_EQ(Coins(), coinsBefore);
    ASSERT_TRUE(ui_.Click(Path("Content/ContinueButton")));
    EXPECT_EQ(Coins(), coinsBefore + kCoinDrawn);
    EXPECT_EQ(PlayerData::i()->exper, kXpDrawn);

    Run(10.0);
    EXPECT_FALSE(SummaryOpen());
    EXPECT_EQ(Coins(), coinsBefore + kCoinDrawn);
    EXPECT_EQ(PlayerData::i()->exper, kXpDrawn);
    EXPECT_EQ(AlbumCards(), cardsBefore + 1);
}

} // namespace
} // namespace bingo::test
