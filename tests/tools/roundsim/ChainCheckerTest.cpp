/*
 * Builds the trace line of one sound offline round by hand and checks that ChainChecker finds no
 * fault in it, then changes one detail at a time and looks for the matching message. A SoundChain
 * holds the round's fields, tally, player before and after, and timed events; Line turns them into
 * JSON for the checker. The moments are constants derived from one another, so a test that delays
 * one step has to shift the later events and adjust the player's end state to match. Further tests
 * build other sound chains, such as a map left unpaid or an online round, and finally check lines
 * from the simulator itself.
 */
#include "tools/roundsim/ChainChecker.h"

#include "tests/tools/roundsim/RoundSimFixture.h"
#include "tests/tools/roundsim/TraceLineEvents.h"
#include "toolkit/base/JsonValue.h"
#include "toolkit/base/JsonWriter.h"
#include "tools/roundsim/RoundSimulator.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::tools::test {
namespace {

// A power of two, 0.03125 s, so it is exact in binary floating point and adds no rounding error of
// its own.
constexpr double kFrame = 1.0 / 32.0;
// The time between a button becoming available and its press; it is part of every press moment
// below and is also written to the line as "reaction".
constexpr double kReaction = 0.5;
// The chain of the sound line, from the summary's open at 40 s (room 1: 100 coins a CoinTool, 12 pieces,
// 20 gems and 2000 coins for the map; level 2 needs 200 XP and 2 plays and pays 500-1000 coins, 2 gems,
// 1-2 power-ups).
constexpr double kSummary = 40.0;
// Each moment builds on an earlier one, so changing a duration moves everything after it. In
// numbers: box press 40.5, pay-out 44.1, Continue 47.1, level-up screen 47.6, map 53.7, board
// 57.8, last Continue 62.7.
constexpr double kBoxPress = kSummary + kReaction;
constexpr double kBoxCoin = kBoxPress + 0.8;
// An item takes 0.5 s, so the pay-out comes 2.5 + 3 * 0.5 + 0.1 = 4.1 s after the opening. With
// the single item of XpOnlyChain it comes after 3.1 s.
constexpr double kPay = kSummary + 4.1;                     // 2.5 s, three items, 0.1 s
// The bar needs 2.5 s here because it fills and levels up. A credit without a level-up takes 1 s,
// and no credit takes none.
constexpr double kSummaryContinue = kPay + 2.5 + kReaction; // the bar's level-up
constexpr double kLevelUp = kSummaryContinue + 0.5;
// A slot takes 0.5 s as well: 3.6 + 3 * 0.5 = 5.1 s.
constexpr double kLevelUpPay = kLevelUp + 5.1; // 3.6 s and three slots
constexpr double kLevelUpContinue = kLevelUpPay + kReaction;
constexpr double kMap = kLevelUpContinue + 0.5;
// The first 1.5 s belong to the one piece that flies. The reward lands 3.6 s after the opening,
// which is also when Continue is pressed: 0.6 + 1.5 + 1.0 plus the reaction of 0.5.
constexpr double kMapReward = kMap + 0.6 + 1.5 + 1.5;
constexpr double kMapContinue = kMap + 0.6 + 1.5 + 1.0 + kReaction;
constexpr double kBoard = kMapContinue + 0.5;
constexpr double kLanding = kBoard + 1.4;
constexpr double kBoardContinue = kLanding + 3.0 + kReaction; // past the Card's pop-up

// Gives a full tool table, with zero for each kind the caller leaves out: Tools({{"AutoSelect1",
// 1}}) has one unit and eleven zeros. A name that is not in the list is dropped silently, so a new
// kind must be added here before a test can use it.
JsonObject Tools(const JsonObject& counts = {}) {
    JsonObject tools;
    for (const char* kind :
         {"AutoSelect1", "CoinTool", "DiamondTool", "SlotsTool", "AutoSelect2", "RapidyPower", "DoubleXp",
          "DaudAnyOne", "DoubleAllWin", "BingoTool", "PreventBadBingo", "HitNumber"}) {
        const JsonValue* count = counts.Find(kind);
        tools.Set(kind, count != nullptr ? *count : JsonValue(0));
    }
    return tools;
}

// The range is half open: Pieces(0, 11) holds 0 to 10, which leaves piece 11 as the only one
// missing from a map of twelve.
JsonArray Pieces(int from, int to) {
    JsonArray pieces;
    for (int piece = from; piece < to; ++piece) {
        pieces.emplace_back(piece);
    }
    return pieces;
}

// A sound offline chain in room 1: the round's XP (120) fills level 1's need (150 + 50 of it) on its second
// play and levels up; the box (one key) gives 300 coins; the level-up screen pays level 2; the map's last
// missing piece (of the two won) completes it; the bingo moves the board from step 2 to 3, paying a Card.
struct SoundChain : TraceLineEvents {
    SoundChain() {
        // Format 2 is what the checker is given for a real chain; the last test shows a line of
        // format 1 refused. The single entry in cards matches the one card added to
        // allPlayCardCount.
        fields = JsonObject{{"format", 2},
                            {"round", 1},
                            {"mode", "offline"},
                            {"level", 1},
                            {"bet", 1},
                            {"dt", kFrame},
                            {"reaction", kReaction},
                            {"openBox", true},
                            {"ranks", JsonArray()},
                            {"cards", JsonArray{JsonObject{{"numbers", JsonArray()}}}}};
        // Two map pieces are won but only one is missing, so the events hold a single map entry.
        // The one box draw costs one key, 3 to 2.
        tally = JsonObject{{"Xp", 120}, {"Bingo", 1}, {"CoinTool", 1}, {"Box", 1}, {"Map", 2}};
        before = JsonObject{
            {"coins", 1000},
            {"gems", 10},
            {"keys", 3},
            {"tools", Tools()},
            {"level", 1},
            {"exper", 150},
            {"nowLevelPlayTimes", 1},
            {"allBingoCount", 3},
            {"allRounderTimes", 4},
            {"allPlayCardCount", 6},
            {"smallLevelOpen", 2},
            {"smallLevelRewards", JsonArray{"Card", "Coin", "Power", "Diamond", "Card"}},
            {"levelUpEvents", JsonArray()},
            {"puzzle",
             JsonObject{{"level", 1}, {"isReward", false}, {"plazzCount", 12}, {"pieces", Pieces(0, 11)}}},
            {"allFinishPlazzCount", 0},
            {"albumCards", 5}};
        // Starting from a copy means that whatever is not set below is expected to stay the same,
        // such as levelUpEvents and the board's rewards.
        after = before;
        // Pay-out 100, box 300, level-up 700 and map 2000 on top of 1000 give 4100. Gems go the
        // same way: 10 + 1 + 2 + 20 = 33. Later tests write their totals as changes to these two
        // sums.
        after.Set("coins", 1000 + 100 + 300 + 700 + 2000);
        after.Set("gems", 10 + 1 + 2 + 20);
        after.Set("keys", 2);
        // The two units are the level-up's "power": 2. The checker cannot know which kinds were
        // drawn, so it judges their total and whether each kind could have come up.
        after.Set("tools", Tools({{"AutoSelect1", 1}, {"HitNumber", 1}}));
        after.Set("level", 2);
        // Of the 120 XP only 50 count, filling 150 up to 200. That and the second play raise the
        // level, and both counters start again at zero.
        after.Set("exper", 0);
        after.Set("nowLevelPlayTimes", 0);
        after.Set("allBingoCount", 4);
        after.Set("allRounderTimes", 5);
        after.Set("allPlayCardCount", 7);
        after.Set("smallLevelOpen", 3);
        after.Set(
            "puzzle",
            JsonObject{{"level", 1}, {"isReward", true}, {"plazzCount", 12}, {"pieces", Pieces(0, 12)}});
        after.Set("allFinishPlazzCount", 1);
        after.Set("albumCards", 6);

        Add(30.0, "summary");
        Add(kSummary, "screen", {{"open", "SummaryUI"}});
        Add(kBoxPress, "press", {{"button", "Box"}, {"screen", "SummaryUI"}});
        Add(kBoxCoin, "box", {{"kind", "Coin"}, {"count", 300}});
        Add(kBoxCoin + 1.0, "applied", {{"kind", "Coin"}});
        // The event carries the full 120 XP of the tally, although the player is credited with
        // just 50 of it.
        Add(kPay, "pay", {{"coin", 100}, {"gem", 1}, {"xp", 120}, {"power", 0}});
        Add(kSummaryContinue, "press", {{"button", "Continue"}, {"screen", "SummaryUI"}});
        Add(kLevelUp, "screen", {{"open", "PlayerLevelUpUI"}});
        // 700 coins lie within the row's 500 to 1000, and 2 power-ups within its 1 to 2.
        Add(kLevelUpPay, "levelup", {{"level", 2}, {"coin", 700}, {"gem", 2}, {"power", 2}});
        Add(kLevelUpContinue, "press", {{"button", "Continue"}, {"screen", "PlayerLevelUpUI"}});
        Add(kMap, "screen", {{"open", "MapRewardUI"}});
        Add(kMap, "map", {{"piece", 11}});
        Add(kMapReward, "mapReward", {{"coin", 2000}, {"gem", 20}});
        Add(kMapContinue, "press", {{"button", "Continue"}, {"screen", "MapRewardUI"}});
        Add(kBoard, "screen", {{"open", "SmallLevelUI"}});
        Add(kLanding, "board", {{"to", 3}, {"kind", "Card"}, {"amount", 1}});
        Add(kBoardContinue, "press", {{"button", "Continue"}, {"screen", "SmallLevelUI"}});
        // After the board the next screen opens at the moment of the press, without the 0.5 s that
        // separates the other screens.
        Add(kBoardContinue, "screen", {{"open", "GameReadingUI"}});
    }

    // Works on a copy of fields, so a test can take the line, change the chain and take it again.
    // Events are sorted on the way out, which lets tests add them in any order.
    [[nodiscard]] std::string Line() const {
        JsonObject line = fields;
        line.Set("events", Sorted());
        line.Set("tally", tally);
        line.Set("player", JsonObject{{"before", before}, {"after", after}});
        return JsonWriter::Write(line, JsonWriter::Style::Compact);
    }

    JsonObject fields;
    JsonObject tally;
    JsonObject before;
    JsonObject after;
};

// Gives an empty string when there is no fault, so a sound chain is compared with "" and a failure
// prints the messages.
std::string Faults(const std::string& line) {
    return FaultText(ChainChecker::Check(line));
}

std::string Faults(const SoundChain& chain) {
    return Faults(chain.Line());
}

// The checker reads the packaged tables.
class ChainCheckerTest : public RoundSimFixture {};

TEST_F(ChainCheckerTest, ASoundChainHasNoFault) {
    EXPECT_EQ(Faults(SoundChain()), "");
}

TEST_F(ChainCheckerTest, EachBrokenRuleIsNamed) {
    // The fault is a fragment of the expected message and breakIt the one change that should cause
    // it.
    struct Case {
        const char* fault;
        std::function<void(SoundChain&)> breakIt;
    };
    // Expected fragments are as long as needed to tell the rules apart. Where a number is part of
    // the fragment, as in "200, not 100", the amount the checker worked out is tested too.
    const std::vector<Case> cases{
        // The pay-out: amounts and moment.
        {"the pay-out's coin is 200, not 100", [](SoundChain& c) { c.Find("pay").Set("coin", 200); }},
        {"the pay-out's xp is 240", [](SoundChain& c) { c.Find("pay").Set("xp", 240); }},
        {"the pay-out at", [](SoundChain& c) { c.Find("pay").Set("t", kPay - 1.0); }},
        {"no pay-out", [](SoundChain& c) { c.Remove("pay"); }},
        // Presses.
        {"Continue on SummaryUI at",
         [](SoundChain& c) { c.Find("press", "button", "Continue").Set("t", kPay + 1.0 + kReaction); }},
        {"the box press at",
         [](SoundChain& c) { c.Find("press", "button", "Box").Set("t", kSummary + 2.0); }},
        {"no press of the box", [](SoundChain& c) { c.Remove("press", "button", "Box"); }},
        {"a box press with no box", [](SoundChain& c) { c.fields.Set("openBox", false); }},
        // The box.
        {"no box row gives", [](SoundChain& c) { c.Find("box").Set("count", 5000); }},
        {"a box reward at", [](SoundChain& c) { c.Find("box").Set("t", kBoxCoin + 0.5); }},
        {"never applied", [](SoundChain& c) { c.Remove("applied"); }},
        {"Coin applied at", [](SoundChain& c) { c.Find("applied").Set("t", kBoxCoin + 2.0); }},
        {"player.after.keys: 3, not 2", [](SoundChain& c) { c.after.Set("keys", 3); }},
        // The chain's screens and pays.
        {"the chain opens MapRewardUI, not PlayerLevelUpUI",
         [](SoundChain& c) { c.Find("screen", "open", "PlayerLevelUpUI").Set("open", "MapRewardUI"); }},
        {"PlayerLevelUpUI opens at",
         [](SoundChain& c) { c.Find("screen", "open", "PlayerLevelUpUI").Set("t", kLevelUp + 1.0); }},
        {"7 gems at level 2", [](SoundChain& c) { c.Find("levelup").Set("gem", 7); }},
        {"outside the row of level 2", [](SoundChain& c) { c.Find("levelup").Set("coin", 1001); }},
        {"the level-up pay at", [](SoundChain& c) { c.Find("levelup").Set("t", kLevelUpPay - 0.5); }},
        {"the piece 3 was not missing", [](SoundChain& c) { c.Find("map").Set("piece", 3); }},
        {"an unexpected map event",
         [](SoundChain& c) {
             // A second piece event: only piece 11 was missing, so nothing more may fly.
             c.Add(kMap, "map", {{"piece", 0}});
         }},
        {"the completed map pays nothing", [](SoundChain& c) { c.Remove("mapReward"); }},
        {"not the level's 20 and 2000", [](SoundChain& c) { c.Find("mapReward").Set("gem", 30); }},
        {"the map's reward at", [](SoundChain& c) { c.Find("mapReward").Set("t", kMapReward - 1.0); }},
        {"the chain opens GameReadingUI, not SmallLevelUI",
         [](SoundChain& c) { c.Remove("screen", "open", "SmallLevelUI"); }},
        {"Continue on SmallLevelUI at",
         [](SoundChain& c) { c.Find("press", "screen", "SmallLevelUI").Set("t", kLanding + kReaction); }},
        {"a Card landing of 3", [](SoundChain& c) { c.Find("board").Set("amount", 3); }},
        {"paying Coin, not step 3 paying Card", [](SoundChain& c) { c.Find("board").Set("kind", "Coin"); }},
        {"no landing reward on step 3", [](SoundChain& c) { c.Remove("board"); }},
        {"sent offline",
         [](SoundChain& c) {
             // The chain's mode is offline, where no message may be sent.
             c.Add(kBoardContinue, "net", {{"id", 10}, {"sync", 1}});
         }},
        // Every delta of the player.
        {"player.after.coins: 4000, not 4100", [](SoundChain& c) { c.after.Set("coins", 4000); }},
        {"player.after.gems", [](SoundChain& c) { c.after.Set("gems", 13); }},
        {"player.after.level: 1, not 2", [](SoundChain& c) { c.after.Set("level", 1); }},
        {"player.after.exper: 120, not 0", [](SoundChain& c) { c.after.Set("exper", 120); }},
        {"player.after.nowLevelPlayTimes", [](SoundChain& c) { c.after.Set("nowLevelPlayTimes", 2); }},
        {"player.after.allBingoCount", [](SoundChain& c) { c.after.Set("allBingoCount", 3); }},
        {"player.after.allRounderTimes: 6, not 5", [](SoundChain& c) { c.after.Set("allRounderTimes", 6); }},
        {"player.after.allPlayCardCount", [](SoundChain& c) { c.after.Set("allPlayCardCount", 6); }},
        {"player.after.smallLevelOpen: 2, not 3", [](SoundChain& c) { c.after.Set("smallLevelOpen", 2); }},
        {"player.after.smallLevelRewards",
         [](SoundChain& c) {
             // The board moves from 2 to 3 on the same page, so its rewards must stay as they
             // were.
             c.after.Set("smallLevelRewards", JsonArray{"Coin", "Card", "Power", "Diamond", "Coin"});
         }},
        {"player.after.levelUpEvents", [](SoundChain& c) { c.after.Set("levelUpEvents", JsonArray{"2"}); }},
        {"player.after.puzzle",
         [](SoundChain& c) { c.after.Find("puzzle")->If<JsonObject>()->Set("isReward", false); }},
        {"player.after.allFinishPlazzCount", [](SoundChain& c) { c.after.Set("allFinishPlazzCount", 2); }},
        {"player.after.albumCards: 5, not 6", [](SoundChain& c) { c.after.Set("albumCards", 5); }},
        {"player.after.tools.AutoSelect1: +2 of 2 units",
         [](SoundChain& c) {
             // The total of two units is right, but both are of one kind, which the checker
             // refuses.
             c.after.Set("tools", Tools({{"AutoSelect1", 2}}));
         }},
        {"player.after.tools.DoubleAllWin",
         [](SoundChain& c) {
             // Again two units in total, so it is the kind DoubleAllWin that has to be named.
             c.after.Set("tools", Tools({{"AutoSelect1", 1}, {"DoubleAllWin", 1}}));
         }},
        {"player.after.tools: +3 units, not 2",
         [](SoundChain& c) {
             // One unit of each of three kinds: here only the sum is wrong, since the level-up
             // gave two.
             c.after.Set("tools", Tools({{"AutoSelect1", 1}, {"HitNumber", 1}, {"CoinTool", 1}}));
         }},
    };
    for (const Case& each : cases) {
        // A new chain for each case, so that no change carries over to the next.
        SoundChain chain;
        each.breakIt(chain);
        const std::string faults = Faults(chain);
        // The text is searched, not compared, because one change can break several rules at once
        // and bring further messages.
        EXPECT_NE(faults.find(each.fault), std::string::npos) << "expected \"" << each.fault << "\", found:\n"
                                                              << faults;
    }
}

// A chain of the summary alone: XP only, no bingo, box or map; Continue `delay` after the pay-out.
SoundChain XpOnlyChain(int xp, int level, int exper, int plays, double delay) {
    // Starts from the sound chain and strips it: the tally is replaced as a whole, which takes
    // away bingo, box and map, and the events are written anew. The caller still has to set exper
    // and nowLevelPlayTimes in after, because their outcome is what its test is about.
    SoundChain chain;
    chain.tally = JsonObject{{"Xp", xp}};
    chain.fields.Set("openBox", false);
    chain.before.Set("level", level);
    chain.before.Set("exper", exper);
    chain.before.Set("nowLevelPlayTimes", plays);
    chain.after = chain.before;
    chain.after.Set("allRounderTimes", 5);
    chain.after.Set("allPlayCardCount", 7);
    chain.events.clear();
    const double pay = kSummary + 3.1; // one item
    chain.Add(kSummary, "screen", {{"open", "SummaryUI"}});
    chain.Add(pay, "pay", {{"coin", 0}, {"gem", 0}, {"xp", xp}, {"power", 0}});
    chain.Add(pay + delay + kReaction, "press", {{"button", "Continue"}, {"screen", "SummaryUI"}});
    // With no level-up, map or board to show, the summary leads straight to GameReadingUI, 0.5 s
    // after the press.
    chain.Add(pay + delay + kReaction + 0.5, "screen", {{"open", "GameReadingUI"}});
    return chain;
}

TEST_F(ChainCheckerTest, EachShownItemAndEachDoublingDelaysThePayOut) {
    struct Case {
        const char* name;
        JsonObject tally;
        double later; // the pay-out's delay: 0.5 s a shown item, 1 s a doubling
        JsonObject pay;
        int coins, gems;
        JsonObject tools;
    };
    // The level-up's two units, unchanged by the doublings. In the first case the tally's three
    // power-ups come on top, five units in all.
    const JsonObject spread{{"AutoSelect1", 1}, {"HitNumber", 1}};
    const std::vector<Case> cases{
        {"power-ups",
         {{"Power", 3}},
         0.5,
         {{"power", 3}},
         0,
         0,
         Tools({{"AutoSelect1", 1}, {"HitNumber", 2}, {"SlotsTool", 1}, {"PreventBadBingo", 1}})},
        {"DoubleXp", {{"DoubleXp", 1}}, 1.0, {{"xp", 240}}, 0, 0, Tools(spread)},
        {"DoubleAllWin", {{"DoubleAllWin", 1}}, 1.0, {{"coin", 200}, {"gem", 2}}, 100, 1, Tools(spread)},
    };
    for (const Case& each : cases) {
        SoundChain chain;
        for (const auto& [kind, count] : each.tally) {
            chain.tally.Set(kind, count);
        }
        // Starting one frame early makes sure the pay-out itself moves along with all that follows
        // it.
        chain.Shift(kPay - kFrame, each.later);
        for (const auto& [field, amount] : each.pay) {
            // Only the fields that differ are listed in a case; the others keep the sound chain's
            // amounts.
            chain.Find("pay").Set(field, amount);
        }
        // The doubled pay-out adds another 100 coins and 1 gem: 4200 and 34. Doubled XP changes no
        // total, because the credit is still capped at the 50 missing from the level.
        chain.after.Set("coins", 4100 + each.coins);
        chain.after.Set("gems", 33 + each.gems);
        chain.after.Set("tools", each.tools);
        EXPECT_EQ(Faults(chain), "") << each.name;
        // Half a second too early must be noticed, which shows that the delay is required and not
        // merely tolerated.
        chain.Find("pay").Set("t", kPay + each.later - 0.5);
        EXPECT_NE(Faults(chain).find("the pay-out at"), std::string::npos) << each.name;
    }
}

TEST_F(ChainCheckerTest, TheXpRulesCapTheCreditAndNeedBothTheXpAndThePlays) {
    struct Case {
        const char* name;
        int xp, level, exper, plays;
        double continueDelay; // the bar's move: 1 s when XP is credited
        int afterExper, afterPlays;
    };
    // Level 1 needs 200 XP and 2 plays. 100 + 30 gives 130; 150 + 120 would be 270 but stops at
    // 200, as this is only the first play and the level stays. At level 50 the XP is dropped while
    // the play still counts, 3 to 4.
    const std::vector<Case> cases{
        {"credited", 30, 1, 100, 0, 1.0, 130, 1},
        // The need reached with too few plays: capped, on the level.
        {"capped at the need", 120, 1, 150, 0, 1.0, 200, 1},
        // The last level has no next band: nothing credited, no bar.
        {"last level", 120, 50, 0, 3, 0.0, 0, 4},
    };
    for (const Case& each : cases) {
        SoundChain chain = XpOnlyChain(each.xp, each.level, each.exper, each.plays, each.continueDelay);
        chain.after.Set("exper", each.afterExper);
        chain.after.Set("nowLevelPlayTimes", each.afterPlays);
        EXPECT_EQ(Faults(chain), "") << each.name;
        // One point too many has to be named, so the cap is checked exactly.
        chain.after.Set("exper", each.afterExper + 1);
        EXPECT_NE(Faults(chain).find("player.after.exper"), std::string::npos) << each.name;
    }
}

TEST_F(ChainCheckerTest, AnEventLeftFromBeforeShowsItsScreenFirst) {
    // A level-up cut off before its pay left its event: its screen comes before the round's own.
    SoundChain chain;
    chain.before.Set("levelUpEvents", JsonArray{"2"});
    chain.Find("levelup").Set("coin", 600);
    const double second = kLevelUpContinue + 0.5;
    // The first screen's Continue stays in place, and what comes after it moves by 0.5 + 5.1 + 0.5
    // = 6.1 s to make room for the second level-up screen.
    chain.Shift(kLevelUpContinue, second + 5.1 + kReaction - kLevelUpContinue);
    chain.Add(second, "screen", {{"open", "PlayerLevelUpUI"}});
    chain.Add(second + 5.1, "levelup", {{"level", 2}, {"coin", 700}, {"gem", 2}, {"power", 2}});
    chain.Add(second + 5.1 + kReaction, "press", {{"button", "Continue"}, {"screen", "PlayerLevelUpUI"}});
    // The first screen pays the 600, the second the 700 already in the 4100. Two more gems and two
    // more power-ups follow from the extra screen.
    chain.after.Set("coins", 4100 + 600);
    chain.after.Set("gems", 33 + 2);
    chain.after.Set("tools",
                    Tools({{"AutoSelect1", 1}, {"HitNumber", 1}, {"CoinTool", 1}, {"SlotsTool", 1}}));
    EXPECT_EQ(Faults(chain), "");

    // An event that has been shown and paid must be gone from the player, or it would be paid
    // again.
    chain.after.Set("levelUpEvents", JsonArray{"2"});
    EXPECT_NE(Faults(chain).find("player.after.levelUpEvents"), std::string::npos);
}

TEST_F(ChainCheckerTest, AMapCompleteButUnpaidIsPaidOnThisOpeningsTimeline) {
    // All twelve pieces stored, the reward cut off: no piece flies, the reward is paid 2.1 s after the
    // opening and Continue shows 1 s after the timeline's pieces (none).
    SoundChain chain;
    chain.before.Find("puzzle")->If<JsonObject>()->Set("pieces", Pieces(0, 12));
    chain.Remove("map");
    chain.Find("mapReward").Set("t", kMap + 2.1);
    // The reward stays at 2.1 s and the later events come 1.5 s sooner, the time of the piece that
    // does not fly. Continue falls from 3.6 to 2.1 s: 0.6 + 1.0 + the reaction of 0.5.
    chain.Shift(kMap + 2.1, -1.5);
    EXPECT_EQ(Faults(chain), "");

    // 3.6 s is the right moment when one piece flies, so the checker must have counted the pieces.
    chain.Find("mapReward").Set("t", kMap + 3.6);
    EXPECT_NE(Faults(chain).find("the map's reward at"), std::string::npos);
}

TEST_F(ChainCheckerTest, TheBoardsLastStepTurnsThePageWithNewRewardsAndPaysNothing) {
    SoundChain chain;
    chain.before.Set("smallLevelOpen", 15);
    chain.after.Set("smallLevelOpen", 16);
    chain.after.Set("smallLevelRewards", JsonArray{"Diamond", "Power", "Coin", "Card", "Diamond"});
    // The count stays at 5, because this step pays no Card.
    chain.after.Set("albumCards", 5);
    chain.Remove("board");
    chain.Add(kBoard + 2.7, "board", {{"to", 16}, {"kind", "None"}, {"amount", 0}});
    // Continue moves from 4.9 to 4.2 s after the board opens, a shift of -0.7 s.
    chain.Shift(kLanding, kBoard + 3.7 + kReaction - kBoardContinue); // no Card, no pop-up
    EXPECT_EQ(Faults(chain), "");

    // With a third Diamond in place of the Card the page is no valid roll, even though it differs
    // from the old one.
    chain.after.Set("smallLevelRewards", JsonArray{"Diamond", "Power", "Coin", "Diamond", "Diamond"});
    EXPECT_NE(Faults(chain).find("not a newly rolled page"), std::string::npos);
}

TEST_F(ChainCheckerTest, TooFewKeysOpenTheShopAndSpendNothing) {
    SoundChain chain;
    chain.before.Set("keys", 0);
    chain.after.Set("keys", 0);
    // The press still happens, but no draw follows, so the box's 300 coins are missing from the
    // total.
    chain.after.Set("coins", 4100 - 300);
    chain.Remove("box");
    chain.Remove("applied");
    chain.Add(kBoxPress, "screen", {{"open", "ChargeUI"}});
    EXPECT_EQ(Faults(chain), "");

    chain.Remove("screen", "open", "ChargeUI");
    EXPECT_NE(Faults(chain).find("too few keys and no shop"), std::string::npos);
}

TEST_F(ChainCheckerTest, ContinueBeforeTheBoxEndsAppliesTheRestOnceAtThePress) {
    // Four draws: a Card (its pause 3.5 s), 300 coins, 2 gems shown after Continue, and 60 XP due after the
    // summary is gone (0.5 s after Continue), never shown; the last two are applied at the press.
    SoundChain chain;
    chain.tally.Set("Box", 4);
    chain.before.Set("keys", 4);
    chain.after.Set("keys", 0);
    chain.after.Set("gems", 33 + 2);
    chain.after.Set("albumCards", 7);
    chain.after.Set("exper", 60); // level 3 needs 200 XP and 2 plays
    chain.Remove("box");
    chain.Remove("applied");
    // In numbers the Card shows at 41.3 s, the coins at 45.6 and the gems at 47.4, just after
    // Continue at 47.1. The XP would be due at 49.2, while the summary closes at 47.6. The two
    // assertions below guard this order, on which the whole case depends.
    const double card = kBoxPress + 0.8;
    const double coin = card + 3.5 + 0.8;
    const double gems = coin + 1.0 + 0.8;
    ASSERT_GT(gems, kSummaryContinue);
    ASSERT_GT(gems + 1.8, kSummaryContinue + 0.5);
    chain.Add(card, "box", {{"kind", "Card"}, {"count", 1}});
    chain.Add(card + 1.0, "applied", {{"kind", "Card"}, {"count", 1}});
    chain.Add(coin, "box", {{"kind", "Coin"}, {"count", 300}});
    chain.Add(coin + 1.0, "applied", {{"kind", "Coin"}, {"count", 300}});
    // The gems are applied here, before their box event at 47.4 s: the press settles what is
    // outstanding, and the display only follows.
    chain.Add(kSummaryContinue, "applied", {{"kind", "Diamond"}, {"count", 2}});
    chain.Add(kSummaryContinue, "applied", {{"kind", "Xp"}, {"count", 60}});
    chain.Add(gems, "box", {{"kind", "Diamond"}, {"count", 2}});
    EXPECT_EQ(Faults(chain), "");

    SoundChain twice = chain;
    // One second after being shown is when a draw is normally applied; here that would credit the
    // gems twice.
    twice.Add(gems + 1.0, "applied", {{"kind", "Diamond"}, {"count", 2}});
    EXPECT_NE(Faults(twice).find("an unexpected applied event"), std::string::npos);
    SoundChain lost = chain;
    lost.Remove("applied", "kind", "Xp");
    EXPECT_NE(Faults(lost).find("due after the summary closed is never applied"), std::string::npos);
}

TEST_F(ChainCheckerTest, OnlineTheRankRowsPayAndTheChainSendsItsMessages) {
    // Ranks 1 and 4 against three rows: row 0 alone, 3 gems and 1500 coins.
    SoundChain chain;
    chain.fields.Set("mode", "online");
    chain.fields.Set("ranks", JsonArray{1, 4});
    // Rank 1 takes row 0, and rank 4 lies beyond the three rows and pays nothing. The pay-out
    // becomes 1600 coins and 4 gems.
    chain.Find("pay").Set("coin", 100 + 1500);
    chain.Find("pay").Set("gem", 1 + 3);
    chain.after.Set("coins", 4100 + 1500);
    chain.after.Set("gems", 33 + 3);
    // Several messages share id 10 and some share their sync as well, so each is expected at its
    // own moment in the chain.
    chain.Add(kLevelUpPay, "net", {{"id", 10}, {"sync", 1}});
    chain.Add(kMapContinue, "net", {{"id", 10}, {"sync", 7}});
    chain.Add(kLanding, "net", {{"id", 10}, {"sync", 1}});
    chain.Add(kLanding + 2.0, "net", {{"id", 10}, {"sync", 5}});
    chain.Add(kBoardContinue, "net", {{"id", 10}, {"sync", 1}});
    chain.Add(kBoardContinue, "net", {{"id", 10}, {"sync", 6}});
    chain.Add(kBoardContinue + kFrame, "net", {{"id", 26}});
    EXPECT_EQ(Faults(chain), "");

    SoundChain unranked = chain;
    // The events keep the ranked amounts, so without rank 1 the checker expects 100 coins and
    // names the 1600.
    unranked.fields.Set("ranks", JsonArray{4});
    EXPECT_NE(Faults(unranked).find("the pay-out's coin is 1600, not 100"), std::string::npos);
    SoundChain noRoomInfo = chain;
    noRoomInfo.Remove("net", "id", 26);
    EXPECT_NE(Faults(noRoomInfo).find("no message 26"), std::string::npos);
    SoundChain extra = chain;
    extra.Add(kMap, "net", {{"id", 10}, {"sync", 9}});
    EXPECT_NE(Faults(extra).find("an unexpected message 10 sync 9"), std::string::npos);
}

// The simulator's own chains agree with the checker. Seed 2 with four cards and the box tapped: a bingo
// moves the board (round 1); a level-up, the box and a map piece (round 2); the box and the board (round 3).
TEST_F(ChainCheckerTest, TheSimulatorsChainsAreSound) {
    RoundSimOptions options;
    options.seed = 2;
    options.cards = 4;
    options.openBox = true;
    // One simulator plays all the rounds, so each starts from the player the previous one left.
    // The seed fixes what happens; changing it could lose the level-up, box, map and board cases
    // named above.
    RoundSimulator simulator(options);
    for (int round = 1; round <= BINGO_ROUNDSIM_PROGRAM_ROUNDS; ++round) {
        const std::string line = simulator.PlayRound();
        EXPECT_EQ(Faults(line), "") << line;
    }
}

// A plain TEST, without the packaged tables: such a line must be turned down with a single fault,
// not an exception, before any rule is applied.
TEST(ChainCheckerLineTest, ALineThatIsNoChainIsOneFault) {
    EXPECT_EQ(ChainChecker::Check("not json").size(), 1u);
    EXPECT_EQ(ChainChecker::Check(R"({"format":1})").size(), 1u);
}

} // namespace
} // namespace bingo::tools::test
