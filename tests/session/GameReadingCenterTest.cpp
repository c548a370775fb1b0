/*
 * Drives the waiting room's centre part through clicks and checks that the wallet, the pending bet
 * event, the saved options and the screen agree. A test fills the wallet and the saved settings
 * before Open, because the part takes them up as it starts, then acts through ui_ and compares the
 * results. The gem price is cards times room cost times bet; auto-daub costs 1000 coins and a hint
 * one hint item. Settings and events live in singletons that outlast Close, so a test can reopen
 * the part as the same player, and a loop over cases has to reset what the last case left.
 */
#include "data/net/RounderStateMsgCont.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "round/CallNumberManager.h"
#include "round/ThingChecker.h"
#include "session/GameReadingCenterCtrl.h"
#include "tests/session/GameReadingCenterTestSupport.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bingo::test {
namespace {

// The first four values double as indexes for Card(), so they must stay first and in the order of
// its name table. Name() also indexes its own table by value, so a new step needs an entry there
// at the same place.
enum class Step { Card1, Card2, Card4, Card6, BetAdd, BetReduce, AutoDaub, Hint };

std::string Name(Step step) {
    static const char* const kNames[] = {"1 card", "2 cards", "4 cards",   "6 cards",
                                         "bet +",  "bet -",   "auto-daub", "hint"};
    return kNames[static_cast<int>(step)];
}

class GameReadingCenterTest : public ReadingCenterFixture {
protected:
    // Performs one step the way a player would, through the toggles and buttons, without checking
    // that the control accepted it. The money table relies on this: a click on a locked card must
    // simply change nothing.
    void Do(Step step) {
        switch (step) {
        case Step::Card1:
        case Step::Card2:
        case Step::Card4:
        case Step::Card6:
            ui_.SetToggle(Card(static_cast<int>(step)), true);
            break;
        case Step::BetAdd:
            ui_.Click(kBetAdd);
            break;
        case Step::BetReduce:
            ui_.Click(kBetReduce);
            break;
        case Step::AutoDaub:
            ui_.Click(kAutoDaub);
            break;
        case Step::Hint:
            ui_.Click(kNumberHit);
            break;
        }
        // One frame passes so that work the part leaves for its update is done before the wallet
        // is compared.
        RunFrames(1);
    }
};

// Positive numbers mean paid, so the result can be compared directly with Refund().
Wallet Spent(const Wallet& before, const Wallet& after) {
    return {before.gems - after.gems, before.coins - after.coins, before.hits - after.hits};
}

// After every step the wallet is down by exactly what the pending bet event would refund.
TEST_F(GameReadingCenterTest, MoneyTableKeepsThePendingEventEqualToWhatWasPaid) {
    struct Case {
        const char* name;
        // The room passed to Open, not the player's level, which stays at SetWallet's default.
        std::int32_t level;
        std::int32_t storedBet;
        Wallet start;
        std::vector<Step> steps;
        // Read with the same index as steps, so both lists need the same length. The figures are
        // running totals since the start, not the price of one step.
        std::vector<std::int64_t> gemsSpent; // after each step
        Wallet spentAtEnd;
        // Shop tabs in the order they were opened; an empty list also asserts that the shop stayed
        // shut.
        std::vector<CharegeType> shop;
    };
    // Worked prices: 2 cards at cost 10 take 20 gems at bet 1, 40 at bet 2 and 60 at bet 3, and
    // the next rise wraps to bet 1 and gives 40 back. Four cards at cost 20 and bet 2 take 160, so
    // 160 gems pay exactly and 159 are refused. The 999 coins are one short of auto-daub's 1000.
    const std::vector<Case> cases{
        {"two cards, then the bet up twice and round to 1",
         kRoomCost10,
         1,
         {100, 0, 0},
         {Step::Card2, Step::BetAdd, Step::BetAdd, Step::BetAdd},
         {20, 40, 60, 20},
         {20, 0, 0},
         {}},
        {"bet lowered from 1 wraps to 3 before paying",
         kRoomCost10,
         1,
         {100, 0, 0},
         {Step::BetReduce, Step::Card1},
         {0, 30},
         {30, 0, 0},
         {}},
        {"auto-daub chosen first is charged with the cards, then refunded",
         kRoomCost10,
         1,
         {100, 5000, 0},
         {Step::AutoDaub, Step::Card4, Step::AutoDaub},
         {0, 40, 40},
         {40, 0, 0},
         {}},
        {"hint paid, then auto-daub takes its place",
         kRoomCost10,
         1,
         {100, 5000, 2},
         {Step::Hint, Step::Card1, Step::AutoDaub},
         {0, 10, 10},
         {10, 1000, 0},
         {}},
        {"hint after auto-daub, both after paying",
         kRoomCost10,
         2,
         {200, 5000, 1},
         {Step::Card6, Step::AutoDaub, Step::Hint},
         {120, 120, 120},
         {120, 0, 1},
         {}},
        {"options the player cannot afford open the shop",
         kRoomCost10,
         1,
         {100, 999, 0},
         {Step::AutoDaub, Step::Hint, Step::Card1},
         {0, 0, 10},
         {10, 0, 0},
         {CharegeType::Coin, CharegeType::Power}},
        {"a rise the gems cannot pay is refused",
         kRoomCost10,
         1,
         {25, 0, 0},
         {Step::Card2, Step::BetAdd},
         {20, 20},
         {20, 0, 0},
         {CharegeType::Diamon}},
        {"160 gems for 4 cards at bet 2 in a room of cost 20",
         kRoomCost20,
         2,
         {160, 0, 0},
         {Step::Card4},
         {160},
         {160, 0, 0},
         {}},
        {"159 gems for that opens the gem shop",
         kRoomCost20,
         2,
         {159, 0, 0},
         {Step::Card4},
         {0},
         {0, 0, 0},
         {CharegeType::Diamon}},
        {"the card count paid is final",
         kRoomCost10,
         1,
         {100, 0, 0},
         {Step::Card1, Step::Card6},
         {10, 10},
         {10, 0, 0},
         {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The event store is shared by the cases. A leftover event would be read by Refund() as if
        // this case had paid it.
        CanSaveEventManager::instance().RemoveEvents(KXConst::cse_PalyerBetCost, true);
        KXOther::i()->lastRounderBetTimes = test.storedBet;
        KXOther::i()->isAutoDaub = false;
        KXOther::i()->isHintNumber = false;
        // The recorder only appends, so tabs opened in the last case have to go before this one is
        // compared.
        shopTabs_.clear();
        SetWallet(test.start);
        Open(test.level);
        for (std::size_t index = 0; index < test.steps.size(); ++index) {
            SCOPED_TRACE(Name(test.steps[index]));
            Do(test.steps[index]);
            // Holds before payment too: without an event Refund() is zero, so choosing auto-daub
            // or a hint before the cards must not charge yet. After payment, a changed bet or
            // option must update the wallet and the event together.
            EXPECT_EQ(Spent(test.start, Held()), Refund());
            EXPECT_EQ(Spent(test.start, Held()).gems, test.gemsSpent[index]);
            // Refund() reads just the first event, so a change has to replace the pending event
            // and not add a second one.
            EXPECT_LE(BetEvents().size(), 1U);
        }
        EXPECT_EQ(Spent(test.start, Held()), test.spentAtEnd);
        EXPECT_EQ(shopTabs_, test.shop);
        // Frees the node path for the next case, whose part is created under the same name.
        Close();
    }
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0U);
}

TEST_F(GameReadingCenterTest, PayingLocksTheCardsHidesTheTipsAndTellsTheWaitingRoom) {
    SetWallet({100, 0, 0});
    std::vector<std::int32_t> paid;
    // The callback is attached after Open has run the first frame, so it records the selection
    // made below and nothing from the start.
    Open(kRoomCost10)->onPlayerSelectCard = [&paid](std::int32_t count) { paid.push_back(count); };
    EXPECT_EQ(ui_.Text(kBetCount), "0");

    ASSERT_TRUE(ui_.SetToggle(Card(2), true));

    EXPECT_EQ(paid, std::vector<std::int32_t>{4});
    EXPECT_TRUE(ui_.IsActive(Card(2) + "/Selected"));
    EXPECT_TRUE(centre_->playerIsSelecedCard());
    EXPECT_EQ(centre_->nowRounderCardCount(), 4);
    // 4 cards x cost 10 x bet 1 = 40 gems.
    EXPECT_EQ(ui_.Text(kBetCount), "40");
    EXPECT_FALSE(ui_.IsActive(kPart + "/Center/TipSelectCardText/TipSelectCardText"));
    // The paid toggle is locked along with the other three, which is what makes the card count
    // final.
    for (int index = 0; index < 4; ++index) {
        EXPECT_FALSE(CardToggle(index)->interactable()) << index;
    }
    // Stops the test here when no event exists, since front() on an empty vector is undefined.
    ASSERT_EQ(BetEvents().size(), 1U);
    EXPECT_EQ(BetEvents().front(), nlohmann::json::parse(R"({"b": 40, "a": false, "h": false})"));

    // Starting hands the paid count over to the static that the round reads, separate from the
    // part's own count checked above.
    EXPECT_TRUE(centre_->StartGame());
    EXPECT_EQ(KXSwapValue::nowRounderCardCount, 4);
}

TEST_F(GameReadingCenterTest, UnaffordableCardsSwitchTheirToggleBackOff) {
    KXOther::i()->lastRounderBetTimes = 2;
    // One gem short of 4 cards x cost 20 x bet 2 = 160.
    SetWallet({159, 0, 0});
    Open(kRoomCost20);

    // The return value is left unchecked because the toggle is switched on and then put back by
    // the part; the state afterwards is what counts.
    ui_.SetToggle(Card(2), true);

    EXPECT_FALSE(CardToggle(2)->isOn());
    EXPECT_FALSE(ui_.IsActive(Card(2) + "/Selected"));
    // A refusal must not lock the card, so the player can try again.
    EXPECT_TRUE(CardToggle(2)->interactable());
    EXPECT_FALSE(centre_->playerIsSelecedCard());
    EXPECT_EQ(centre_->nowRounderCardCount(), 0);
    EXPECT_EQ(ui_.Text(kBetCount), "0");
    EXPECT_TRUE(BetEvents().empty());
}

TEST_F(GameReadingCenterTest, BetTextsNameTheBetAndItsPayOut) {
    SetWallet({100, 0, 0});
    Open(kRoomCost10);
    const std::string icon = kObjs + "/Bet/BetTimeIcon";
    EXPECT_EQ(ui_.Text(kBetAddType), "BASIC WIN");
    // The pay-out icon belongs to bets above 1; at bet 1 there is no multiplier to show.
    EXPECT_FALSE(ui_.IsActive(icon));

    ui_.Click(kBetAdd);
    EXPECT_EQ(ui_.Text(kBetAddType), "DOUBLE WIN");
    EXPECT_TRUE(ui_.IsActive(icon));
    EXPECT_EQ(ui_.Text(icon + "/GemPayOut/BetGemPayOutCount"), "x 2");
    EXPECT_EQ(ui_.Text(icon + "/BoxPayOut/BetBoxPayOutCount"), "x 2");
    // The new bet is saved at once, although no cards have been paid for.
    EXPECT_EQ(KXOther::i()->lastRounderBetTimes, 2);

    ui_.Click(kBetAdd);
    EXPECT_EQ(ui_.Text(kBetAddType), "TRIPLE WIN");
    EXPECT_EQ(ui_.Text(icon + "/GemPayOut/BetGemPayOutCount"), "x 3");
}

TEST_F(GameReadingCenterTest, RefusedRiseKeepsTheBetItsTextsAndThePendingEvent) {
    // 2 cards at bet 1 take 20 of the 25 gems. Bet 2 would need 20 more and 5 are left, so the
    // rise has to fail without touching the bet, the labels, the wallet or the event.
    SetWallet({25, 0, 0});
    Open(kRoomCost10);
    ui_.SetToggle(Card(1), true);

    ui_.Click(kBetAdd);

    EXPECT_EQ(centre_->nowRounderBetTime(), 1);
    EXPECT_EQ(KXOther::i()->lastRounderBetTimes, 1);
    EXPECT_EQ(ui_.Text(kBetAddType), "BASIC WIN");
    EXPECT_EQ(ui_.Text(kBetCount), "20");
    EXPECT_EQ(Held().gems, 5);
    EXPECT_EQ(BetEvents().front().at("b"), 20);
}

// Hint and auto-daub exclude each other once paid: choosing one returns the other's price. The
// hint goes from 1 to 0 at payment and back to 1 at the swap, while the event turns from hint to
// auto-daub and keeps its 10 gems.
TEST_F(GameReadingCenterTest, HintSwappedForAutoDaubFloatsItsRefundAndRecordsIt) {
    SetWallet({100, 5000, 1});
    Open(kRoomCost10);
    ui_.Click(kNumberHit);
    ui_.SetToggle(Card(0), true);
    EXPECT_EQ(ui_.Text(kNumberHit + "/NumberHitToolsCount"), "0");
    // Contains allows for other floating texts on the overlay, such as one for the gems.
    EXPECT_THAT(OverlayTexts(), testing::Contains("-1"));
    RunSeconds(2.0);

    ui_.Click(kAutoDaub);

    EXPECT_THAT(OverlayTexts(), testing::Contains("+1"));
    EXPECT_EQ(ui_.Text(kNumberHit + "/NumberHitToolsCount"), "1");
    EXPECT_TRUE(ui_.IsActive(kAutoDaub + "/IsOn"));
    EXPECT_FALSE(ui_.IsActive(kNumberHit + "/IsOn"));
    EXPECT_EQ(BetEvents().front(), nlohmann::json::parse(R"({"b": 10, "a": true, "h": false})"));
}

TEST_F(GameReadingCenterTest, HintWithNoneLeftAtPaymentIsSwitchedOffAndNotCharged) {
    SetWallet({100, 0, 1});
    KXOther::i()->isHintNumber = true;
    Open(kRoomCost10);
    ASSERT_TRUE(ui_.IsActive(kNumberHit + "/IsOn"));
    // Takes the last hint away after the part has accepted the option at start but before payment,
    // so the check made at payment is the one under test.
    KXDataManager::ChangeToolsCount(ItemType::HitNumber, -1, false);

    ui_.SetToggle(Card(0), true);

    EXPECT_FALSE(KXOther::i()->isHintNumber);
    EXPECT_FALSE(ui_.IsActive(kNumberHit + "/IsOn"));
    // The cards are still bought for 10 gems; a missing hint cancels the option, not the purchase.
    EXPECT_EQ(Held(), (Wallet{90, 0, 0}));
    EXPECT_EQ(Refund(), (Wallet{10, 0, 0}));
}

TEST_F(GameReadingCenterTest, OptionsThePlayerCanNoLongerAffordAreDroppedAtStart) {
    // 999 coins are one below the price of auto-daub and there is no hint item, so both saved
    // options fail the check at start.
    SetWallet({100, 999, 0});
    KXOther::i()->isAutoDaub = true;
    KXOther::i()->isHintNumber = true;

    Open(kRoomCost10);

    EXPECT_FALSE(KXOther::i()->isAutoDaub);
    EXPECT_FALSE(KXOther::i()->isHintNumber);
    EXPECT_FALSE(ui_.IsActive(kAutoDaub + "/IsOn"));
    EXPECT_FALSE(ui_.IsActive(kNumberHit + "/IsOn"));
}

// Out-of-range values are clamped here, unlike the buttons, which wrap: 0 and -2 become 1, and 7
// becomes 3. The corrected bet is also written back to the saved setting.
TEST_F(GameReadingCenterTest, StoredBetOutsideOneToThreeIsClamped) {
    struct Case {
        std::int32_t stored;
        std::int32_t bet;
        const char* text;
    };
    for (const Case& test : {Case{0, 1, "BASIC WIN"}, Case{-2, 1, "BASIC WIN"}, Case{7, 3, "TRIPLE WIN"}}) {
        SCOPED_TRACE(test.stored);
        KXOther::i()->lastRounderBetTimes = test.stored;
        SetWallet({100, 0, 0});
        Open(kRoomCost10);
        EXPECT_EQ(centre_->nowRounderBetTime(), test.bet);
        EXPECT_EQ(KXOther::i()->lastRounderBetTimes, test.bet);
        EXPECT_EQ(ui_.Text(kBetAddType), test.text);
        Close();
    }
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0U);
}

TEST_F(GameReadingCenterTest, RoomWithoutConfigurationRowLogsAndKeepsTheCardsLocked) {
    SetWallet({100, 0, 0});
    // A room number with no row in the table has no card price, so the part must refuse selection
    // instead of charging a made-up amount.
    Open(99);

    // Exactly one error: the missing row is reported once, not again for each card.
    EXPECT_EQ(console_.Count(plat::LogType::Error), 1U);
    for (int index = 0; index < 4; ++index) {
        EXPECT_FALSE(CardToggle(index)->interactable()) << index;
        EXPECT_FALSE(ui_.SetToggle(Card(index), true)) << index;
        EXPECT_TRUE(ui_.IsActive(Card(index) + "/Lock")) << index;
    }
    EXPECT_EQ(Held().gems, 100);
    EXPECT_TRUE(BetEvents().empty());
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0U);
}

TEST_F(GameReadingCenterTest, AFifthCardChildIsLeftOut) {
    nlohmann::json part = PartTemplate();
    // Walks by reference so that the edit lands in this copy of the template.
    for (auto& centre : part.at("children")) {
        if (centre.at("name") != "Center") {
            continue;
        }
        for (auto& objects : centre.at("children")) {
            if (objects.at("name") == "CenterObjs") {
                auto& list = objects.at("children").at(0).at("children");
                // A copy, taken before push_back, which may move the array's elements and leave a
                // reference dangling.
                nlohmann::json fifth = list.back();
                fifth["name"] = "CardItem8";
                list.push_back(fifth);
            }
        }
    }
    SetWallet({100, 0, 0});
    Open(kRoomCost10, part);
    // Proves that the extra item really went into the card list, as the edit above picks the list
    // by position and not by name.
    ASSERT_TRUE(ui_.Find(kObjs + "/SelectCardCountList/CardItem8"));

    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0U);
    // Switching on the surplus item must neither pay nor select; the fourth regular item still
    // works afterwards and gives 6 cards.
    ui_.SetToggle(kObjs + "/SelectCardCountList/CardItem8", true);
    EXPECT_FALSE(centre_->playerIsSelecedCard());
    EXPECT_TRUE(ui_.SetToggle(Card(3), true));
    EXPECT_EQ(centre_->nowRounderCardCount(), 6);
}

// A fresh account at level 3 sees the 4-card item unlock once: shaken from 1 s, its lock gone by 2.5 s.
TEST_F(GameReadingCenterTest, CardItemUnlocksOnceWithItsAnimation) {
    // Any level other than the default leaves the unlock marks unset, so the animation is still
    // due.
    SetWallet({100, 0, 0}, 3);
    Open(kRoomCost10);
    const plat::Ref<plat::Node> item = ui_.Find(Card(2));
    EXPECT_TRUE(ui_.IsActive(Card(2) + "/Lock"));
    EXPECT_FALSE(CardToggle(2)->interactable());
    EXPECT_EQ(ui_.Text(Card(2) + "/Lock/Text"), "Unlock At Level 3");
    EXPECT_TRUE(ui_.IsActive(Card(3) + "/Lock"));
    EXPECT_EQ(ui_.Text(Card(3) + "/Lock/Text"), "Unlock At Level 8");
    EXPECT_FALSE(ui_.IsActive(Card(1) + "/Lock"));

    // Counted after Open, the three waits are 6, 5 and 9 frames: 0.75 s is before the shake, 1.375
    // s is during it and 2.5 s is at its end.
    RunSeconds(0.75);
    EXPECT_EQ(item->localEulerAngles().z, 0.0F);
    RunSeconds(0.625);
    EXPECT_NE(item->localEulerAngles().z, 0.0F);
    // The toggle stays locked while the item shakes; it opens only together with the removal of
    // the lock.
    EXPECT_FALSE(CardToggle(2)->interactable());
    RunSeconds(1.125);
    EXPECT_FALSE(ui_.IsActive(Card(2) + "/Lock"));
    EXPECT_EQ(item->localEulerAngles().z, 0.0F);
    EXPECT_TRUE(CardToggle(2)->interactable());
    EXPECT_TRUE(ThingChecker::ThingIsDo("datakey_3022"));
    EXPECT_TRUE(ui_.SetToggle(Card(2), true));
    EXPECT_TRUE(ui_.IsActive(Card(3) + "/Lock"));

    Close();
    // The same account opens the part again. With the unlock on record the lock is gone after the
    // first frame, with no second animation.
    Open(kRoomCost10);
    EXPECT_FALSE(ui_.IsActive(Card(2) + "/Lock"));
    EXPECT_TRUE(CardToggle(2)->interactable());
}

TEST_F(GameReadingCenterTest, UnlockAnimationStopsWithThePart) {
    SetWallet({100, 0, 0}, 3);
    Open(kRoomCost10);
    // Falls between the start of the shake and the removal of the lock, so the part is destroyed
    // in mid-animation.
    RunSeconds(1.5);

    Close();
    RunSeconds(2.0);

    // The remaining 2 s would have completed the unlock; a destroyed part must not record it or
    // touch its nodes.
    EXPECT_FALSE(ThingChecker::ThingIsDo("datakey_3022"));
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0U);
}

TEST_F(GameReadingCenterTest, CardsPaidDuringTheUnlockStayLocked) {
    SetWallet({100, 0, 0}, 3);
    Open(kRoomCost10);
    // Paying for one card while the 4-card item is still waiting locks all the toggles. The end of
    // the animation may remove the lock picture but must not make the toggle usable again.
    ui_.SetToggle(Card(0), true);

    RunSeconds(2.5);

    EXPECT_FALSE(ui_.IsActive(Card(2) + "/Lock"));
    EXPECT_FALSE(CardToggle(2)->interactable());
}

TEST_F(GameReadingCenterTest, EveryBoundChildIsFoundAndTheButtonsWork) {
    SetWallet({100, 0, 0});
    Open(kRoomCost10);

    EXPECT_EQ(console_.Count(plat::LogType::Error), 0U);
    EXPECT_TRUE(centre_->rounderSatartWaitTime());
    EXPECT_TRUE(centre_->changeHosuse());
    const std::string games = kPart + "/Bottom/MiniGames/MiniGameButtons/";
    for (const char* game : {"CoinGame", "DiceGame", "WheelGame", "HighCardGame"}) {
        EXPECT_TRUE(ui_.Click(games + game)) << game;
    }
    // Each button passes its own game number, so the recorded order also shows that no two buttons
    // are mixed up.
    EXPECT_EQ(games_, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(GameReadingCenterTest, ChangeRoomIsOnlineOnly) {
    SetWallet({100, 0, 0});
    Open(kRoomCost10);
    // Switched on by hand, as this test does not call UpdateTopPartState, which decides whether
    // Top is shown.
    ui_.Find(kPart + "/Top")->SetActive(true);
    const std::string button = kPart + "/Top/ChangeHosuse";

    ui_.Click(button);
    EXPECT_TRUE(centre_->changeHosuse()->interactable());

    KXSwapValue::isPlayOnline = true;
    ui_.Click(button);
    // Online, one click disables the button, so a second request cannot follow.
    EXPECT_FALSE(centre_->changeHosuse()->interactable());
}

TEST_F(GameReadingCenterTest, CalledNumbersShowTheirCountUntilTheJoinLimit) {
    SetWallet({100, 0, 0});
    Open(kRoomCost10);
    const std::string count = kPart + "/Top/AlreadyBallCount/AlreadyBallCount";
    const std::string tooMany = kPart + "/Top/AlreadyBallCount/TooManyTip";
    ui_.Find(kPart + "/Top")->SetActive(true);

    CallNumberManager::instance().ResetCallNumber({}, {5, 17, 33});
    centre_->InitCallNumber();
    // Starts from 0 although three numbers are already called; the count is not refreshed until
    // the next call.
    EXPECT_EQ(ui_.Text(count), "0");
    EXPECT_TRUE(ui_.IsActive(count));
    EXPECT_FALSE(ui_.IsActive(tooMany));
    EXPECT_EQ(stripResets_, 1);

    centre_->DoCallNumber(33);
    // The text takes the size of the manager's list, 3, and does not count up from the 0 shown
    // before.
    EXPECT_EQ(ui_.Text(count), "3");
    EXPECT_EQ(stripNumbers_, std::vector<int>{33});

    // Ten called numbers reach the limit, and the warning takes the place of the count.
    CallNumberManager::instance().ResetCallNumber({}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    centre_->DoCallNumber(10);
    EXPECT_FALSE(ui_.IsActive(count));
    EXPECT_TRUE(ui_.IsActive(tooMany));
}

TEST_F(GameReadingCenterTest, OneTipIsShownByModeRoomStateAndCalledCount) {
    struct Case {
        const char* name;
        bool online;
        std::int32_t state;
        int called;
        int tip;
    };
    SetWallet({100, 0, 0});
    Open(kRoomCost10);
    const std::string tips = kPart + "/Center/TipSelectCardText/TipSelectCardText/Tip";
    // Offline wins over the other conditions, so 12 called numbers still give tip 0. Online with a
    // round on, 9 called gives tip 1 and 10 gives tip 2.
    for (const Case& test : {Case{"offline", false, 1, 12, 0}, Case{"waiting for players", true, 0, 0, 0},
                             Case{"a round on", true, 1, 9, 1}, Case{"too many called", true, 1, 10, 2}}) {
        SCOPED_TRACE(test.name);
        KXSwapValue::isPlayOnline = test.online;
        KXSwapValue::nowRounderData.NowState = test.state;
        // Parentheses make a list of test.called sevens; braces would make a two-element list. The
        // tip depends on how many there are, not on their values.
        std::vector<int> called(static_cast<std::size_t>(test.called), 7);
        CallNumberManager::instance().ResetCallNumber({}, called);
        centre_->ShowTipSelectCardByType();
        for (int tip = 0; tip < 3; ++tip) {
            EXPECT_EQ(ui_.IsActive(tips + std::to_string(tip)), tip == test.tip) << tip;
        }
    }
}

TEST_F(GameReadingCenterTest, TopShowsARoundThePlayerDidNotStartAndCenterSlides) {
    SetWallet({100, 0, 0});
    Open(kRoomCost10);
    const plat::Ref<plat::Node> center = ui_.Find(kPart + "/Center");
    KXSwapValue::isPlayOnline = true;
    KXSwapValue::nowRounderData.NowState = 1;
    KXSwapValue::nowRounderData.RounderTimes = 5;
    // Round 5 is on but the player's last was 4, so this counts as watching; setting both to 5
    // below makes it the player's own round.
    KXSwapValue::playerLastRounderTimes = 4;

    centre_->UpdateTopPartState();
    // The extra 0.25 s is two frames, more than the half frame that RunSeconds can lose by
    // rounding, so the slide has ended before the position is read.
    RunSeconds(GameReadingCenterCtrl::kCenterMoveSeconds + 0.25);
    EXPECT_TRUE(ui_.IsActive(kPart + "/Top"));
    EXPECT_FLOAT_EQ(center->localPosition().y, 0.0F);

    KXSwapValue::playerLastRounderTimes = 5;
    centre_->UpdateTopPartState();
    RunSeconds(GameReadingCenterCtrl::kCenterMoveSeconds + 0.25);
    EXPECT_FALSE(ui_.IsActive(kPart + "/Top"));
    EXPECT_FLOAT_EQ(center->localPosition().y, 50.0F);
}

} // namespace
} // namespace bingo::test
