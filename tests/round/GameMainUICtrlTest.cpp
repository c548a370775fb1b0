/*
 * Plays whole bingo rounds through the game screen on simulated time and checks when each round
 * starts, ends and hands over to the summary. A test starts a round, steps frames until a state or
 * condition is reached, then compares the recorded times of states, calls, recaps and messages
 * with the expected seconds. Server traffic is imitated by passing JSON bodies straight to the
 * screen's handlers. Much of the round state is global and the fixture's records pile up, so tests
 * that run several rounds clear the records first, then close the screen and step one frame before
 * the next round opens.
 */
#include "data/net/NetMessage.h"
#include "data/player/KXDataManager.h"
#include "data/storage/PlazzRecord.h"
#include "framework/SchudleManger.h"
#include "platform/core/World.h"
#include "round/BingoNumberCreater.h"
#include "round/CallNumberPanelCtrl.h"
#include "round/GameMainContentObjsCtrl.h"
#include "tests/round/GameMainUICtrlFixture.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

// Seconds from a claim to the end of its effect.
constexpr double kRightEffectSeconds = 2.3;
constexpr double kErrorEffectSeconds = 3.2;
// Added to the error effect when a bad claim is absorbed: the card is playable again 3.2 + 0.9 =
// 4.1 s after the press.
constexpr double kPreventSeconds = 0.9;
// From GameOver to the summary: 0.1 s, the banner's 3 s, and the recap's 5 s when one is shown.
constexpr double kSummaryAfterGameOver = 3.1;
constexpr double kSummaryAfterRecap = 8.1;
// What follows a state change through the bus (a frame) and a timer (rounded up to frames) comes this close.
constexpr double kSlack = 3.0 / 32.0;

// Helpers shared by the tests below. The static ones read only global round state, so InPlay can
// be handed to StepUntil as a plain predicate.
class GameMainUICtrlTest : public RoundControllerFixture {
protected:
    // A round of the player's cards in play: the start sequence done.
    void StartPlaying(const tools::RoundStart& start) {
        StartRound(start);
        // Six seconds covers the longest start sequence tested here, 5.3 s.
        ASSERT_TRUE(StepUntil(InPlay, 6.0));
    }
    // Playing, with the cards playable.
    [[nodiscard]] static bool InPlay() {
        // The state is tested first, so the predicate can be polled during the start sequence and
        // looks at the first card only once the round is Playing. It needs a round with at least
        // one card.
        return KXSwapValue::gameState() == GameState::Playing &&
               cards().front()->panelSate() == PanelSate::Operation;
    }

    // An online round of the cards, with a plan of 29 calls.
    [[nodiscard]] static tools::RoundStart Online(int cards) {
        tools::RoundStart start{.cardCount = cards, .online = true};
        start.round.CallNumbers = BingoNumberCreater::CreateSystemCallNumber(29);
        return start;
    }

    // The player's bingos counted this round.
    [[nodiscard]] static int Bingos() { return KXDataManager::GetNowRounderReward(ItemType::Bingo); }

    // Whether the level's puzzle piece is still on offer.
    static void OfferPuzzle(int level, bool onOffer) {
        // A level without a record gets one first, so the flag can be set whether or not the level
        // was met before.
        auto record = PlazzRecord::GetRecoder(level);
        if (!record) {
            record = PlazzRecord::CreateNewLine(level, 0);
        }
        // The flag is the inverse of the parameter: true takes the piece off offer, which shortens
        // the start sequence by a second.
        record->isReward = !onOffer;
    }

    // Builds the server's answer to a claim. Reply(0, 2) gives {"Code": 1, "Msg": {"PanelIndex":
    // 0, "Rank": 2}}, where PanelIndex counts the player's cards from 0.
    [[nodiscard]] static std::string Reply(int panelIndex, int rank) {
        return R"({"Code": 1, "Msg": {"PanelIndex": )" + std::to_string(panelIndex) + R"(, "Rank": )" +
               std::to_string(rank) + "}}";
    }
};

TEST_F(GameMainUICtrlTest, TheScreenOpensWithEveryBoundChildAndItsControllers) {
    StartOffline();
    // One frame is enough for the screen to bind its children and far too short for the start
    // sequence, which is why the state is still Init below.
    Step(kFrame);
    EXPECT_EQ(console_.Count(plat::LogType::Error), 0u);
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0u);
    ASSERT_TRUE(screen());
    EXPECT_TRUE(screen()->contentObjsCtrl());
    EXPECT_EQ(screen()->contentObjsCtrl(), GameMainContentObjsCtrl::instance());
    EXPECT_FALSE(CallNumberPanelCtrl::instance()->isUpdateTitle)
        << "the board's title stays still in a round";
    EXPECT_EQ(KXSwapValue::gameState(), GameState::Init);
    EXPECT_EQ(cards().size(), 1u);
}

TEST_F(GameMainUICtrlTest, PlayingBeginsAfterTheStartSequenceWithTheFirstOfflineCallInThatFrame) {
    // The expected time is the sum of the steps that apply. Normal with the Map: 0.1 + 2.1 + 3 +
    // 0.1 = 5.3 s; half-way without it: 0.1 + 1.1 + 0.1 = 1.3 s.
    struct Case {
        const char* name;
        bool halfWay;
        bool puzzleOnOffer;
        double playing;
    };
    // 0.1 s, the free items (1.1 s, 2.1 s with the Map), the countdown's 3 s unless joining half-way, 0.1 s.
    for (const Case& c :
         {Case{"normal with the Map", false, true, 5.3}, Case{"normal", false, false, 4.3},
          Case{"half-way with the Map", true, true, 2.3}, Case{"half-way", true, false, 1.3}}) {
        SCOPED_TRACE(c.name);
        // Without clearing, TimeOf and calls_ would still hold the entries of the case before.
        states_.clear();
        calls_.clear();
        calledSeen_ = 0;
        OfferPuzzle(1, c.puzzleOnOffer);
        // The half-way cases are also the online ones, so the same flag decides below whether a
        // local first call is expected.
        tools::RoundStart start{.cardCount = 2, .online = c.halfWay, .halfWay = c.halfWay};
        start.round.CallNumbers = {5, 20, 35, 50, 65};
        StartRound(start);
        ASSERT_TRUE(StepUntil(GameState::Playing, 7.0));
        ASSERT_TRUE(TimeOf(GameState::Init));
        // Recorded times count from the start of the round, so Init lies near 0 in every case
        // although the cases run one after another.
        EXPECT_NEAR(*TimeOf(GameState::Init), 0.0, kFrame);
        EXPECT_NEAR(*TimeOf(GameState::Playing), c.playing, kFrame);
        if (c.halfWay) {
            EXPECT_TRUE(calls_.empty()) << "online the server calls";
        } else {
            ASSERT_EQ(calls_.size(), 1u);
            // Exact equality on purpose: the first call has to fall in the very frame that enters
            // Playing, not merely close to it.
            EXPECT_EQ(calls_[0].time, *TimeOf(GameState::Playing));
            EXPECT_EQ(caller().aleryCallNumbers().size(), 1u);
            EXPECT_FALSE(caller().isStop());
        }
        UIManager::instance().Close(UITypeDefine::GameMain);
        Step(kFrame);
    }
}

TEST_F(GameMainUICtrlTest, AHalfWayJoinDaubsEveryCalledNumberOnEveryCard) {
    tools::RoundStart start{.cardCount = 2, .online = true, .halfWay = true};
    start.round.CallNumbers = BingoNumberCreater::CreateSystemCallNumber(29);
    // The called numbers are the first 12 of the 29 planned, so the cards hold both called numbers
    // and ones still to come.
    start.round.CalledNumbers.assign(start.round.CallNumbers.begin(), start.round.CallNumbers.begin() + 12);
    StartPlaying(start);
    for (const auto& card : cards()) {
        for (const int number : card->panelNumbers()) {
            const bool called =
                std::ranges::find(start.round.CalledNumbers, number) != start.round.CalledNumbers.end();
            const auto cell =
                card->FindNode([number](const BingoGridNode& node) { return node.number == number; });
            ASSERT_TRUE(cell);
            // The middle cell counts as daubed from the start, whatever its number, so it is
            // expected to be selected even when that number was not called.
            const bool centre = cell->horiPosIndex == 2 && cell->vertPosIndex == 2;
            // Comparing the two truth values checks both directions: a called number must be
            // daubed, and an uncalled one must not be.
            EXPECT_EQ(cell->selectState == NodeSelectState::SelectedRight, called || centre) << number;
        }
    }
}

TEST_F(GameMainUICtrlTest, StartingARoundEndsAPowerUpLeftPendingByTheLastOne) {
    // This value is global and outlives a round, so it is set before the start to stand for what
    // the last round left behind.
    KXSwapValue::nowUseToolState = ItemType::DaudAnyOne;
    StartOffline();
    Step(kFrame);
    EXPECT_EQ(KXSwapValue::nowUseToolState, ItemType::None);
}

TEST_F(GameMainUICtrlTest, OfflineTheRoundEndsSevenSecondsAfterTheLastCallAndItsIntervalThenSummaryOpens) {
    StartOffline();
    // The round runs to its natural end: 29 calls, one more interval, then seven seconds. The
    // limit of 200 s only stops the test from stepping on for good.
    ASSERT_TRUE(StepUntil(GameState::GameOver, 200.0));
    ASSERT_EQ(calls_.size(), 29u);
    const double interval = KXConst::callNumberIntervals[kFastestSpeed];
    EXPECT_NEAR(calls_[1].time - calls_[0].time, interval, kFrame);
    // The wait is measured from the last call, so it holds the interval that follows that call as
    // well as the seven seconds.
    EXPECT_NEAR(*TimeOf(GameState::GameOver) - calls_.back().time, interval + 7.0, kSlack);
    EXPECT_TRUE(caller().isStop());
    const double gameOver = *TimeOf(GameState::GameOver);

    // Nothing was daubed: the called numbers on the card are missed balls.
    ASSERT_TRUE(StepUntil(SummaryOpen, 10.0));
    EXPECT_NEAR(Now() - gameOver, kSummaryAfterRecap, kSlack);
    ASSERT_EQ(roundOver_.size(), 1u);
    // The round-over message comes 0.1 s after GameOver, ahead of the banner's 3 s and the recap's
    // 5 s.
    EXPECT_NEAR(roundOver_[0] - gameOver, 0.1, kSlack);
    ASSERT_EQ(recaps_.size(), 1u);
    EXPECT_TRUE(recaps_[0].starts_with("Missed ")) << recaps_[0];
    // The game screen is still closing when the summary opens; one frame later it is gone from the
    // singleton, the UI tree and the manager alike.
    Step(kFrame);
    EXPECT_FALSE(GameMainUICtrl::instance());
    EXPECT_FALSE(ui_.Find(kScreen));
    EXPECT_EQ(UIManager::instance().FindItem(UITypeDefine::GameMain), nullptr);
}

TEST_F(GameMainUICtrlTest, OfflineOneCardsRightClaimEndsTheRoundAfterItsEffectWithNothingMissed) {
    StartPlaying({.cardCount = 1});
    const auto card = cards()[0];
    // The line has to be complete before the press, since the claim is judged when the button is
    // pressed.
    CompleteLine(card);
    const double pressed = Now();
    ASSERT_TRUE(PressBingo(card));
    EXPECT_EQ(card->panelSate(), PanelSate::BingoRight);
    // Offline the bingo is counted at the press itself. Online the count waits for the server's
    // reply.
    EXPECT_EQ(Bingos(), 1);
    ASSERT_TRUE(StepUntil(GameState::GameOver, 5.0));
    // With its only card claimed the round has nothing left in play, so it ends with the claim's
    // effect instead of playing out its calls.
    EXPECT_NEAR(*TimeOf(GameState::GameOver) - pressed, kRightEffectSeconds, kSlack);

    const double gameOver = *TimeOf(GameState::GameOver);
    ASSERT_TRUE(StepUntil(SummaryOpen, 10.0));
    EXPECT_NEAR(Now() - gameOver, kSummaryAfterGameOver, kSlack) << "no recap wait";
    EXPECT_TRUE(recaps_.empty()) << "a claimed card has no missed balls";
}

TEST_F(GameMainUICtrlTest, OfflineABadClaimOfTheLastCardInPlayEndsTheRoundAfterItsEffect) {
    StartPlaying({.cardCount = 1});
    const auto card = cards()[0];
    const double pressed = Now();
    // No line was completed, so this press is a bad claim.
    ASSERT_TRUE(PressBingo(card));
    EXPECT_EQ(card->panelSate(), PanelSate::BingoError);
    ASSERT_TRUE(StepUntil(GameState::GameOver, 5.0));
    EXPECT_NEAR(*TimeOf(GameState::GameOver) - pressed, kErrorEffectSeconds, kSlack);
    // Without the prevent power-up the card stays in its error state and never returns to
    // Operation, which leaves no card in play.
    EXPECT_EQ(card->panelSate(), PanelSate::BingoError);
    EXPECT_EQ(Bingos(), 0);
}

TEST_F(GameMainUICtrlTest, WithThePreventPowerUpEveryBadClaimIsAbsorbed) {
    StartRound({.cardCount = 1});
    // Set once the round exists and before its cards are playable. StartPlaying does both steps in
    // one go, so it is not used here.
    KXSwapValue::nowRounderHavePreventBadBingo = true;
    ASSERT_TRUE(StepUntil(InPlay, 6.0));
    const auto card = cards()[0];
    // The second pass shows that the first bad claim does not use the power-up up.
    for (int claim = 0; claim < 2; ++claim) {
        SCOPED_TRACE(claim);
        const double pressed = Now();
        ASSERT_TRUE(PressBingo(card));
        EXPECT_EQ(card->panelSate(), PanelSate::BingoError);
        ASSERT_TRUE(StepUntil([&card] { return card->panelSate() == PanelSate::Operation; }, 6.0))
            << "playable again";
        EXPECT_NEAR(Now() - pressed, kErrorEffectSeconds + kPreventSeconds, kSlack);
        EXPECT_EQ(KXSwapValue::gameState(), GameState::Playing);
    }
}

TEST_F(GameMainUICtrlTest, OfflineACardFrozenForASlotSpinKeepsTheRoundGoing) {
    StartPlaying({.cardCount = 2});
    const auto claimed = cards()[0];
    const auto spinning = cards()[1];
    CompleteLine(claimed);
    ASSERT_TRUE(PressBingo(claimed));
    // Frozen right after the other card's claim, so that when the 2.3 s effect ends no card is in
    // Operation and only the frozen one can keep the round alive.
    spinning->SetPanelSate(PanelSate::CantOpration);
    Step(kRightEffectSeconds + 1.0);
    EXPECT_EQ(KXSwapValue::gameState(), GameState::Playing) << "the frozen card is still in play";

    // The card has to be playable again before it can be daubed and claimed.
    spinning->SetPanelSate(PanelSate::Operation);
    CompleteLine(spinning);
    ASSERT_TRUE(PressBingo(spinning));
    // One frame past the effect is enough, because the end of the round follows the last claim's
    // effect directly.
    Step(kRightEffectSeconds + kFrame);
    EXPECT_EQ(KXSwapValue::gameState(), GameState::GameOver);
    EXPECT_EQ(Bingos(), 2);
}

TEST_F(GameMainUICtrlTest, TheGameOverSequenceRunsOnceHoweverManyEndsArrive) {
    StartPlaying(Online(2));
    KXSwapValue::gameState(GameState::GameOver);
    // Each pass repeats the state message on the bus and a resync reply with NowState 3, which on
    // its own would end a running round.
    for (int again = 0; again < 3; ++again) {
        MessageManger::SendMessage(ProjectMessage::OnGameMainStateChange, GameState::Playing);
        screen()->OnGetRounderAllInfo(NetMessage::GetRounderAllInfo,
                                      R"({"Code": 1, "Type": 1, "Msg": {"NowState": 3}})");
    }
    // A well-formed push, yet neither its rank nor its counters may be taken over once the round
    // has ended.
    screen()->OnNotifiGameOver(NetMessage::NotifiGameOver,
                               R"({"Code": 7, "Msgs": [[1], {"UserCount": 9, "CardCount": 9}]})");
    EXPECT_FALSE(KXSwapValue::getBingoRanks) << "a push after GameOver changes nothing";
    EXPECT_EQ(counterTexts_, 0);
    // All the repeats arrived at the start, so a second sequence would also have finished within
    // these 9.1 s and would show in the counts below.
    Step(kSummaryAfterRecap + 1.0);
    EXPECT_EQ(roundOver_.size(), 1u);
    EXPECT_LE(recaps_.size(), 1u);
    EXPECT_TRUE(SummaryOpen());
    EXPECT_FALSE(GameMainUICtrl::instance());
    EXPECT_EQ(CountOf(GameState::GameOver), 1);
}

TEST_F(GameMainUICtrlTest, TheRecapTextNamesTheMissedBallsOrTheMissedBingos) {
    // Any missed bingo hides the balls: 3 balls and 1 bingo read "Missed 1 Bingo". Balls are
    // counted up to three and become "Many" from four on; 0 and 1 take the singular.
    struct Case {
        int balls;
        int bingos;
        const char* text;
    };
    for (const Case& c :
         {Case{0, 0, "Missed 0 Ball"}, Case{1, 0, "Missed 1 Ball"}, Case{2, 0, "Missed 2 Balls"},
          Case{3, 0, "Missed 3 Balls"}, Case{4, 0, "Missed Many Balls"}, Case{17, 0, "Missed Many Balls"},
          Case{3, 1, "Missed 1 Bingo"}, Case{0, 2, "Missed 2 Bingos"}}) {
        EXPECT_EQ(GameMainUICtrl::MissText(c.balls, c.bingos), c.text) << c.balls << " balls, " << c.bingos;
    }
}

TEST_F(GameMainUICtrlTest, AMissedBingoReplacesTheBallsAndShowsItsLineBeforeTheSummary) {
    StartPlaying({.cardCount = 2});
    const auto card = cards()[0];
    std::vector<int> line;
    // Collects the numbers of one full line, the cells whose first index is 0.
    for (int row = 0; row < kCardSide; ++row) {
        line.push_back(card->grid()->GetNode(0, row)->number);
    }
    // Keeps the plan as it is and makes the line's numbers the called ones. Nothing is daubed, so
    // the card holds a bingo the player never claimed.
    caller().ResetCallNumber(caller().willCallNumbers(), line);
    // The caller is stopped so that no further call joins the prepared list before the recap is
    // worked out.
    caller().SetIsStop(true, 0.0F);
    KXSwapValue::gameState(GameState::GameOver);
    const double gameOver = Now();
    // Stops just after 3.1 s, when the banner is over and the recap has begun, well before the
    // summary is due at 8.1 s.
    Step(kSummaryAfterGameOver + kSlack);
    ASSERT_EQ(recaps_.size(), 1u);
    EXPECT_EQ(recaps_[0], "Missed 1 Bingo");
    EXPECT_TRUE(card->grid()->GetNode(0, 0)->missedIcon->activeSelf()) << "missed cells marked";
    EXPECT_FALSE(SummaryOpen());
    ASSERT_TRUE(StepUntil(SummaryOpen, 10.0));
    EXPECT_NEAR(Now() - gameOver, kSummaryAfterRecap, kSlack);
}

TEST_F(GameMainUICtrlTest, TheServersEndOfTheRoundEndsItThreeSecondsLaterWhateverItsRanks) {
    struct Case {
        const char* name;
        const char* body;
        bool ends;
        // Unset when the push names no rank of the player's, and also when the body is refused.
        std::optional<std::vector<std::int32_t>> ranks;
        int counterTexts;
    };
    const char* counters = R"({"UserCount": 3, "CardCount": 8, "AllBingoCount": 6, "NowBingoCount": 6})";
    // A body with Code 7 and a non-empty Msgs ends the round, even if its parts are damaged.
    // Unusable parts are dropped one by one: ["first", {"r": 1}, 2] leaves the ranks {2}, and bad
    // counters leave the ranks intact but update no text.
    const std::vector<Case> cases{
        {"two ranks", R"({"Code": 7, "Msgs": [[1, 4], COUNTERS]})", true, std::vector<std::int32_t>{1, 4}, 1},
        {"no rank of the player's", R"({"Code": 7, "Msgs": [[], COUNTERS]})", true, std::nullopt, 1},
        {"a rank that is no integer", R"({"Code": 7, "Msgs": [["first", {"r": 1}, 2], COUNTERS]})", true,
         std::vector<std::int32_t>{2}, 1},
        {"bad counters", R"({"Code": 7, "Msgs": [[3], {"UserCount": "many"}]})", true,
         std::vector<std::int32_t>{3}, 0},
        {"no counters", R"({"Code": 7, "Msgs": [[3]]})", true, std::vector<std::int32_t>{3}, 0},
        {"a reply, not a push", R"({"Code": 1, "Msgs": [[1], COUNTERS]})", false, std::nullopt, 0},
        {"no Msgs", R"({"Code": 7})", false, std::nullopt, 0},
        {"empty Msgs", R"({"Code": 7, "Msgs": []})", false, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string body = c.body;
        // Bodies that carry the placeholder have it once, so a single replacement is enough; the
        // others pass through unchanged.
        if (const auto at = body.find("COUNTERS"); at != std::string::npos) {
            body.replace(at, std::string_view("COUNTERS").size(), counters);
        }
        states_.clear();
        counterTexts_ = 0;
        StartPlaying(Online(1));
        const double pushed = Now();
        screen()->OnNotifiGameOver(NetMessage::NotifiGameOver, body);
        // The ranks are global and the cases share them, so an unset value after a case that had
        // ranks also shows that nothing is carried over into the next round.
        EXPECT_EQ(KXSwapValue::getBingoRanks, c.ranks);
        EXPECT_EQ(counterTexts_, c.counterTexts);
        Step(3.0 + kFrame);
        EXPECT_EQ(TimeOf(GameState::GameOver).has_value(), c.ends);
        if (c.ends) {
            // The three seconds run from the push, not from the last call.
            EXPECT_NEAR(*TimeOf(GameState::GameOver) - pushed, 3.0, kSlack);
        }
        if (c.counterTexts > 0) {
            EXPECT_EQ(KXSwapValue::nowRounderData.NowBingoCount, 6);
        }
        UIManager::instance().Close(UITypeDefine::GameMain);
        Step(kFrame);
    }
}

TEST_F(GameMainUICtrlTest, AClaimReplyCountsOneBingoForAClaimedCardOnly) {
    StartPlaying(Online(3));
    const auto claimed = cards()[0];
    CompleteLine(claimed);
    ASSERT_TRUE(PressBingo(claimed));
    EXPECT_EQ(claimed->panelSate(), PanelSate::BingoRight);
    // The card already shows the right claim, but the count moves only when the reply for its
    // panel arrives.
    EXPECT_EQ(Bingos(), 0) << "online a claim waits for the server";

    screen()->OnHavePlayerGetBingo(NetMessage::HavePlayerGetBingo, Reply(0, 2));
    EXPECT_EQ(Bingos(), 1);
    screen()->OnHavePlayerGetBingo(NetMessage::HavePlayerGetBingo, Reply(0, 2));
    EXPECT_EQ(Bingos(), 1) << "a repeated reply";
    screen()->OnHavePlayerGetBingo(NetMessage::HavePlayerGetBingo, Reply(1, 3));
    EXPECT_EQ(Bingos(), 1) << "a card that claimed nothing";
    // The round has panels 0 to 2, so index 5 names no card. The body after it names the claimed
    // card but has Code 7 instead of 1; neither may count.
    screen()->OnHavePlayerGetBingo(NetMessage::HavePlayerGetBingo, Reply(5, 3));
    screen()->OnHavePlayerGetBingo(NetMessage::HavePlayerGetBingo,
                                   R"({"Code": 7, "Msg": {"PanelIndex": 0}})");
    EXPECT_EQ(Bingos(), 1);

    Step(kRightEffectSeconds + 1.0);
    EXPECT_EQ(KXSwapValue::gameState(), GameState::Playing) << "online rounds end only by the server";
}

TEST_F(GameMainUICtrlTest, AResyncToTheSameRoundResetsBoardAndCallerAndAnotherRoundEndsThisOne) {
    struct Case {
        const char* name;
        int rounderTimes;
        int nowState;
        bool ends;
    };
    // The round in play is number 4. A reply with number 4 and NowState 1 continues it; a
    // different number or NowState 3 ends it.
    for (const Case& c : {Case{"the same round", 4, 1, false}, Case{"a later round", 5, 1, true},
                          Case{"the round is over", 4, 3, true}}) {
        SCOPED_TRACE(c.name);
        states_.clear();
        rejoins_ = 0;
        tools::RoundStart start{.cardCount = 1, .online = true};
        start.round.RounderTimes = 4;
        start.round.CallNumbers = {1, 16, 31, 46, 61, 2, 17};
        StartPlaying(start);
        const std::string reply =
            R"({"Code": 1, "Type": 1, "Msg": {"RounderTimes": )" + std::to_string(c.rounderTimes) +
            R"(, "NowState": )" + std::to_string(c.nowState) +
            R"(, "CallNumbers": [1, 16, 31, 46, 61, 2, 17], "CalledNumbers": [1, 16, 31],)"
            R"( "NowStateWaitTime": 1500}})";
        screen()->OnGetRounderAllInfo(NetMessage::GetRounderAllInfo, reply);
        // Read before any frame is stepped: the handler itself moves the round to GameOver.
        EXPECT_EQ(KXSwapValue::gameState() == GameState::GameOver, c.ends);
        Step(kFrame);
        if (!c.ends) {
            // The caller takes over the server's lists: three numbers called, all seven still in
            // the plan, and it goes on running.
            EXPECT_EQ(caller().aleryCallNumbers(), (std::vector<int>{1, 16, 31}));
            EXPECT_EQ(caller().willCallNumbers(), start.round.CallNumbers);
            EXPECT_FALSE(caller().isStop());
            EXPECT_EQ(rejoins_, 1);
        } else {
            EXPECT_EQ(rejoins_, 0);
        }
        UIManager::instance().Close(UITypeDefine::GameMain);
        Step(kFrame);
    }
}

TEST_F(GameMainUICtrlTest, AResyncReplyOfAnotherKindIsIgnored) {
    StartPlaying(Online(1));
    // A copy taken by value, so the comparison below covers the whole round data and not just the
    // state.
    const auto before = KXSwapValue::nowRounderData;
    // Each body fails on one field only, Type 0 or Code 0, and both carry NowState 3, so accepting
    // either would end the round visibly.
    for (const char* reply : {R"({"Code": 1, "Type": 0, "Msg": {"NowState": 3}})",
                              R"({"Code": 0, "Type": 1, "Msg": {"NowState": 3}})"}) {
        screen()->OnGetRounderAllInfo(NetMessage::GetRounderAllInfo, reply);
        EXPECT_EQ(KXSwapValue::gameState(), GameState::Playing) << reply;
        EXPECT_EQ(KXSwapValue::nowRounderData, before) << reply;
    }
    EXPECT_EQ(rejoins_, 0);
}

TEST_F(GameMainUICtrlTest, ARoundsTimersEndWithItsScreen) {
    struct Case {
        const char* name;
        bool online;
        std::function<void()> trigger;
    };
    // Each trigger starts a delayed step of the round: the seven seconds after the offline calls,
    // the server's three seconds, and the game-over sequence.
    const std::vector<Case> cases{
        {"the end of the offline calls", false,
         [] { MessageManger::SendMessage(ProjectMessage::OnCallNumberFinish); }},
        {"the server's end", true,
         [] {
             // The screen is looked up when the trigger runs, because the table is built before
             // any round is open.
             GameMainUICtrl::instance()->OnNotifiGameOver(NetMessage::NotifiGameOver,
                                                          R"({"Code": 7, "Msgs": [[], {}]})");
         }},
        {"the game-over sequence", false, [] { KXSwapValue::gameState(GameState::GameOver); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartPlaying(c.online ? Online(1) : tools::RoundStart{.cardCount = 1});
        c.trigger();
        Step(kFrame);
        // The player leaves the round, and plays the next one.
        UIManager::instance().Close(UITypeDefine::GameMain);
        Step(kFrame);
        // The last case put a GameOver of its own on record in the first round; left there, it
        // would be taken for one of the second round.
        states_.clear();
        StartPlaying(c.online ? Online(1) : tools::RoundStart{.cardCount = 1});
        // Twelve seconds outlast every pending delay, the longest being the 8.1 s game-over
        // sequence, so a surviving timer would fire within this step.
        Step(12.0);
        EXPECT_FALSE(TimeOf(GameState::GameOver)) << "the last round's timer ended this one";
        // A leftover game-over sequence would close the new screen without a GameOver being
        // recorded, so the screen itself is checked too.
        EXPECT_TRUE(GameMainUICtrl::instance());
        EXPECT_EQ(console_.Count(plat::LogType::Exception), 0u);
        UIManager::instance().Close(UITypeDefine::GameMain);
        Step(kFrame);
    }
}

} // namespace
} // namespace bingo::test
