/*
 * Tests the trace checker against a hand-written round that keeps the rules. The sound round is
 * built as JSON parts and an event list, written out as one line and expected to give no fault.
 * Other tests start from a new copy, change it and look for the matching fault text. The parts
 * stay editable until Line() joins them, and events are sorted by time there, so a case may append
 * an event that belongs in the middle.
 */
#include "tools/roundsim/TraceChecker.h"

#include "tests/tools/roundsim/TraceLineEvents.h"
#include "toolkit/base/JsonValue.h"
#include "toolkit/base/JsonWriter.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::tools::test {
namespace {

constexpr double kFrame = 1.0 / 32.0;
constexpr double kInterval = 6.0;
// A whole number of frames: 139 / 32.
constexpr double kPlaying = 4.34375;
// The fifth call comes at 4.34375 + 4 * 6 = 28.34375, its tap one second later at 29.34375, and
// the claim one second after that.
constexpr double kClaim = 30.34375;
// 2.3 s is 73.6 frames, so the effect is over on the 74th: 30.34375 + 74 / 32 = 32.65625.
constexpr double kGameOver = 32.65625; // the claim's right effect, 2.3 s
// 99 frames after the game over, the whole number nearest to 3.1 s.
constexpr double kSummary = 35.75;     // 3.1 s later, no recap

// A sound offline round of one card whose numbers are 1 to 25 in cell order: the free centre, five calls
// (1 to 5, column 0) each tapped one second later, the column claimed right, the round over when its
// effect ends and the summary 3.1 s after that.
struct SoundRound : TraceLineEvents {
    SoundRound() {
        // The plan is longer than the five calls made, so the round ends by its claim and not by
        // running out of numbers.
        std::vector<int> plan(29);
        std::iota(plan.begin(), plan.end(), 1);
        std::vector<int> numbers(25);
        // Cell c holds number c + 1, which is why the free centre, cell 12, is daubed with 13.
        std::iota(numbers.begin(), numbers.end(), 1);
        fields = JsonObject{
            {"format", 2},
            {"round", 1},
            {"mode", "offline"},
            {"clickNumberExp", 2},
            {"bet", 1},
            {"interval", kInterval},
            {"dt", kFrame},
            {"prevent", false},
            {"halfWay", false},
            {"plan", JsonArray(plan.begin(), plan.end())},
            {"called", JsonArray()},
            {"cards", JsonArray{JsonObject{{"numbers", JsonArray(numbers.begin(), numbers.end())}}}}};
        Add(kFrame, "state", {{"state", "Init"}});
        Add(0.15625, "daub", {{"card", 0}, {"cell", 12}, {"n", 13}, {"kind", 3}, {"item", "None"}});
        Add(kPlaying, "state", {{"state", "Playing"}});
        Add(kPlaying + kFrame, "card", {{"card", 0}, {"state", "Operation"}});
        // Calls fall at 4.34375, 10.34375, 16.34375, 22.34375 and 28.34375; each is tapped and
        // daubed before the next one comes.
        for (int call = 0; call < 5; ++call) {
            const double at = kPlaying + call * kInterval;
            Add(at, "call", {{"n", call + 1}});
            Add(at + 1.0, "tap", {{"card", 0}, {"cell", call}});
            Add(at + 1.0, "daub",
                {{"card", 0}, {"cell", call}, {"n", call + 1}, {"kind", 0}, {"item", "None"}});
        }
        Add(kClaim, "claim", {{"card", 0}, {"lines", JsonArray{3}}, {"result", "right"}});
        Add(kClaim, "card", {{"card", 0}, {"state", "BingoRight"}});
        Add(kClaim, "effect", {{"card", 0}, {"kind", "right"}});
        Add(kGameOver, "state", {{"state", "GameOver"}});
        Add(kGameOver, "end", {{"reason", "cards"}});
        Add(kSummary, "recap", {{"text", ""}});
        Add(kSummary, "summary");
        tally = JsonObject{{"Xp", 12}, {"Bingo", 1}};
        // The same bank stands before and after, as nothing in this round pays into it.
        const JsonObject bank{{"Coin", 5000}, {"Diamond", 50}};
        banks = JsonObject{
            {"before", bank}, {"after", bank}, {"cap", JsonObject{{"Coin", 20000}, {"Diamond", 200}}}};
        const JsonObject tools{{"PreventBadBingo", 1}, {"HitNumber", 1}};
        powers = JsonObject{{"before", tools}, {"after", tools}};
    }

    [[nodiscard]] std::string Line() const {
        // Works on a copy, so the line can be written again after further changes to the round.
        JsonObject line = fields;
        line.Set("events", Sorted());
        line.Set("tally", tally);
        line.Set("bank", banks);
        line.Set("tools", powers);
        return JsonWriter::Write(line, JsonWriter::Style::Compact);
    }

    JsonObject fields;
    JsonObject tally;
    JsonObject banks;
    JsonObject powers;
};

TEST(TraceCheckerTest, ASoundRoundHasNoFault) {
    EXPECT_EQ(FaultText(TraceChecker::Check(SoundRound().Line())), "");
}

TEST(TraceCheckerTest, EachBrokenRuleIsNamed) {
    struct Case {
        // A part of the expected message, not the whole of it.
        const char* fault;
        std::function<void(SoundRound&)> breakIt;
    };
    // The changes are small and keep the rest of the round as it was. Moving the third call to
    // kPlaying + 13, for instance, puts it at 17.34375 instead of 16.34375, one second more than
    // an interval after the second.
    const std::vector<Case> cases{
        {"not the next planned number", [](SoundRound& r) { r.Find("call", "n", 2).Set("n", 9); }},
        {"not one interval after the last",
         [](SoundRound& r) { r.Find("call", "n", 3).Set("t", kPlaying + 13.0); }},
        {"uncalled number",
         [](SoundRound& r) {
             // Cell and number change together, so the daub still names the number its cell holds;
             // what is wrong is that 25 was never called.
             JsonObject& daub = r.Find("daub", "cell", 4);
             daub.Set("cell", 24);
             daub.Set("n", 25);
         }},
        {"daubed twice", [](SoundRound& r) { r.Find("daub", "cell", 1).Set("cell", 0); }},
        {"free daub", [](SoundRound& r) { r.Find("daub", "cell", 0).Set("kind", 3); }},
        {"on a card in StartInit",
         [](SoundRound& r) { r.Find("card", "state", "Operation").Set("t", 10.0); }},
        {"lines are not those",
         [](SoundRound& r) {
             r.Find("claim").Set("lines", JsonArray{3, 8});
         }},
        {"wrong claim with a complete line", [](SoundRound& r) { r.Find("claim").Set("result", "wrong"); }},
        {"claim without its effect", [](SoundRound& r) { r.Remove("effect"); }},
        {"not at the end of a claim effect",
         [](SoundRound& r) { r.Find("state", "state", "GameOver").Set("t", 34.0); }},
        {"an end by calls", [](SoundRound& r) { r.Find("end").Set("reason", "calls"); }},
        {"the summary is not", [](SoundRound& r) { r.Find("summary").Set("t", kSummary + 5.0); }},
        {"the summary is not", [](SoundRound& r) { r.Find("recap").Set("text", "Missed 1 Ball"); }},
        {"Playing", [](SoundRound& r) { r.Find("state", "state", "Playing").Set("t", 5.34375); }},
        {"after the game-over sequence started",
         [](SoundRound& r) {
             // Sorting places this daub at 33.15625, between the game over and the summary.
             r.Add(kGameOver + 0.5, "daub",
                   {{"card", 0}, {"cell", 20}, {"n", 21}, {"kind", 1}, {"item", "None"}});
         }},
        {"tally", [](SoundRound& r) { r.tally.Set("Xp", 14); }},
        {"break-egg bank",
         [](SoundRound& r) {
             // The 100 extra coins stay far below the cap of 20000, and no event accounts for
             // them.
             r.banks.Set("after", JsonObject{{"Coin", 5100}, {"Diamond", 50}});
         }},
        {"power-ups do not follow", [](SoundRound& r) { r.fields.Set("prevent", true); }},
        {"never reached GameOver", [](SoundRound& r) { r.Remove("state"); }},
    };
    for (const Case& each : cases) {
        // A new round for each case, so that changes do not add up.
        SoundRound round;
        each.breakIt(round);
        const std::string faults = FaultText(TraceChecker::Check(round.Line()));
        // One change can break several rules, so the text is searched for among the faults instead
        // of compared with them.
        EXPECT_NE(faults.find(each.fault), std::string::npos) << "expected \"" << each.fault << "\", found:\n"
                                                              << faults;
    }
}

TEST(TraceCheckerTest, ABadClaimWithThePreventPowerUpIsAbsorbedAndTheCardPlaysAgain) {
    SoundRound round;
    round.fields.Set("prevent", true);
    // The power-up is spent, so its entry is gone while HitNumber stays; setting the flag without
    // this change is itself a fault in the cases above.
    round.powers.Set("after", JsonObject{{"HitNumber", 1}});
    // A wrong press after the second daub: its effect, then the prevent effect, then the card in play again
    // before the third call's tap.
    round.Add(12.0, "claim", {{"card", 0}, {"lines", JsonArray()}, {"result", "wrong"}});
    round.Add(12.0, "card", {{"card", 0}, {"state", "BingoError"}});
    round.Add(12.0, "effect", {{"card", 0}, {"kind", "error"}});
    round.Add(15.21875, "effect", {{"card", 0}, {"kind", "prevent"}});
    // The third tap comes at 17.34375 and needs the card back in Operation by then.
    round.Add(16.125, "card", {{"card", 0}, {"state", "Operation"}});
    EXPECT_EQ(FaultText(TraceChecker::Check(round.Line())), "");

    // The event name is tested first because events such as calls carry no "kind", and Find would
    // give nothing to dereference.
    round.events.erase(std::ranges::find_if(round.events, [](const JsonObject& e) {
        return *e.Find("e") == JsonValue("effect") && *e.Find("kind") == JsonValue("prevent");
    }));
    EXPECT_NE(FaultText(TraceChecker::Check(round.Line())).find("did not absorb"), std::string::npos);
}

TEST(TraceCheckerTest, ALineThatIsNoRoundIsOneFault) {
    EXPECT_EQ(TraceChecker::Check("not json").size(), 1u);
    // The sound round has format 2; another format gives one fault, not a further one for each
    // field that is absent.
    EXPECT_EQ(TraceChecker::Check(R"({"format":1})").size(), 1u);
}

} // namespace
} // namespace bingo::tools::test
