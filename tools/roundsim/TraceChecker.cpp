/*
 * Checks the trace of a round by playing its events back and comparing them with the rules the
 * round should have followed. ReadHeader loads the settings, the plan and the cards; Replay then
 * sends each event to a handler that updates the replayed state and reports what does not fit.
 * Causes such as claims are queued until their effects arrive, and what is still queued is judged
 * after the last event by CheckEnd. CheckTally comes last and compares the totals built up on the
 * way with the recorded tally, bank and power-up counts. A fault does not stop the replay, so one
 * round can yield several.
 */
#include "tools/roundsim/TraceChecker.h"

#include "round/BingoCardLayout.h"
#include "round/BingoShape.h"
#include "toolkit/base/JsonValue.h"
#include "tools/roundsim/TraceJson.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace bingo::tools {
namespace {

// The round's timings, in seconds.
constexpr double kRightEffectSeconds = 2.3;
// Also the wait before a prevent effect: a bad-claim effect at 50.0 has its prevent effect due at
// 53.2.
constexpr double kErrorEffectSeconds = 3.2;
// Added to the start of the prevent effect, this gives the time the card is due back in Operation:
// 53.2 leads to 54.1.
constexpr double kPreventEffectSeconds = 0.9;
// With a last call at 100.0 and an interval of 3, GameOver is due at 110.0.
constexpr double kCallsEndAfterInterval = 7.0; // after the last call's interval
constexpr double kServerEndSeconds = 3.0;      // after message 29
constexpr double kGameOverSequenceDelay = 0.1; // from GameOver to the game-over sequence
constexpr double kSummaryAfterGameOver = 3.1;  // the sequence's wait, with no task tip
constexpr double kRecapSeconds = 5.0;          // a shown recap adds its wait
constexpr double kStartSeconds = 4.3;          // Init to Playing: waits, free items, countdown
constexpr double kHalfWayStartSeconds = 1.3;   // the same without the countdown
constexpr double kMapSeconds = 1.0;            // a free Map adds its wait
// Column-major, five cells to a column: 12 is column 2, row 2.
constexpr int kCentreCell = 12;
constexpr int kCoinToolBank = 100;
constexpr int kDiamondToolBank = 2;

// The values of a daub event's "kind" field; OnDaub reports any other value.
constexpr int kTapKind = 0;
constexpr int kAutoKind = 1;
constexpr int kToolKind = 2;
constexpr int kFreeKind = 3;

// One card as the events leave it.
struct CardReplay {
    // Indexed by cell in column-major order; OnSlot replaces the numbers when the columns shift.
    std::array<int, kCardCellCount> numbers{};
    std::set<int> daubed;
    std::string state = "StartInit";
    bool centreDaubed = false;
    bool autoSelected = false;
};

// Replays the events of one round, collecting faults.
class RoundReplay {
public:
    explicit RoundReplay(const JsonObject& round) : round_(round) {}

    // Runs once per object, since the counters, queues and faults are not reset. The header comes
    // first because the handlers need the plan, the cards and the slack.
    std::vector<std::string> Run() {
        ReadHeader();
        const auto* events =
            Field(round_, "events") != nullptr ? Field(round_, "events")->If<JsonArray>() : nullptr;
        // Without events there is nothing to replay, so the end and tally checks are skipped too.
        if (events == nullptr) {
            Fault(0, "the round has no event list");
            return faults_;
        }
        double last = 0.0;
        for (const JsonValue& value : *events) {
            const JsonObject* event = ObjectOf(&value);
            if (event == nullptr) {
                Fault(last, "an event that is not an object");
                continue;
            }
            const double t = NumberOf(Field(*event, "t"));
            // Written as a negation so that a NaN time, for which each comparison is false, is
            // reported as well.
            if (!(t >= last)) {
                Fault(t, "an event out of time order");
            }
            // The reference follows the event even when it steps back, so times 5, 3, 4 give one
            // fault, at 3. A NaN leaves it unchanged.
            last = std::isnan(t) ? last : t;
            Replay(t, *event);
        }
        CheckEnd();
        CheckTally();
        return faults_;
    }

private:
    void Fault(double t, const std::string& text) { faults_.push_back(FaultAt(round_, t, text)); }

    // The slack is a number of frames in seconds, and the small constant absorbs floating-point
    // rounding. A NaN on either side makes this false, so an unusable time counts as a mismatch.
    [[nodiscard]] bool Near(double a, double b) const { return std::abs(a - b) <= slack_ + 1e-9; }

    void ReadHeader() {
        online_ = TextOf(Field(round_, "mode")) == "online";
        interval_ = NumberOf(Field(round_, "interval"));
        slack_ = TraceChecker::kSlackFrames * NumberOf(Field(round_, "dt"));
        halfWay_ = BoolOf(Field(round_, "halfWay"));
        prevent_ = BoolOf(Field(round_, "prevent"));
        plan_ = IntsOf(Field(round_, "plan"));
        const std::vector<int> called = IntsOf(Field(round_, "called"));
        called_.insert(called.begin(), called.end());
        // Numbers called before the player joined count as the start of the plan: with 4 of them,
        // the first call event must match plan_[4].
        nextPlanned_ = called.size();
        const auto* cards =
            Field(round_, "cards") != nullptr ? Field(round_, "cards")->If<JsonArray>() : nullptr;
        if (cards == nullptr) {
            Fault(0, "the round has no card list");
            return;
        }
        for (const JsonValue& value : *cards) {
            CardReplay card;
            const std::vector<int> numbers = ObjectOf(&value) != nullptr
                                                 ? IntsOf(Field(*ObjectOf(&value), "numbers"))
                                                 : std::vector<int>();
            if (numbers.size() != card.numbers.size()) {
                Fault(0, "a card without 25 numbers");
            }
            // A short list leaves the remaining numbers at 0 and a long one is cut. The card is
            // added in either case, so the card indexes in the events keep pointing at the right
            // entry.
            std::copy_n(numbers.begin(), std::min(numbers.size(), card.numbers.size()), card.numbers.begin());
            cards_.push_back(card);
        }
    }

    CardReplay* CardAt(double t, const JsonObject& event) {
        const int index = IntOf(Field(event, "card"));
        // A bad index is reported here and answered with null, so the callers only have to return.
        if (index < 0 || index >= static_cast<int>(cards_.size())) {
            Fault(t, "an event of no card: " + std::to_string(index));
            return nullptr;
        }
        return &cards_[static_cast<std::size_t>(index)];
    }

    // The catalogue lines complete by the card's daubs.
    static std::vector<int> DaubedLines(const CardReplay& card) {
        // The lines come out in ascending catalogue order, the order in which OnClaim expects a
        // claim to list them.
        std::vector<int> lines;
        for (std::size_t line = 0; line < BingoShape::kLineCatalogue.size(); ++line) {
            if (std::ranges::all_of(BingoShape::kLineCatalogue[line],
                                    [&](int cell) { return card.daubed.contains(cell); })) {
                lines.push_back(static_cast<int>(line));
            }
        }
        return lines;
    }

    [[nodiscard]] bool SequenceStarted(double t) const {
        // Past the slack, not just past the delay: with GameOver at 110.0, events up to 110.1 plus
        // the slack are still accepted.
        return gameOverAt_ && t > *gameOverAt_ + kGameOverSequenceDelay + slack_;
    }

    void Replay(double t, const JsonObject& event) {
        const std::string kind = TextOf(Field(event, "e"));
        if (kind == "state") {
            OnState(t, TextOf(Field(event, "state")));
        } else if (kind == "end") {
            endReason_ = TextOf(Field(event, "reason"));
            if (!gameOverAt_) {
                Fault(t, "an end before GameOver");
            }
        } else if (kind == "card") {
            if (CardReplay* card = CardAt(t, event)) {
                card->state = TextOf(Field(event, "state"));
                // Being back in Operation settles the wait that a prevent effect opened; what
                // remains in awaitingReturn_ is judged by CheckPrevents.
                if (card->state == "Operation") {
                    awaitingReturn_.erase(IntOf(Field(event, "card")));
                }
            }
        } else if (kind == "call") {
            OnCall(t, IntOf(Field(event, "n")));
        } else if (kind == "item") {
            // Only a free Map lengthens the start, and CheckStart reads this flag when Playing
            // begins, so the item has to come before that event.
            if (TextOf(Field(event, "item")) == "Map" && TextOf(Field(event, "by")) == "free") {
                freeMap_ = true;
            }
        } else if (kind == "daub") {
            OnDaub(t, event);
        } else if (kind == "claim") {
            OnClaim(t, event);
        } else if (kind == "effect") {
            OnEffect(t, event);
        } else if (kind == "tool") {
            // Any tool whose name starts with AutoSelect unlocks power-up daubs on all cards for
            // the rest of the round.
            if (TextOf(Field(event, "tool")).starts_with("AutoSelect")) {
                for (CardReplay& card : cards_) {
                    card.autoSelected = true;
                }
            }
        } else if (kind == "slot") {
            OnSlot(t, event);
        } else if (kind == "rank") {
            ++ranks_;
            // The right-claim effect is queued from the rank event; OnClaim queues it only
            // offline, so online it is awaited once.
            pendingRightEffects_.push_back({t, IntOf(Field(event, "card"))});
        } else if (kind == "net") {
            const int id = IntOf(Field(event, "id"));
            // Only the first message 29 counts, as the end is timed from it.
            if (id == 29 && !lastServerEnd_) {
                lastServerEnd_ = t;
            } else if (id == 26 && Field(event, "called") != nullptr) {
                lastResync_ = t; // a received resync; the client's own asks carry no numbers
            }
        } else if (kind == "recap") {
            recapText_ = TextOf(Field(event, "text"));
        } else if (kind == "summary") {
            summaryAt_ = t;
        }
    }

    void OnState(double t, const std::string& state) {
        if (state == "Init") {
            // The start is timed from the latest Init.
            initAt_ = t;
        } else if (state == "Playing" && !playingAt_) {
            // Only the first Playing is timed; later ones just change the state.
            playingAt_ = t;
            CheckStart(t);
        } else if (state == "GameOver") {
            if (gameOverAt_) {
                Fault(t, "a second GameOver");
            }
            gameOverAt_ = t;
            // Taken at this moment because later card events may change the states before CheckEnd
            // asks whether cards were still in play.
            inPlayAtGameOver_ = std::ranges::any_of(cards_, [](const CardReplay& card) {
                return card.state == "Operation" || card.state == "CantOpration";
            });
        }
        gameState_ = state;
    }

    void CheckStart(double t) {
        if (!initAt_) {
            Fault(t, "Playing without Init");
            return;
        }
        // A normal start with a free Map is due 4.3 + 1.0 = 5.3 s after Init, a half-way one 1.3 +
        // 1.0 = 2.3 s.
        const double expected =
            (halfWay_ ? kHalfWayStartSeconds : kStartSeconds) + (freeMap_ ? kMapSeconds : 0.0);
        if (!Near(t - *initAt_, expected)) {
            Fault(t, "Playing " + std::to_string(t - *initAt_) + " s after Init, not " +
                         std::to_string(expected));
        }
    }

    void OnCall(double t, int number) {
        if (nextPlanned_ >= plan_.size() || plan_[nextPlanned_] != number) {
            Fault(t, "the call " + std::to_string(number) + " is not the next planned number");
        }
        // Moves on after a mismatch too, so a single wrong number does not make the correct ones
        // after it fail.
        ++nextPlanned_;
        called_.insert(number);
        // Online the server calls on after the round's end; offline the sequence stops the caller.
        if (!online_ && SequenceStarted(t)) {
            Fault(t, "a call after the game-over sequence started");
        }
        if (!online_) {
            // Offline the first call is due as Playing begins and each later one an interval after
            // the call before it. Measuring from the actual last call keeps small delays from
            // adding up. Before any Playing the call is compared with itself and passes.
            const double expected = lastCallAt_ ? *lastCallAt_ + interval_ : playingAt_.value_or(t);
            if (!Near(t, expected)) {
                Fault(t, "the call " + std::to_string(number) + " is not one interval after the last");
            }
        }
        lastCallAt_ = t;
    }

    void OnDaub(double t, const JsonObject& event) {
        CardReplay* card = CardAt(t, event);
        if (card == nullptr) {
            return;
        }
        const int cell = IntOf(Field(event, "cell"));
        const int number = IntOf(Field(event, "n"));
        const int daubKind = IntOf(Field(event, "kind"));
        const bool anyOne = TextOf(Field(event, "via")) == "DaudAnyOne";
        if (cell < 0 || cell >= kCardCellCount) {
            Fault(t, "a daub of no cell");
            return;
        }
        if (card->numbers[static_cast<std::size_t>(cell)] != number) {
            Fault(t, "a daub of " + std::to_string(number) + " on the cell of another number");
        }
        // The insert fails when the cell is already in the set, which is how a second daub shows.
        if (!card->daubed.insert(cell).second) {
            Fault(t, "a cell daubed twice");
        }
        // Counted before the kinds are told apart, so the free centre daub earns experience in
        // CheckTally like the others.
        ++daubs_;
        if (const std::string item = TextOf(Field(event, "item")); !item.empty() && item != "None") {
            ++items_[item];
        }
        if (SequenceStarted(t)) {
            Fault(t, "a daub after the game-over sequence started");
        }
        const bool beforePlaying = !playingAt_;
        if (daubKind == kFreeKind) {
            if (cell != kCentreCell || card->centreDaubed || !beforePlaying || card->state != "StartInit") {
                Fault(t, "a free daub that is not the centre, once, before Playing");
            }
            card->centreDaubed = true;
            // A free daub skips the checks below, as its number need not have been called and its
            // card is not in Operation yet.
            return;
        }
        // Automatic daubs made before Playing, such as those of numbers already called, find the
        // card in StartInit; all others need Operation.
        const std::string allowedState = daubKind == kAutoKind && beforePlaying ? "StartInit" : "Operation";
        if (card->state != allowedState) {
            Fault(t, "a daub of kind " + std::to_string(daubKind) + " on a card in " + card->state);
        }
        if (daubKind == kTapKind || daubKind == kAutoKind) {
            // A daub made via DaudAnyOne may hit a number that was not called.
            if (!anyOne && !called_.contains(number)) {
                Fault(t, "a daub of the uncalled number " + std::to_string(number));
            }
        } else if (daubKind == kToolKind) {
            if (!card->autoSelected) {
                Fault(t, "a power-up daub without an AutoSelect");
            }
        } else {
            Fault(t, "a daub of unknown kind " + std::to_string(daubKind));
        }
    }

    void OnClaim(double t, const JsonObject& event) {
        CardReplay* card = CardAt(t, event);
        if (card == nullptr) {
            return;
        }
        const int index = IntOf(Field(event, "card"));
        const std::vector<int> lines = IntsOf(Field(event, "lines"));
        const std::string result = TextOf(Field(event, "result"));
        // Compared for ignored claims too, before the result is looked at, and the order of the
        // lines counts.
        if (lines != DaubedLines(*card)) {
            Fault(t, "a claim whose lines are not those its daubs complete");
        }
        // A claim should be judged exactly when the round is Playing and its card is in Operation,
        // so both a judged claim outside that and an ignored one inside it are faults.
        const bool judged = gameState_ == "Playing" && card->state == "Operation";
        if (result == "ignored") {
            if (judged) {
                Fault(t, "a claim ignored while Playing on a card in Operation");
            }
            return;
        }
        if (!judged) {
            Fault(t, "a claim judged outside Playing or Operation");
        }
        if (result == "right") {
            if (lines.empty()) {
                Fault(t, "a right claim without a complete line");
            }
            // Online the effect waits for the rank event, so here it is queued only for offline
            // rounds.
            if (!online_) {
                pendingRightEffects_.push_back({t, index});
            }
        } else if (result == "wrong") {
            if (!lines.empty()) {
                Fault(t, "a wrong claim with a complete line");
            }
            pendingErrorEffects_.push_back({t, index});
        } else {
            Fault(t, "a claim with the result \"" + result + "\"");
        }
    }

    // Takes the effect awaited on the card, started within the slack of its cause.
    bool TakePending(std::vector<std::pair<double, int>>& pending, double t, int card) {
        // The effect may start with its cause or up to the slack later, never earlier beyond
        // rounding. The entry is removed, so one claim cannot account for two effects.
        const auto found = std::ranges::find_if(pending, [&](const auto& entry) {
            return entry.second == card && t + 1e-9 >= entry.first && t <= entry.first + slack_ + 1e-9;
        });
        if (found == pending.end()) {
            return false;
        }
        pending.erase(found);
        return true;
    }

    void OnEffect(double t, const JsonObject& event) {
        const int card = IntOf(Field(event, "card"));
        const std::string effect = TextOf(Field(event, "kind"));
        if (effect == "right") {
            if (!TakePending(pendingRightEffects_, t, card)) {
                Fault(t, "a right-claim effect without its claim");
            }
            ++rightEffects_;
            // Kept for CheckEnd, where an end by cards must fall on the end of one of these
            // effects.
            claimEffectEnds_.push_back(t + kRightEffectSeconds);
        } else if (effect == "error") {
            if (!TakePending(pendingErrorEffects_, t, card)) {
                Fault(t, "a bad-claim effect without its claim");
            }
            claimEffectEnds_.push_back(t + kErrorEffectSeconds);
            // Queued whether or not the power-up is in use; without it CheckPrevents ignores the
            // entry.
            pendingPrevents_.push_back({t + kErrorEffectSeconds, card});
        } else if (effect == "prevent") {
            if (!prevent_) {
                Fault(t, "a prevent effect without the prevent power-up");
            }
            if (!TakePending(pendingPrevents_, t, card)) {
                Fault(t, "a prevent effect that does not follow a bad-claim effect");
            }
            awaitingReturn_[card] = t + kPreventEffectSeconds;
        } else {
            Fault(t, "an effect of kind \"" + effect + "\"");
        }
    }

    void OnSlot(double t, const JsonObject& event) {
        CardReplay* card = CardAt(t, event);
        if (card == nullptr) {
            return;
        }
        const std::vector<int> rows = IntsOf(Field(event, "rows"));
        const std::vector<int> numbers = IntsOf(Field(event, "numbers"));
        // Checked before anything is changed, since the loop below indexes rows by column; a
        // malformed spin leaves the card as it was.
        if (rows.size() != kCardSide || numbers.size() != card->numbers.size()) {
            Fault(t, "a slot spin without 5 shifts and 25 numbers");
            return;
        }
        std::set<int> moved;
        for (const int cell : card->daubed) {
            const int column = cell / kCardSide;
            // The daubs wrap round within their column: cell 7 is column 1, row 2, and a shift of
            // 4 gives row (2 + 4) % 5 = 1, which is cell 6.
            const int row = (cell % kCardSide + rows[static_cast<std::size_t>(column)]) % kCardSide;
            moved.insert(column * kCardSide + row);
        }
        card->daubed = std::move(moved);
        std::ranges::copy(numbers, card->numbers.begin());
    }

    void CheckEnd() {
        // The checks below all measure from GameOver, so without it one fault stands for them.
        if (!gameOverAt_) {
            Fault(0, "the round never reached GameOver");
            return;
        }
        const double over = *gameOverAt_;
        // Each reason has its own condition: "calls" and "cards" belong to offline rounds,
        // "server" and "resync" to online ones.
        if (endReason_ == "calls") {
            if (online_ || nextPlanned_ != plan_.size() || !lastCallAt_ ||
                !Near(over, *lastCallAt_ + interval_ + kCallsEndAfterInterval)) {
                Fault(over, "an end by calls not one interval and 7 s after the last planned call");
            }
        } else if (endReason_ == "cards") {
            if (online_ ||
                std::ranges::none_of(claimEffectEnds_, [&](double end) { return Near(over, end); })) {
                Fault(over, "an end by cards not at the end of a claim effect");
            }
            if (inPlayAtGameOver_) {
                Fault(over, "an end by cards with a card still in play");
            }
        } else if (endReason_ == "server") {
            if (!online_ || !lastServerEnd_ || !Near(over, *lastServerEnd_ + kServerEndSeconds)) {
                Fault(over, "an end by the server not 3 s after message 29");
            }
        } else if (endReason_ == "resync") {
            if (!online_ || !lastResync_ || !Near(over, *lastResync_)) {
                Fault(over, "an end by resync not at a reply 26");
            }
        } else {
            Fault(over, "the end reason \"" + endReason_ + "\"");
        }
        // An offline round that ends early must do so before the next call is overdue. With a last
        // call at 40.0 and an interval of 3, a GameOver after 43.1 plus the slack means that a
        // call is absent.
        if (!online_ && nextPlanned_ < plan_.size() && lastCallAt_ &&
            over > *lastCallAt_ + interval_ + kGameOverSequenceDelay + slack_ + 1e-9) {
            Fault(over, "calling stopped before the plan was used up and the round ended");
        }
        if (!summaryAt_) {
            Fault(over, "no summary");
        } else {
            // With GameOver at 110.0 the summary is due at 113.1, or at 118.1 after a recap with
            // text.
            const double expected = over + kSummaryAfterGameOver + (recapText_.empty() ? 0.0 : kRecapSeconds);
            if (!Near(*summaryAt_, expected)) {
                Fault(*summaryAt_,
                      "the summary is not " + std::to_string(expected - over) + " s after GameOver");
            }
        }
        // Every event has been replayed by now, so a cause still queued never got its effect.
        if (!pendingRightEffects_.empty() || !pendingErrorEffects_.empty()) {
            Fault(over, "a claim without its effect");
        }
        CheckPrevents(over);
    }

    // With the prevent power-up, every bad claim whose effect ended before GameOver is prevented, and its
    // card plays again when the prevent effect ends.
    void CheckPrevents(double over) {
        // Something due only shortly before GameOver is let off, as the round may have ended
        // first.
        const auto overdue = [&](double due) { return due + slack_ < over; };
        if (prevent_ &&
            std::ranges::any_of(pendingPrevents_, [&](const auto& entry) { return overdue(entry.first); })) {
            Fault(over, "a bad claim that the prevent power-up did not absorb");
        }
        if (std::ranges::any_of(awaitingReturn_, [&](const auto& entry) { return overdue(entry.second); })) {
            Fault(over, "a card not back in Operation after its prevent effect");
        }
    }

    void CheckTally() {
        const JsonObject* tally = ObjectOf(Field(round_, "tally"));
        if (tally == nullptr) {
            Fault(0, "no tally");
            return;
        }
        // Starts from the items the daubs collected; experience and bingos are added below.
        std::map<std::string, int> expected = items_;
        const int xp = daubs_ * IntOf(Field(round_, "clickNumberExp"), 0) * IntOf(Field(round_, "bet"), 0);
        // Zero amounts are left out because the maps are compared whole, and an entry of 0 would
        // differ from an absent one. Ten daubs with a clickNumberExp of 2 and a bet of 4 give an
        // Xp of 80.
        if (xp != 0) {
            expected["Xp"] += xp;
        }
        // Online a bingo counts by its rank event, offline by its right-claim effect.
        if (const int bingos = online_ ? ranks_ : rightEffects_; bingos != 0) {
            expected["Bingo"] += bingos;
        }
        if (CountsOf(Field(round_, "tally")) != expected) {
            Fault(0, "the tally does not follow the daubs and claims");
        }
        CheckBank(expected);
        CheckTools();
    }

    void CheckBank(const std::map<std::string, int>& tally) {
        const JsonObject* bank = ObjectOf(Field(round_, "bank"));
        if (bank == nullptr) {
            Fault(0, "no bank");
            return;
        }
        const auto before = CountsOf(Field(*bank, "before"));
        const auto after = CountsOf(Field(*bank, "after"));
        const auto cap = CountsOf(Field(*bank, "cap"));
        const auto grown = [&](const std::string& currency, const std::string& item, int each) {
            const auto count = [](const std::map<std::string, int>& counts, const std::string& key) {
                const auto found = counts.find(key);
                return found != counts.end() ? found->second : 0;
            };
            // The bank stops at its cap: 950 before, one CoinTool and a cap of 1000 must leave
            // 1000, not 1050. A count that is absent is read as 0.
            return std::min(count(cap, currency), count(before, currency) + each * count(tally, item)) ==
                   count(after, currency);
        };
        if (!grown("Coin", "CoinTool", kCoinToolBank) || !grown("Diamond", "DiamondTool", kDiamondToolBank)) {
            Fault(0, "the break-egg bank does not follow the collected CoinTool and DiamondTool");
        }
    }

    void CheckTools() {
        const JsonObject* tools = ObjectOf(Field(round_, "tools"));
        if (tools == nullptr) {
            Fault(0, "no power-up counts");
            return;
        }
        auto expected = CountsOf(Field(*tools, "before"));
        // A round with the power-up uses up exactly one, whether or not a bad claim was made. A
        // count of 3 must become 2, and a count of 1 must vanish from the map, as the maps are
        // compared whole.
        if (prevent_ && --expected["PreventBadBingo"] == 0) {
            expected.erase("PreventBadBingo");
        }
        if (CountsOf(Field(*tools, "after")) != expected) {
            Fault(0, "the power-ups do not follow the round's use of them");
        }
    }

    // Held by reference, so the round object must outlive the replay.
    const JsonObject& round_;
    std::vector<std::string> faults_;
    bool online_ = false;
    double interval_ = 0.0;
    double slack_ = 0.0;
    bool halfWay_ = false;
    bool prevent_ = false;
    std::vector<int> plan_;
    std::set<int> called_;
    // Place in plan_ of the number expected next; equal to the plan's size once all numbers are
    // called.
    std::size_t nextPlanned_ = 0;
    std::vector<CardReplay> cards_;

    std::string gameState_ = "None";
    std::optional<double> initAt_;
    std::optional<double> playingAt_;
    std::optional<double> gameOverAt_;
    std::optional<double> lastCallAt_;
    // When each right-claim and bad-claim effect ends.
    std::vector<double> claimEffectEnds_;
    std::optional<double> lastServerEnd_;
    std::optional<double> lastResync_;
    std::optional<double> summaryAt_;
    std::string endReason_;
    std::string recapText_;
    bool freeMap_ = false;
    bool inPlayAtGameOver_ = false;
    int daubs_ = 0;
    int rightEffects_ = 0;
    int ranks_ = 0;
    std::map<std::string, int> items_;
    // Effects awaited: (time of the cause, card).
    std::vector<std::pair<double, int>> pendingRightEffects_;
    std::vector<std::pair<double, int>> pendingErrorEffects_;
    std::vector<std::pair<double, int>> pendingPrevents_;
    // By card, the time at which it is due back in Operation after a prevent effect.
    std::map<int, double> awaitingReturn_;
};

} // namespace

std::vector<std::string> TraceChecker::Check(std::string_view line) {
    return ReplayTraceLine<RoundReplay>(line);
}

} // namespace bingo::tools
