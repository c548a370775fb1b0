/*
 * Plays the level-up screen on a stepped clock and checks what it shows, when it pays and how it
 * leaves. A test opens the screen through Open or through the summary chain, runs a zero-length
 * frame so that it starts, then steps to just before or just after the pay. The pay comes 3.6 s
 * after the start plus 0.5 s per shown slot, so the slot count decides the timing. Continue's fade
 * needs one more frame after the pay. Tests that loop over cases keep one account throughout, so
 * they compare with counts taken beforehand or clear up between passes.
 */
#include "PlayerLevelUpFixture.h"
#include "data/common/ItemType.h"
#include "data/net/NetMessage.h"
#include "data/player/SyncCode.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "platform/anim/Animation.h"
#include "platform/core/Random.h"
#include "platform/testing/ScriptedRandom.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "progress/SummaryUICtrl.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

// In the order coins, gems, power-ups; the slots flags of the pay table are matched to these by
// index.
constexpr std::array<const char*, 3> kSlots{"Content/AllRewardItems/RewardItem1",
                                            "Content/AllRewardItems/RewardItem2",
                                            "Content/AllRewardItems/RewardItem3"};
constexpr const char* kContinue = "Content/Buttons/ContinueButton";
constexpr const char* kShare = "Content/Buttons/ShareButton";
// Half a frame of the checks around a moment.
constexpr double kAround = 0.01;

// The power-ups a level-up pays: the basic, super and other ones; never the epic ones.
std::vector<ItemType> PaidPowers() {
    // Compared with PowerUnits, which sums over allPowers, this list shows whether a unit went to
    // a kind outside it.
    std::vector<ItemType> kinds(KXConst::basicPower.begin(), KXConst::basicPower.end());
    kinds.insert(kinds.end(), KXConst::superPower.begin(), KXConst::superPower.end());
    kinds.insert(kinds.end(), KXConst::otherPower.begin(), KXConst::otherPower.end());
    return kinds;
}

class PlayerLevelUpUICtrlTest : public PlayerLevelUpFixture {
protected:
    // The slots fade through their CanvasGroup, the buttons through the colour of their own Image,
    // hence two helpers. Both need the child and its component to exist.
    [[nodiscard]] float Alpha(const std::string& child) const {
        return ui_.Find(Path(child))->GetComponent<plat::ui::CanvasGroup>()->alpha();
    }
    [[nodiscard]] float ImageAlpha(const std::string& child) const {
        return ui_.Find(Path(child))->GetComponent<plat::ui::Image>()->color().a;
    }
    // The sum over all kinds, because which kinds receive a unit is random and only the total can
    // be foreseen.
    [[nodiscard]] static std::int32_t PowerUnits() {
        std::int32_t units = 0;
        for (const ItemType kind : KXDataManager::allPowers()) {
            units += KXDataManager::GetToolsCount(kind);
        }
        return units;
    }
    // The number shown by a count text ("12,500" reads 12500).
    [[nodiscard]] std::int64_t Shown(const std::string& child) const {
        // Text without a number makes stoll throw and fails the test, so this also requires hidden
        // slots to carry a numeric count.
        std::string digits = ui_.Text(Path(child));
        std::erase(digits, ',');
        return std::stoll(digits);
    }
};

TEST_F(PlayerLevelUpUICtrlTest, OpensWithEveryBoundChildInItsStartingState) {
    Open(7);
    Step(0.0);

    // A renamed or missing child of the prefab is named in the failure, instead of showing up
    // later as a failed lookup.
    for (const char* child :
         {"BigBackground", "Content", "Content/Buttons/ShareButton", "Content/Buttons/ContinueButton",
          "Content/level/levelStart", "Content/level/LevelText", "Content/AllRewardItems",
          "Content/AllRewardItems/RewardItem1/CoinRewardsIcon",
          "Content/AllRewardItems/RewardItem1/CoinRewardsCount",
          "Content/AllRewardItems/RewardItem2/DiamonRewardsIcon",
          "Content/AllRewardItems/RewardItem2/DiamonRewardsCount",
          "Content/AllRewardItems/RewardItem3/PowerRewardsIcon",
          "Content/AllRewardItems/RewardItem3/PowerRewardsCount", "TopBarPos"}) {
        EXPECT_TRUE(ui_.Find(Path(child))) << child;
    }
    EXPECT_EQ(ui_.Find(Path("TopBarPos"))->childCount(), 1) << "the top bar";
    for (const char* slot : kSlots) {
        EXPECT_TRUE(ui_.IsActive(Path(slot))) << slot;
        EXPECT_EQ(Alpha(slot), 0.0F) << slot;
        // Exact comparison holds because no time has passed since the start: the tweens have not
        // moved anything yet.
        EXPECT_EQ(ui_.Find(Path(slot))->localScale().x, PlayerLevelUpUICtrl::kSlotStartScale) << slot;
    }
    for (const char* button : {kContinue, kShare}) {
        EXPECT_FALSE(ui_.IsActive(Path(button))) << button;
        EXPECT_EQ(ImageAlpha(button), 0.0F) << button;
    }
    EXPECT_EQ(ui_.Text(Path("Content/level/LevelText")), "7");
    // The level number starts off its place and has reached zero by the pay, which the pay moment
    // test checks.
    EXPECT_EQ(ui_.Find(Path("Content/level/LevelText"))->localPosition(),
              plat::Vector3(567.0F, 375.0F, 0.0F));
    // The band's gem range is 0 to 0, yet 7 is shown: the gem count is the level, not a roll.
    EXPECT_EQ(Shown("Content/AllRewardItems/RewardItem2/DiamonRewardsCount"), 7);
    EXPECT_EQ(console_.Count(plat::LogType::Error), 0U);
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0U);
}

TEST_F(PlayerLevelUpUICtrlTest, TheCoinRollReachesBothEndsOfItsRange) {
    struct Case {
        int rolled;
        const char* shown;
    };
    // Each pass scripts two draws, such as 500 and 4. The gems take no draw, so the second number
    // goes to the power-ups.
    for (const Case roll : {Case{500, "500"}, Case{1000, "1,000"}}) {
        // The coins, then the power-up units of 2 to 4.
        plat::Random::SetSource(
            std::make_shared<plat::ScriptedRandom>(std::initializer_list<int>{roll.rolled, 4}));
        Open(7);
        Step(0.0);
        EXPECT_EQ(ui_.Text(Path("Content/AllRewardItems/RewardItem1/CoinRewardsCount")), roll.shown);
        EXPECT_EQ(ui_.Text(Path("Content/AllRewardItems/RewardItem3/PowerRewardsCount")), "4");
        // Closed before the pay, then one frame run, so that the next pass finds a new screen
        // under the same path.
        UIManager::instance().Close(UITypeDefine::PlayerUpLevelUI);
        Step(0.0);
    }
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0U);
}

// The slots of the row's kinds show, and the reward is paid 3.6 s + 0.5 s per slot after the start, not a
// moment before: coins as rolled, gems = the level, power-up units one per kind; the event goes with the pay.
TEST_F(PlayerLevelUpUICtrlTest, SlotTableAndThePayMoment) {
    struct Case {
        std::int32_t level;
        std::array<bool, 3> slots;
        const char* coinText; // nullptr: any count of the row's range
        std::int32_t gems;
    };
    // Level 12 lies in no band: no slot shows and nothing is added to the wallet, but the pay
    // moment still comes and removes the event.
    const Case cases[] = {{7, {true, true, true}, nullptr, 7},
                          {10, {true, false, true}, "12,500", 0},
                          {11, {true, false, false}, nullptr, 0},
                          {12, {false, false, false}, "0", 0}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.level);
        // The wallet keeps what earlier rows paid, so each row is measured from its own starting
        // counts.
        const std::int64_t coinsBefore = PlayerData::i()->coinCount;
        const std::int64_t gemsBefore = PlayerData::i()->diamonCount;
        const std::int32_t unitsBefore = PowerUnits();
        const std::int32_t id = Open(row.level);
        Step(0.0);
        int shown = 0;
        for (std::size_t i = 0; i < kSlots.size(); ++i) {
            EXPECT_EQ(ui_.IsActive(Path(kSlots[i])), row.slots[i]) << kSlots[i];
            shown += row.slots[i] ? 1 : 0;
        }
        if (row.coinText != nullptr) {
            EXPECT_EQ(ui_.Text(Path("Content/AllRewardItems/RewardItem1/CoinRewardsCount")), row.coinText);
        }
        // Read before the pay, as the rolled counts are the expected gains. On level 11 the
        // power-up slot is hidden and must read 0 for the sums to hold.
        const std::int64_t coins = Shown("Content/AllRewardItems/RewardItem1/CoinRewardsCount");
        const std::int64_t units = Shown("Content/AllRewardItems/RewardItem3/PowerRewardsCount");
        // Three slots give 3.6 + 1.5 = 5.1 s, two give 4.6 s, one gives 4.1 s and none 3.6 s.
        const double pay = 3.6 + 0.5 * shown;

        // One long frame ends 0.01 s before the pay; the next, of 0.02 s, ends 0.01 s after it. A
        // pay that drifts further either way fails one side.
        Step(pay - kAround);
        EXPECT_EQ(PlayerData::i()->coinCount, coinsBefore);
        EXPECT_EQ(PlayerData::i()->diamonCount, gemsBefore);
        EXPECT_EQ(PowerUnits(), unitsBefore);
        EXPECT_TRUE(HasEvent(id));
        EXPECT_FALSE(ui_.IsActive(Path(kContinue)));
        // The shown slots must have faded in completely before the pay, not along with it.
        for (std::size_t i = 0; i < kSlots.size(); ++i) {
            if (row.slots[i]) {
                EXPECT_EQ(Alpha(kSlots[i]), 1.0F) << kSlots[i];
            }
        }

        Step(2 * kAround);
        EXPECT_EQ(PlayerData::i()->coinCount, coinsBefore + coins);
        EXPECT_EQ(PlayerData::i()->diamonCount, gemsBefore + row.gems);
        EXPECT_EQ(PowerUnits(), unitsBefore + units);
        EXPECT_FALSE(HasEvent(id));
        EXPECT_TRUE(ui_.IsActive(Path(kContinue)));
        EXPECT_FALSE(ui_.IsActive(Path(kShare)));
        EXPECT_EQ(ui_.Find(Path("Content/level/LevelText"))->localPosition(), plat::Vector3::zero());
        // The fade begins in the frame after the pay's.
        Step(kAround);
        Step(PlayerLevelUpUICtrl::kContinueFadeSeconds);
        EXPECT_EQ(ImageAlpha(kContinue), 1.0F);

        UIManager::instance().Close(UITypeDefine::PlayerUpLevelUI);
        Step(0.0);
    }
}

TEST_F(PlayerLevelUpUICtrlTest, PowerUpUnitsGoOnePerKindAndNeverToTheEpicOnes) {
    Open(7);
    Step(0.0);
    const std::int64_t units = Shown("Content/AllRewardItems/RewardItem3/PowerRewardsCount");
    // Bounds the roll first: with 0 units the checks below would pass without a single power-up
    // paid.
    ASSERT_GE(units, 2);
    ASSERT_LE(units, 4);
    Step(3.6 + 1.5 + kAround);
    std::int32_t paid = 0;
    for (const ItemType kind : PaidPowers()) {
        // Every kind starts at 0 in the fixture, so a count here is what this pay gave: 3 units
        // must be three kinds with 1 each.
        EXPECT_LE(KXDataManager::GetToolsCount(kind), 1) << static_cast<int>(kind);
        paid += KXDataManager::GetToolsCount(kind);
    }
    EXPECT_EQ(paid, units);
    // The paid kinds already add up to units; the same total over all kinds leaves nothing for the
    // epic ones.
    EXPECT_EQ(PowerUnits(), units);
}

TEST_F(PlayerLevelUpUICtrlTest, TheWalletIsUploadedAtThePayEvenWithoutALevelRow) {
    GoOnline();
    ASSERT_TRUE(KXSwapValue::isPlayOnline);
    const std::int64_t coinsBefore = PlayerData::i()->coinCount;
    Open(12);
    Step(0.0);
    Step(3.6 - kAround);
    // Connecting must not have sent this message either, or the single upload expected below could
    // not be put down to the pay.
    EXPECT_TRUE(Sent(NetMessage::PlayerDataRealTimeSync).empty());
    Step(2 * kAround);
    const std::vector<std::string> sent = Sent(NetMessage::PlayerDataRealTimeSync);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(MiniJsonExtensions::GetInt(MiniJsonExtensions::DecodeJson(sent[0]), "SyncType"),
              SyncCode::wealthChange);
    EXPECT_EQ(PlayerData::i()->coinCount, coinsBefore);
}

// The pending level-up is read when its screen opens and removed only by the pay: an app ended before the
// pay shows the level-up again.
TEST_F(PlayerLevelUpUICtrlTest, TheEventSurvivesARestartBeforeThePayButNotOneAfterIt) {
    struct Case {
        double endedAt; // seconds after the start
        bool kept;
    };
    // With three slots the pay is at 5.1 s, so the app ends at 5.09 s and at 5.11 s.
    for (const Case ending : {Case{3.6 + 1.5 - kAround, true}, Case{3.6 + 1.5 + kAround, false}}) {
        SCOPED_TRACE(ending.endedAt);
        CanSaveEventManager::instance().AddEvent(KXConst::cse_PlayerLevelUp, "7", true);
        const std::int32_t id = CanSaveEventManager::instance().saveEventList().back().id;
        // The chain opens the screen for the oldest level-up.
        SummaryUICtrl::DoSummaryCountine([](const SummaryUICtrl::NextStep& next) { next(); });
        Step(0.0);
        ASSERT_EQ(ui_.Text(Path("Content/level/LevelText")), "7");
        Step(ending.endedAt);
        // Memory is dropped and the account read from its file, so the check below sees what was
        // stored, not what was held.
        Restart();
        EXPECT_EQ(HasEvent(id), ending.kept);
        // The kept event would be the oldest in the next pass and the chain would open it instead;
        // both say level 7, so the text check would not notice.
        CanSaveEventManager::instance().RemoveEvents(KXConst::cse_PlayerLevelUp, true);
    }
}

TEST_F(PlayerLevelUpUICtrlTest, ContinuePlaysTheCloseAndTheScreenGoesHalfASecondLater) {
    Open(11);
    Step(0.0);
    // Level 11 shows one slot, so the pay is at 4.1 s. The short frame after it starts the fade,
    // and Continue already takes a click then.
    Step(3.6 + 0.5 + kAround);
    Step(kAround);
    ASSERT_TRUE(ui_.Click(Path(kContinue)));
    const auto content = ui_.Find(Path("Content"))->GetComponent<plat::anim::Animation>();
    // The close plays the clip named PopOpenUI on Content.
    EXPECT_TRUE(content->IsPlaying("PopOpenUI"));
    Step(PlayerLevelUpUICtrl::kCloseSeconds - kAround);
    EXPECT_TRUE(ui_.Find(kScreen));
    Step(2 * kAround);
    EXPECT_FALSE(ui_.Find(kScreen));
}

// Two level-ups, as a round's experience and the box's give: the chain shows one screen per event, oldest
// first, each a fresh one with its own roll and pay, though the first is still closing when the second opens.
TEST_F(PlayerLevelUpUICtrlTest, TwoLevelUpsShowTwoFreshScreensOldestFirst) {
    CanSaveEventManager& events = CanSaveEventManager::instance();
    events.AddEvent(KXConst::cse_PlayerLevelUp, "7", true);
    events.AddEvent(KXConst::cse_PlayerLevelUp, "8", true);
    SummaryUICtrl::DoSummaryCountine([](const SummaryUICtrl::NextStep& next) { next(); });
    const double pay = 3.6 + 1.5;
    for (const char* level : {"7", "8"}) {
        SCOPED_TRACE(level);
        Step(0.0);
        EXPECT_EQ(ui_.Text(Path("Content/level/LevelText")), level);
        // On the second pass this shows that the new screen starts hidden and does not take over
        // the first one's faded-in slots.
        EXPECT_EQ(Alpha(kSlots[0]), 0.0F);
        EXPECT_FALSE(ui_.IsActive(Path(kContinue)));
        // The front event is the oldest one pending: "8" can stand here only after the first
        // screen's pay has removed "7".
        ASSERT_EQ(events.GetEvents(KXConst::cse_PlayerLevelUp, false, false).front().data, level);
        Step(pay + kAround);
        Step(kAround);
        ASSERT_TRUE(ui_.Click(Path(kContinue)));
        Step(PlayerLevelUpUICtrl::kCloseSeconds + kAround);
    }
    EXPECT_FALSE(events.CheckHaveEvent(KXConst::cse_PlayerLevelUp));
    EXPECT_FALSE(ui_.Find(kScreen));
}

// A second tap on Continue while the screen closes does not run the chain again: online, the chain's last
// step uploads the wallet and the statistics once.
TEST_F(PlayerLevelUpUICtrlTest, ASecondContinueIsIgnored) {
    GoOnline();
    Open(11);
    Step(0.0);
    Step(3.6 + 0.5 + kAround);
    Step(kAround);
    // The pay's own upload, which becomes the first entry of the list compared at the end.
    ASSERT_EQ(Sent(NetMessage::PlayerDataRealTimeSync).size(), 1U);
    ASSERT_TRUE(ui_.Click(Path(kContinue)));
    // The result is left unchecked: whether the tap lands does not matter, only that nothing more
    // is sent.
    ui_.Click(Path(kContinue));
    Step(PlayerLevelUpUICtrl::kCloseSeconds + kAround);
    std::vector<std::int32_t> syncTypes;
    for (const std::string& text : Sent(NetMessage::PlayerDataRealTimeSync)) {
        syncTypes.push_back(MiniJsonExtensions::GetInt(MiniJsonExtensions::DecodeJson(text), "SyncType"));
    }
    // The first entry is the pay's, the other two come from the chain's last step. A second run of
    // the chain would lengthen the list.
    EXPECT_EQ(syncTypes, (std::vector<std::int32_t>{SyncCode::wealthChange, SyncCode::wealthChange,
                                                    SyncCode::changeByRounder}));
}

} // namespace
} // namespace bingo::test
