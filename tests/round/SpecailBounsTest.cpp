/*
 * Checks the bonus that can be collected again once more than four hours have passed. The time of
 * the last collection is kept in account storage as a decimal tick count; the component compares
 * it with the wall clock and shows either the collect button or a countdown. The tests store a
 * time, build the bonus and then look at its two children, the stored time and the player's
 * balances.
 */
#include "round/SpecailBouns.h"

#include "data/config/KXConst.h"
#include "data/storage/AccountDataManager.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/round/KXCommonFunctionFixture.h"
#include "toolkit/SoundType.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

constexpr std::int64_t kSecond = plat::LocalDateTime::kTicksPerSecond;
constexpr std::int64_t kHour = plat::LocalDateTime::kTicksPerHour;

// The bonus on a fixture node with its two children, shown after the stored last collection.
class SpecailBounsTest : public KXCommonFunctionFixture {
protected:
    plat::Ref<SpecailBouns> MakeBonus(const std::optional<std::string>& lastCollection) {
        // The time is stored before the component is added, so that it is there when the component
        // first reads it. Without a value the key is left as it is, not cleared.
        if (lastCollection) {
            AccountDataManager::SetString(SpecailBouns::kLastCollectKey, *lastCollection, true);
        }
        const auto root = plat::World::Instance().CreateNode("Bonus");
        const auto button = plat::World::Instance().CreateNode("CollectButton");
        button->SetParent(root);
        button->AddComponent<plat::ui::Button>();
        const auto text = plat::World::Instance().CreateNode("TimeText");
        text->SetParent(root);
        text->AddComponent<plat::ui::Text>();
        auto bonus = root->AddComponent<SpecailBouns>();
        RunFrames(1);
        return bonus;
    }

    static std::string TicksAgo(std::int64_t ticks) { return std::to_string(kNow.ToTicks() - ticks); }
    static std::string StoredLast() {
        return AccountDataManager::GetString(SpecailBouns::kLastCollectKey, "");
    }
};

// The limit itself is excluded: at exactly four hours the countdown reads 00:00:00 and the button
// is still hidden, and one second later they change places. isUpdateTime is true just while the
// countdown shows.
TEST_F(SpecailBounsTest, TheButtonShowsOnlyOnceFourHoursHavePassed) {
    struct Case {
        const char* name;
        std::int64_t elapsed;
        bool ready;
        const char* text;
    };
    for (const Case& shown :
         {Case{"just collected", 0, false, "04:00:00"}, Case{"one hour", kHour, false, "03:00:00"},
          Case{"exactly four hours", 4 * kHour, false, "00:00:00"},
          Case{"just after", 4 * kHour + kSecond, true, nullptr}}) {
        const auto bonus = MakeBonus(TicksAgo(shown.elapsed));
        EXPECT_EQ(bonus->specilBoundCollectButton->node()->activeSelf(), shown.ready) << shown.name;
        EXPECT_EQ(bonus->spicilBounsTime->node()->activeSelf(), !shown.ready) << shown.name;
        EXPECT_EQ(bonus->isUpdateTime, !shown.ready) << shown.name;
        if (shown.text != nullptr) {
            EXPECT_EQ(bonus->spicilBounsTime->text(), shown.text) << shown.name;
        }
        // Without this the old bonus would go on running beside the one built for the next case.
        plat::World::Instance().Destroy(bonus->node());
    }
}

TEST_F(SpecailBounsTest, TheCountdownRefreshesAndShowsTheButtonWhenTimeIsUp) {
    // Three of the four hours are gone, which leaves 01:00:00. Running frames does not move the
    // wall clock, so the text is the same after nine of them.
    const auto bonus = MakeBonus(TicksAgo(3 * kHour));
    RunFrames(9);
    EXPECT_EQ(bonus->spicilBounsTime->text(), "01:00:00");

    // The elapsed time becomes 3 h + 1 h + 1 s, just over the limit. Nothing is called on the
    // bonus, so its own refresh has to notice this within nine frames.
    plat::WallClock::SetFixedNow(kNow.ToTicks() + kHour + kSecond);
    RunFrames(9);
    EXPECT_TRUE(bonus->specilBoundCollectButton->node()->activeSelf());
    EXPECT_FALSE(bonus->isUpdateTime);
}

// A missing, unreadable or negative time is replaced by the present one, so the full four hours
// start from this showing.
TEST_F(SpecailBounsTest, TheFirstShowingStartsTheFourHours) {
    for (const std::optional<std::string>& stored :
         {std::optional<std::string>(), std::optional<std::string>("yesterday"),
          std::optional<std::string>("-5")}) {
        if (!stored) {
            // MakeBonus writes nothing for an empty optional, so the key has to be removed here to
            // be truly absent.
            AccountDataManager::DeleteKey(SpecailBouns::kLastCollectKey, true);
        }
        const auto bonus = MakeBonus(stored);
        EXPECT_EQ(StoredLast(), std::to_string(kNow.ToTicks())) << stored.value_or("(none)");
        EXPECT_EQ(bonus->spicilBounsTime->text(), "04:00:00") << stored.value_or("(none)");
        // The extra frames would bring out a warning that is repeated on later refreshes.
        RunFrames(24);
        plat::World::Instance().Destroy(bonus->node());
    }
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0U);
    // Of the three cases only "yesterday" and "-5" are damaged; a missing time is an ordinary
    // first showing and gives no warning, hence 2.
    std::size_t reports = 0;
    for (const auto& entry : console_.entries()) {
        reports += entry.type == plat::LogType::Warning && entry.text.starts_with("SpecailBouns") ? 1 : 0;
    }
    EXPECT_EQ(reports, 2U) << "each damaged time is reported once";
}

// The rewards come in a cycle of three: 6 diamonds, 1000 coins, then one of each basicPower tool.
// The fourth collection pays diamonds again, so their total gain is 6 + 6 = 12.
TEST_F(SpecailBounsTest, CollectingPaysTheNextRewardOfTheCycleAndRestartsTheCountdown) {
    WriteClips({SoundType::collect_now});
    const std::int64_t diamonds = PlayerData::i()->diamonCount;
    const std::int64_t coins = PlayerData::i()->coinCount;
    const auto bonus = MakeBonus(TicksAgo(5 * kHour));

    bonus->specilBoundCollectButton->onClick().Invoke();
    EXPECT_EQ(PlayerData::i()->diamonCount, diamonds + 6);
    EXPECT_EQ(StoredLast(), std::to_string(kNow.ToTicks()));
    EXPECT_FALSE(bonus->specilBoundCollectButton->node()->activeSelf());
    EXPECT_EQ(bonus->spicilBounsTime->text(), "04:00:00");

    // The first collection hid the button, so the later ones call its handler directly.
    bonus->OnClickCllocet();
    EXPECT_EQ(PlayerData::i()->coinCount, coins + 1000);
    bonus->OnClickCllocet();
    for (const ItemType type : KXConst::basicPower) {
        EXPECT_EQ(KXDataManager::GetToolsCount(type), 1) << EnumToText(type);
    }
    bonus->OnClickCllocet();
    EXPECT_EQ(PlayerData::i()->diamonCount, diamonds + 12) << "the cycle starts again";
    EXPECT_EQ(KXPlayer::i()->specilBoundsTimes, 4);
    // One sound is played per collection; the clip written at the start of the test is the one
    // they use.
    EXPECT_EQ(device_.Clips(plat::RecordingAudioBackend::Kind::OneShot).size(), 4U);
}

} // namespace
} // namespace bingo::test
