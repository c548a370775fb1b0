/*
 * Replays what follows a round in a recorded trace line and lists the differences it finds as
 * texts. It starts from the player's record before the chain, applies what the tally, the config
 * tables and the recorded random draws call for, and finally compares the result with the record
 * after. Steps claim the recorded events one by one, so an event left unclaimed is a fault as
 * well. The pay-out, the box and the later screens must be replayed in that order, because due
 * times build on the recorded times of earlier steps.
 */
#include "tools/roundsim/ChainChecker.h"

#include "data/common/ItemType.h"
#include "data/config/GameLevelConfig.h"
#include "data/config/KXConfig.h"
#include "data/config/KXConst.h"
#include "data/config/PlayerLevelUpData.h"
#include "data/net/NetMessage.h"
#include "data/player/KXDataManager.h"
#include "data/player/SyncCode.h"
#include "toolkit/base/EnumNames.h"
#include "toolkit/base/JsonValue.h"
#include "tools/roundsim/TraceChecker.h"
#include "tools/roundsim/TraceJson.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bingo::tools {
namespace {

// The summary's sequence, from its open, in seconds.
constexpr double kSummaryPauses = 2.5; // the opening pause and the pause before the pay-out
constexpr double kItemSeconds = 0.5;   // per shown reward item
constexpr double kItemsRestSeconds = 0.1;
constexpr double kDoublingSeconds = 1.0;
constexpr double kBarMoveSeconds = 1.0;
constexpr double kLevelUpBarSeconds = 2.5; // the bar's move, the pause and the bar's reset
// The reward box, from the tap.
constexpr double kBoxRewardSeconds = 0.8; // the clip's delay and the reward's
// From one box reward to the next takes the pause plus kBoxRewardSeconds: 1.8 s normally, 4.3 s
// after a Card.
constexpr double kBoxPauseSeconds = 1.0;
constexpr double kBoxPauseAfterCardSeconds = 3.5;
constexpr double kBoxApplySeconds = 1.0;   // the end of the rise
constexpr double kBoxXpApplySeconds = 2.0; // the XP step, 1 s after the XP icon's flight starts
// The overlay's card pop-up of a Card reward (box or board).
constexpr double kCardPopupSeconds = 3.0;
// Summary, level-up screen and puzzle map run the next step this long after Continue.
constexpr double kCloseSeconds = 0.5;
// The level-up screen: the pay-out after its slots.
constexpr double kLevelUpPaySeconds = 3.6;
constexpr double kLevelUpSlotSeconds = 0.5;
// The puzzle map.
constexpr double kMapFirstStepSeconds = 0.6;
// This time counts per piece that has a tile to fly to, not per piece won.
constexpr double kMapPieceSeconds = 1.5;
constexpr double kMapRewardRestSeconds = 1.0;
constexpr double kMapPaySeconds = 1.5;
constexpr double kMapWidth = 600.0;
constexpr double kMapHeight = 400.0;
constexpr int kColumnTries = 20;
// The step board.
constexpr double kBoardLandingSeconds = 1.4;  // the step's delay and the jump
constexpr double kBoardPageTurnSeconds = 3.7; // the step's delay, the door and the fades
// A step started at the end of another (the board's jump after its delay) may end this much later than
// their sum: it starts a frame late and its end rounds up to a frame.
constexpr int kStageFrames = 2;
// Fifteen steps with a reward on every third give the five rewards of a page. The three constants
// must change together, since BoardScreen uses the first two to index a list whose size is checked
// against the third.
constexpr int kPageSteps = 15;
constexpr int kRewardEvery = 3;
constexpr std::size_t kPageRewards = 5;
constexpr std::array<std::string_view, 4> kBoardKinds{"Coin", "Diamond", "Power", "Card"};
constexpr int kBoardCoinMin = 100;
constexpr int kBoardCoinEnd = 500; // never paid
constexpr int kBoardCountMin = 1;
constexpr int kBoardCountMax = 2;

// The events of the chain; the others, such as the online server's calls after the round, are the round's.
constexpr std::array<std::string_view, 9> kChainEvents{"screen",  "press", "pay",       "box",  "applied",
                                                       "levelup", "map",   "mapReward", "board"};

constexpr std::string_view kSummaryScreen = "SummaryUI";
constexpr std::string_view kLevelUpScreen = "PlayerLevelUpUI";
constexpr std::string_view kMapScreen = "MapRewardUI";
constexpr std::string_view kBoardScreen = "SmallLevelUI";
constexpr std::string_view kWaitingRoomScreen = "GameReadingUI";
constexpr std::string_view kShopScreen = "ChargeUI";

// A value that is no array gives nullopt, while an empty array gives an empty list. BoardScreen
// relies on the optional to tell a player without a page.
std::optional<std::vector<std::string>> TextsOf(const JsonValue* value) {
    const JsonArray* array = ArrayOf(value);
    if (array == nullptr) {
        return std::nullopt;
    }
    std::vector<std::string> texts;
    for (const JsonValue& element : *array) {
        texts.push_back(TextOf(&element));
    }
    return texts;
}

// The whole text as a decimal integer.
std::optional<int> LevelOf(const std::string& text) {
    int level = 0;
    // from_chars may stop early, so "12a" would read as 12 without the check of the end. An empty
    // text fails through the error code. RunChain drops such an entry without expecting a screen
    // for it.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return level;
}

// The puzzle map's tile count for n pieces in its container: the column search of its grid layout.
int TileCount(int pieces) {
    if (pieces <= 0) {
        return 0;
    }
    // The width divided by the side of a square tile gives the first column count to try. For 12
    // pieces the side is about 141.4, so 4 columns are tried and divide 12 at once.
    const double side = std::sqrt(kMapWidth * kMapHeight / pieces);
    const int nearest = static_cast<int>(std::nearbyint(kMapWidth / side));
    int candidate = nearest;
    for (int tried = 0; tried < kColumnTries; ++tried) {
        if (tried > 0) {
            // The tries alternate below and above the nearest count. For 7 pieces they run 3, 2,
            // 5, 1, and 1 divides. For 89 they start at 12, and none of the twenty counts divides
            // it, so the result is 0 and none of the pieces adds flight time.
            const int offset = (tried + 1) / 2;
            candidate = tried % 2 == 1 ? nearest - offset : nearest + offset + 1;
        }
        // Every count divides by -1, so a search reaching 0 or less finds no grid.
        if (candidate <= 0) {
            return 0;
        }
        if (pieces % candidate == 0) {
            return pieces;
        }
    }
    return 0;
}

// Five kinds of the step board's four.
bool IsBoardPage(const std::vector<std::string>& kinds) {
    // The size is tested first, which lets callers index all five entries afterwards.
    return kinds.size() == kPageRewards && std::ranges::all_of(kinds, [](const std::string& kind) {
               return std::ranges::find(kBoardKinds, kind) != kBoardKinds.end();
           });
}

// A page as a roll makes it: the four kinds shuffled, the fifth repeating the first.
bool IsRolledBoardPage(const std::vector<std::string>& kinds) {
    return IsBoardPage(kinds) && kinds[4] == kinds[0] &&
           std::set<std::string>(kinds.begin(), kinds.begin() + 4).size() == kBoardKinds.size();
}

struct Puzzle {
    int level = 0;
    bool isReward = false;
    int plazzCount = 0;
    // As a set, the pieces compare equal whatever order the trace lists them in, and inserting one
    // twice is noticed in MapScreen.
    std::set<int> pieces;

    bool operator==(const Puzzle&) const = default;
};

// The record "player" keeps of the player's data.
struct PlayerState {
    int coins = 0;
    int gems = 0;
    int keys = 0;
    // Counts of power-ups by name. They are not replayed in expected_, because how a spread falls
    // is random; CheckTools compares the records before and after instead.
    std::map<std::string, int> tools;
    int level = 0;
    int exper = 0;
    int nowLevelPlayTimes = 0;
    int allBingoCount = 0;
    int allRounderTimes = 0;
    int allPlayCardCount = 0;
    int smallLevelOpen = 0;
    // Empty when the record has no list of rewards, which makes BoardScreen expect a new page.
    std::optional<std::vector<std::string>> smallLevelRewards;
    // The levels still to be shown, as texts, oldest first.
    std::vector<std::string> levelUpEvents;
    std::optional<Puzzle> puzzle;
    int allFinishPlazzCount = 0;
    int albumCards = 0;

    static PlayerState Read(const JsonObject& player) {
        PlayerState state;
        state.coins = IntOf(Field(player, "coins"));
        state.gems = IntOf(Field(player, "gems"));
        state.keys = IntOf(Field(player, "keys"));
        if (const JsonObject* tools = ObjectOf(Field(player, "tools"))) {
            for (const auto& [kind, count] : *tools) {
                state.tools[kind] = IntOf(&count);
            }
        }
        state.level = IntOf(Field(player, "level"));
        state.exper = IntOf(Field(player, "exper"));
        state.nowLevelPlayTimes = IntOf(Field(player, "nowLevelPlayTimes"));
        state.allBingoCount = IntOf(Field(player, "allBingoCount"));
        state.allRounderTimes = IntOf(Field(player, "allRounderTimes"));
        state.allPlayCardCount = IntOf(Field(player, "allPlayCardCount"));
        state.smallLevelOpen = IntOf(Field(player, "smallLevelOpen"));
        state.smallLevelRewards = TextsOf(Field(player, "smallLevelRewards"));
        state.levelUpEvents = TextsOf(Field(player, "levelUpEvents")).value_or(std::vector<std::string>{});
        if (const JsonObject* puzzle = ObjectOf(Field(player, "puzzle"))) {
            // The pieces are read into a vector first, because the set is built from a pair of
            // iterators.
            const std::vector<int> pieces = IntsOf(Field(*puzzle, "pieces"));
            state.puzzle = Puzzle{IntOf(Field(*puzzle, "level")),
                                  BoolOf(Field(*puzzle, "isReward")),
                                  IntOf(Field(*puzzle, "plazzCount")),
                                  {pieces.begin(), pieces.end()}};
        }
        state.allFinishPlazzCount = IntOf(Field(player, "allFinishPlazzCount"));
        state.albumCards = IntOf(Field(player, "albumCards"));
        return state;
    }
};

// What the summary pays, from the tally: its reward computation.
struct Amounts {
    int coin = 0;
    int diamond = 0;
    int xp = 0;
    int power = 0;
    int box = 0;
    int bingo = 0;
    int map = 0;
    bool doubleXp = false;
    bool doubleAllWin = false;

    // DoubleAllWin doubles coins and gems only. XP has its own doubling, and power-ups are paid as
    // tallied.
    [[nodiscard]] int PaidCoin() const { return doubleAllWin ? 2 * coin : coin; }
    [[nodiscard]] int PaidDiamond() const { return doubleAllWin ? 2 * diamond : diamond; }
    [[nodiscard]] int RoundXp() const { return doubleXp ? 2 * xp : xp; }
    // The reward row's shown items: XP, coin, gem and power.
    [[nodiscard]] int ShownItems() const {
        // Boxes and map pieces have no item in the row, so they add nothing to the pay-out's
        // delay.
        return static_cast<int>(xp > 0) + static_cast<int>(coin > 0) + static_cast<int>(diamond > 0) +
               static_cast<int>(power > 0);
    }
};

struct Event {
    double t = 0.0;
    // Points into the parsed round, which must outlive the replay.
    const JsonObject* fields = nullptr;
    // Set once a step has claimed the event, so two steps cannot both be satisfied by one event.
    bool taken = false;

    [[nodiscard]] std::string Text(std::string_view key) const { return TextOf(Field(*fields, key)); }
    [[nodiscard]] int Int(std::string_view key) const { return IntOf(Field(*fields, key)); }
};

// A message the chain must send: id 10 with its sync type, or 26 (sync 0); at a time, or any time.
struct Message {
    int id = 0;
    int sync = 0;
    // Left empty for the album messages of Card rewards, whose moment is not checked.
    std::optional<double> at;
};

// Replays the post-round part of one line: from the summary's open to the waiting room.
class ChainReplay {
public:
    explicit ChainReplay(const JsonObject& round) : round_(round) {}

    std::vector<std::string> Run() {
        // ReadHeader comes first because the faults of the later readers need the frame and the
        // level row. Without both player records, the event list or a summary there is nothing to
        // replay, and Run stops with the faults so far.
        ReadHeader();
        if (!ReadPlayers() || !ReadEvents()) {
            return faults_;
        }
        // From here on expected_ is the player as the chain should leave them; before_ stays
        // unchanged, since several rules look at the state from before the chain.
        expected_ = before_;
        ComputeRewards();
        // The round's XP step must precede the box, whose own XP builds on the new level and
        // experience. It must also precede CheckPay, which uses its result for the length of the
        // bar's move.
        CountRound();
        CheckPay();
        CheckBox();
        // This waits for CheckBox, because a Card from the box can cover the Continue button and
        // delay its press.
        CheckSummaryContinueTime();
        RunChain();
        CheckLeftovers();
        CheckMessages();
        CheckAfter();
        return faults_;
    }

private:
    void Fault(double t, const std::string& text) { faults_.push_back(FaultAt(round_, t, text)); }
    void FieldFault(const std::string& field, const std::string& text) {
        faults_.push_back("round " + std::to_string(IntOf(Field(round_, "round"))) + ", player.after." +
                          field + ": " + text);
    }

    // The tiny extra term absorbs floating-point rounding, so a time exactly at the edge of the
    // slack still passes.
    [[nodiscard]] bool Near(double a, double b) const { return std::abs(a - b) <= slack_ + 1e-9; }

    // extraFrames: what chained steps add to the slack.
    void CheckTime(const Event& event, double expected, const std::string& what, int extraFrames = 0) {
        // The extra frames widen the slack for this check alone: at 0.02 s a frame, two of them
        // allow 0.04 s more.
        if (std::abs(event.t - expected) > slack_ + extraFrames * frame_ + 1e-9) {
            std::ostringstream text;
            text << what << " at " << event.t << ", not " << expected;
            Fault(event.t, text.str());
        }
    }

    void ReadHeader() {
        online_ = TextOf(Field(round_, "mode")) == "online";
        frame_ = NumberOf(Field(round_, "dt"));
        // The tolerance is counted in frames, so a trace recorded with longer frames is given more
        // time.
        slack_ = TraceChecker::kSlackFrames * frame_;
        reaction_ = NumberOf(Field(round_, "reaction"));
        level_ = IntOf(Field(round_, "level"));
        bet_ = IntOf(Field(round_, "bet"), 0);
        const JsonArray* cards = ArrayOf(Field(round_, "cards"));
        cardCount_ = cards != nullptr ? static_cast<int>(cards->size()) : 0;
        ranks_ = IntsOf(Field(round_, "ranks"));
        openBox_ = BoolOf(Field(round_, "openBox"));
        tally_ = CountsOf(Field(round_, "tally"));
        // The replay goes on without a row; coin cells, map pieces, map rewards and the board's
        // gems then count as zero.
        levelRow_ = KXDataManager::GetLevelConfig(level_);
        if (!levelRow_) {
            Fault(0, "the level " + std::to_string(level_) + " has no room row");
        }
    }

    bool ReadPlayers() {
        const JsonObject* player = ObjectOf(Field(round_, "player"));
        const JsonObject* before = player != nullptr ? ObjectOf(Field(*player, "before")) : nullptr;
        const JsonObject* after = player != nullptr ? ObjectOf(Field(*player, "after")) : nullptr;
        if (before == nullptr || after == nullptr) {
            Fault(0, "no player record before and after the chain");
            return false;
        }
        before_ = PlayerState::Read(*before);
        after_ = PlayerState::Read(*after);
        return true;
    }

    // The chain's events, from the summary's open on.
    bool ReadEvents() {
        const JsonArray* events = ArrayOf(Field(round_, "events"));
        if (events == nullptr) {
            Fault(0, "the round has no event list");
            return false;
        }
        for (const JsonValue& value : *events) {
            const JsonObject* fields = ObjectOf(&value);
            if (fields == nullptr) {
                continue;
            }
            const Event event{NumberOf(Field(*fields, "t")), fields};
            const std::string kind = TextOf(Field(*fields, "e"));
            // Only the first summary screen sets the start, and it is not stored, so the first
            // screen that TakeScreen finds is the one after it. Other kinds of event before that
            // moment belong to the round and are dropped.
            if (kind == "screen" && !summaryAt_) {
                if (event.Text("open") == kSummaryScreen) {
                    summaryAt_ = event.t;
                } else {
                    Fault(event.t, "the screen " + event.Text("open") + " opens before the summary");
                }
                continue;
            }
            if (!summaryAt_) {
                continue;
            }
            if (kind == "net") {
                // The messages sent; a 26 carrying called numbers is the server's resync reply.
                if (event.Int("id") == NetMessage::PlayerDataRealTimeSync ||
                    (event.Int("id") == NetMessage::GetRounderAllInfo &&
                     Field(*fields, "called") == nullptr)) {
                    // Both online and offline messages are kept, since CheckMessages reports those
                    // sent offline.
                    events_["net"].push_back(event);
                }
            } else if (kind == "screen" && event.Text("open") == kShopScreen) {
                // The shop opens beside the chain, so it gets its own list; among the screens
                // TakeScreen would take it for the next step.
                events_["shop"].push_back(event);
            } else if (std::ranges::find(kChainEvents, kind) != kChainEvents.end()) {
                events_[kind].push_back(event);
            }
        }
        if (!summaryAt_) {
            Fault(0, "the summary never opens");
            return false;
        }
        return true;
    }

    // The first event of the kind not yet taken that the filter accepts.
    Event* Take(const std::string& kind, const std::function<bool(const Event&)>& accept = {}) {
        // Events are taken in recorded order. The returned pointer stays valid because the lists
        // no longer grow after ReadEvents, and a kind with no events merely gets an empty list.
        for (Event& event : events_[kind]) {
            if (!event.taken && (!accept || accept(event))) {
                event.taken = true;
                return &event;
            }
        }
        return nullptr;
    }

    const Event* TakeContinuePress(std::string_view screen, double shownAt) {
        // Matching the screen as well as the button keeps a step from claiming the Continue of a
        // later screen.
        const Event* press = Take("press", [&](const Event& event) {
            return event.Text("button") == "Continue" && event.Text("screen") == screen;
        });
        // The missing press is dated to when its button showed, as there is no event to take a
        // time from.
        if (press == nullptr) {
            Fault(shownAt, "no Continue press on " + std::string(screen));
        }
        return press;
    }

    // Pressed `reaction` after it showed.
    void CheckContinueTime(const Event& press, std::string_view screen, double shownAt, int extraFrames = 0) {
        CheckTime(press, shownAt + reaction_, "Continue on " + std::string(screen), extraFrames);
    }

    std::optional<double> TakeContinue(std::string_view screen, double shownAt, int extraFrames = 0) {
        const Event* press = TakeContinuePress(screen, shownAt);
        if (press == nullptr) {
            return std::nullopt;
        }
        CheckContinueTime(*press, screen, shownAt, extraFrames);
        // The recorded time is returned, not the expected one, so one late press does not make the
        // steps after it look late too.
        return press->t;
    }

    // The next chain screen, due at the time.
    std::optional<double> TakeScreen(std::string_view screen, double due) {
        // The next screen is claimed even when it is the wrong one, so CheckLeftovers does not
        // report it a second time. The empty result then stops the chain.
        Event* next = Take("screen");
        if (next == nullptr || next->Text("open") != screen) {
            Fault(next != nullptr ? next->t : due,
                  "the chain opens " + (next != nullptr ? next->Text("open") : std::string("nothing")) +
                      ", not " + std::string(screen));
            return std::nullopt;
        }
        CheckTime(*next, due, std::string(screen) + " opens");
        return next->t;
    }

    [[nodiscard]] int TallyOf(const std::string& kind) const {
        const auto found = tally_.find(kind);
        return found != tally_.end() ? found->second : 0;
    }

    // The reward computation: the tool cells, the bingos by the bet, and online the rank rows.
    void ComputeRewards() {
        std::map<std::string, int> total = tally_;
        // Tool cells add to the plain tally, read from the unchanged tally_. With Coin 50, two
        // CoinTool cells and 100 coins a cell the total is 250.
        total["Diamond"] += TallyOf("DiamondTool");
        total["Coin"] += TallyOf("CoinTool") * (levelRow_ ? levelRow_->coinTool : 0);
        amounts_.bingo = TallyOf("Bingo");
        // Each bingo pays the bet in gems: two bingos at a bet of 3 add 6.
        total["Diamond"] += amounts_.bingo * bet_;
        if (online_) {
            const auto& rows = KXConfig::i().bingoRankRewards;
            for (const int rank : ranks_) {
                // Ranks count from 1 while rows count from 0. A rank without a row pays nothing
                // and is no fault.
                if (rank < 1 || static_cast<std::size_t>(rank) > rows.size()) {
                    continue;
                }
                for (const ToolsItem& stack : rows[static_cast<std::size_t>(rank) - 1]) {
                    // Stacks without a type, or with a name that ItemType does not have, are
                    // passed over.
                    if (!stack.type.IsNull() && EnumFromName<ItemType>(stack.type.Value())) {
                        total[stack.type.Value()] += stack.count;
                    }
                }
            }
        } else if (!ranks_.empty()) {
            Fault(*summaryAt_, "ranks in an offline round");
        }
        amounts_.coin = total["Coin"];
        amounts_.diamond = total["Diamond"];
        amounts_.xp = total["Xp"];
        amounts_.power = total["Power"];
        amounts_.box = total["Box"];
        amounts_.map = total["Map"];
        amounts_.doubleXp = total["DoubleXp"] > 0;
        amounts_.doubleAllWin = total["DoubleAllWin"] > 0;
    }

    // The round statistics the summary counts at its start, then the round's XP step.
    void CountRound() {
        expected_.allPlayCardCount += cardCount_;
        expected_.allBingoCount += amounts_.bingo;
        expected_.allRounderTimes += 1;
        // The play is counted before the XP step, because this very round may be the one that
        // reaches the plays a level needs.
        expected_.nowLevelPlayTimes += 1;
        roundXp_ = XpStep(amounts_.RoundXp());
    }

    struct XpResult {
        // True when the step ran, even if it credited nothing; the summary then waits for the bar
        // to move.
        bool made = false;
        bool levelUp = false;
    };

    // Credit never past the need of the next level; a level-up needs both the need and the plays.
    XpResult XpStep(int amount) {
        // The row of the next level holds what this one needs. No row means the top level, and the
        // step then does nothing.
        const std::shared_ptr<const PlayerLevelUpData> band =
            KXDataManager::GetPlayerLevelUpdata(expected_.level + 1);
        if (amount <= 0 || !band) {
            return {};
        }
        // With 80 of 100 XP and an amount of 50 only 20 are credited, and the other 30 are lost.
        // The clamp needs an amount above zero, which the check above ensures.
        expected_.exper += std::clamp(band->needXp - expected_.exper, 0, amount);
        // With too few plays the XP stays at the need, and a step in a later round can still bring
        // the level.
        if (expected_.nowLevelPlayTimes < band->needPlayTimes || expected_.exper < band->needXp) {
            return {true, false};
        }
        expected_.level += 1;
        expected_.exper = 0;
        expected_.nowLevelPlayTimes = 0;
        // Stored as text to match the player's list; RunChain appends these after the events left
        // from before.
        pendingLevelUps_.push_back(std::to_string(expected_.level));
        return {true, true};
    }

    void CheckPay() {
        const double open = *summaryAt_;
        const int items = amounts_.ShownItems();
        const double payAt =
            open + kSummaryPauses + (items > 0 ? items * kItemSeconds + kItemsRestSeconds : 0.0) +
            (amounts_.doubleXp ? kDoublingSeconds : 0.0) + (amounts_.doubleAllWin ? kDoublingSeconds : 0.0);
        const Event* pay = Take("pay");
        if (pay == nullptr) {
            Fault(payAt, "no pay-out");
            // Leaving here keeps summaryPress_ empty, so RunChain does nothing later.
            return;
        }
        CheckTime(*pay, payAt, "the pay-out");
        const auto paid = [&](const char* key, int expected) {
            if (pay->Int(key) != expected) {
                Fault(pay->t, std::string("the pay-out's ") + key + " is " + std::to_string(pay->Int(key)) +
                                  ", not " + std::to_string(expected));
            }
        };
        paid("coin", amounts_.PaidCoin());
        paid("gem", amounts_.PaidDiamond());
        paid("xp", amounts_.RoundXp());
        paid("power", amounts_.power);
        // The computed amounts are credited, not the recorded ones, since nothing in this pay-out
        // is random.
        expected_.coins += amounts_.PaidCoin();
        expected_.gems += amounts_.PaidDiamond();
        // The units are spread at random over the kinds, so only the number is noted, for
        // CheckTools to bound.
        spreads_.push_back(amounts_.power);
        // Continue shows when the XP bar is done: 2.5 s after the pay-out with a level-up, 1 s
        // without, at once when there was no XP step.
        summaryShown_ =
            pay->t + (roundXp_.made ? (roundXp_.levelUp ? kLevelUpBarSeconds : kBarMoveSeconds) : 0.0);
        // Its time is checked once the box's card pop-ups are known.
        summaryContinue_ = TakeContinuePress(kSummaryScreen, summaryShown_);
        if (summaryContinue_ != nullptr) {
            summaryPress_ = summaryContinue_->t;
        }
    }

    void CheckSummaryContinueTime() {
        if (summaryContinue_ != nullptr) {
            CheckContinueTime(*summaryContinue_, kSummaryScreen, PastPopups(summaryShown_));
        }
    }

    // A Card reward shown with the overlay's pop-up, which takes every tap while it shows (a second
    // Card while it shows gets none).
    void AddCardPopup(double at) {
        // Cards at 10.0 and 12.0 give one span from 10.0 to 13.0; a card at 13.0 or later opens a
        // new one.
        if (popups_.empty() || at >= popups_.back().second) {
            popups_.emplace_back(at, at + kCardPopupSeconds);
        }
    }

    // A Continue shown under a pop-up, or whose tap would fall in one, shows for the player when it goes.
    [[nodiscard]] double PastPopups(double shown) const {
        for (const auto& [start, end] : popups_) {
            // With a pop-up from 10.0 to 13.0 and a reaction of 0.5, a button shown at 9.6 would
            // be tapped at 10.1, under the pop-up. It counts as shown at 13.0 instead. The spans
            // are in time order, so the moved time is tested against the next one too.
            if (start <= shown + reaction_ + slack_ && shown < end) {
                shown = end;
            }
        }
        return shown;
    }

    void CheckBox() {
        const Event* press = Take("press", [](const Event& event) { return event.Text("button") == "Box"; });
        // Both the round's setting and a won box are needed; a press without them is a fault.
        const bool due = openBox_ && amounts_.box > 0;
        if (!due) {
            if (press != nullptr) {
                Fault(press->t, "a box press with no box to open");
            }
            return;
        }
        if (press == nullptr) {
            Fault(*summaryAt_, "no press of the box");
            return;
        }
        CheckTime(*press, *summaryAt_ + reaction_, "the box press");
        // One key opens one box, and it is all or nothing: 2 keys for 3 boxes open none.
        if (before_.keys < amounts_.box) {
            // Too few keys: the shop's key tab; nothing spent, nothing drawn.
            if (Take("shop") == nullptr) {
                Fault(press->t, "too few keys and no shop");
            }
            return;
        }
        if (KXConfig::i().openBoxRewards.empty()) {
            // An empty box table draws nothing and costs no keys, so no rewards are awaited.
            return;
        }
        expected_.keys -= amounts_.box;
        double appears = press->t + kBoxRewardSeconds;
        // The summary is destroyed kCloseSeconds after its Continue: rewards due later never show.
        const double gone = summaryPress_ ? *summaryPress_ + kCloseSeconds : appears + amounts_.box * 10.0;
        for (int drawn = 0; drawn < amounts_.box; ++drawn) {
            // Near the moment the summary goes, either outcome passes: a reward is taken if it is
            // there, and its absence is a fault only when it was due more than the slack before.
            const Event* reward = appears <= gone + slack_ ? Take("box") : nullptr;
            if (reward == nullptr && appears < gone - slack_) {
                Fault(appears, std::to_string(drawn) + " box rewards of " + std::to_string(amounts_.box));
                return;
            }
            std::string kind;
            if (reward != nullptr) {
                CheckTime(*reward, appears, "a box reward");
                kind = reward->Text("kind");
                CheckBoxDraw(*reward, kind, reward->Int("count"));
                // The pop-up belongs to the end of the rise. A Card applied early by Continue
                // shows none, so it delays nothing.
                if (CheckApplied(*reward, kind, appears) && kind == "Card") {
                    AddCardPopup(appears + kBoxApplySeconds);
                }
                ApplyBoxReward(kind, reward->Int("count"));
            } else {
                // Never shown: the closing step applies it at the press.
                const Event* applied = Take("applied");
                if (applied == nullptr) {
                    Fault(*summaryPress_, "a box reward due after the summary closed is never applied");
                    return;
                }
                CheckTime(*applied, *summaryPress_, "a box reward never shown applied");
                kind = applied->Text("kind");
                CheckBoxDraw(*applied, kind, applied->Int("count"));
                ApplyBoxReward(kind, applied->Int("count"));
            }
            // The sum runs on due times, not recorded ones. With the box pressed at 10.0 a Coin
            // appears at 10.8, the next reward at 12.6, and one after a Card in that place at
            // 16.9.
            appears += (kind == "Card" ? kBoxPauseAfterCardSeconds : kBoxPauseSeconds) + kBoxRewardSeconds;
        }
    }

    // A row of the box table gives the kind and holds the count in its range.
    void CheckBoxDraw(const Event& reward, const std::string& kind, int count) {
        const bool drawable = std::ranges::any_of(KXConfig::i().openBoxRewards, [&](const ToolsItemPro& row) {
            // minmax accepts a row whose two bounds are given in either order.
            const auto [low, high] = std::minmax(row.countMin, row.countMax);
            return row.type.ValueOr("") == kind && low <= count && count <= high;
        });
        if (!drawable) {
            Fault(reward.t, "a box reward of " + std::to_string(count) + " " + kind + " no box row gives");
        }
    }

    // Applied once: at the end of its rise (Xp by its step a second later), or at Continue when that came
    // first.
    // True when applied in the timeline.
    bool CheckApplied(const Event& reward, const std::string& kind, double appears) {
        const double inTimeline = appears + (kind == "Xp" ? kBoxXpApplySeconds : kBoxApplySeconds);
        // A Coin shown at 10.8 is due at 11.8; a Continue at 11.0 moves that to 11.0. A press
        // within the slack of the normal time counts as normal, since CheckTime allows that much
        // anyway.
        const double due =
            summaryPress_ && *summaryPress_ < inTimeline - slack_ ? *summaryPress_ : inTimeline;
        const Event* applied =
            Take("applied", [&](const Event& event) { return event.Text("kind") == kind; });
        if (applied == nullptr) {
            Fault(reward.t, "the box reward " + kind + " is never applied");
        } else {
            CheckTime(*applied, due, "the box reward " + kind + " applied");
        }
        // The exact comparison works because due is a copy of one of the two times. The answer
        // tells when the reward was due, even if its event is missing.
        return due == inTimeline;
    }

    void ApplyBoxReward(const std::string& kind, int count) {
        if (kind == "Coin") {
            expected_.coins += count;
        } else if (kind == "Diamond") {
            expected_.gems += count;
        } else if (kind == "Xp") {
            // Box XP can raise the level too, and that adds another level-up screen to the chain.
            // The result is dropped because the summary's bar timing uses the round's step only.
            static_cast<void>(XpStep(count));
        } else if (kind == "Card") {
            expected_.albumCards += count;
            expectedMessages_.push_back(
                {NetMessage::PlayerDataRealTimeSync, SyncCode::cardCollectDataChange, {}});
        } else if (kind == "Power") {
            spreads_.push_back(count);
        }
    }

    // The chain's screens in order: one level-up screen per pending event, oldest first; the puzzle map
    // unless rewarded; the step board after a bingo; the waiting room.
    void RunChain() {
        if (!summaryPress_) {
            return;
        }
        double next = *summaryPress_ + kCloseSeconds;
        // Events left from before come first, then the levels made by this summary.
        std::vector<std::string> events = before_.levelUpEvents;
        events.insert(events.end(), pendingLevelUps_.begin(), pendingLevelUps_.end());
        expected_.levelUpEvents = events;
        for (const std::string& text : events) {
            // A text that is no level opens no screen and takes no time, so next stays as it was.
            const std::optional<int> level = LevelOf(text);
            if (level) {
                const auto opened = TakeScreen(kLevelUpScreen, next);
                const auto press = opened ? LevelUpScreen(*level, *opened) : std::nullopt;
                if (!press) {
                    // Returning before the erase keeps this event and those after it in the
                    // expected list, as they were not paid.
                    return;
                }
                next = *press + kCloseSeconds;
            }
            // Paid, or dropped as no level.
            expected_.levelUpEvents.erase(expected_.levelUpEvents.begin());
        }
        // The state before the chain decides: a player without a record gets a new one in
        // MapScreen, and a puzzle already rewarded opens no map even with pieces won.
        if (amounts_.map > 0 && (!before_.puzzle || !before_.puzzle->isReward)) {
            const auto opened = TakeScreen(kMapScreen, next);
            const auto press = opened ? MapScreen(*opened) : std::nullopt;
            if (!press) {
                return;
            }
            next = *press + kCloseSeconds;
        }
        if (amounts_.bingo > 0) {
            const auto opened = TakeScreen(kBoardScreen, next);
            const auto press = opened ? BoardScreen(*opened) : std::nullopt;
            if (!press) {
                return;
            }
            next = *press; // the board closes and runs the next step at once
        }
        if (const auto room = TakeScreen(kWaitingRoomScreen, next)) {
            // Three messages are due together when the waiting room opens; CheckMessages looks for
            // them online only.
            expectedMessages_.push_back({NetMessage::PlayerDataRealTimeSync, SyncCode::wealthChange, *room});
            expectedMessages_.push_back(
                {NetMessage::PlayerDataRealTimeSync, SyncCode::changeByRounder, *room});
            expectedMessages_.push_back({NetMessage::GetRounderAllInfo, 0, *room});
        }
    }

    // The level's pay: coins and power-ups from the row's ranges, gems = the level; at 3.6 s + 0.5 s a slot.
    std::optional<double> LevelUpScreen(int level, double opened) {
        // This is the row of the level just reached, the same one whose needs XpStep tested.
        const std::shared_ptr<const PlayerLevelUpData> row = KXDataManager::GetPlayerLevelUpdata(level);
        const auto entry = [&](ItemType kind) -> const RangeToolsItem* {
            if (!row) {
                // Without a row no slot is shown, and every amount paid must be zero.
                return nullptr;
            }
            const auto found = std::ranges::find(row->rewardItems, kind, &RangeToolsItem::type);
            return found != row->rewardItems.end() ? &*found : nullptr;
        };
        const RangeToolsItem* coin = entry(ItemType::Coin);
        const RangeToolsItem* diamond = entry(ItemType::Diamond);
        const RangeToolsItem* power = entry(ItemType::Power);
        const int slots = static_cast<int>(coin != nullptr) + static_cast<int>(diamond != nullptr) +
                          static_cast<int>(power != nullptr);
        // Three slots put the pay at 3.6 + 3 * 0.5 = 5.1 s after the screen opens.
        const double payAt = opened + kLevelUpPaySeconds + slots * kLevelUpSlotSeconds;
        const Event* pay = Take("levelup");
        if (pay == nullptr) {
            Fault(payAt, "no level-up pay for level " + std::to_string(level));
            return std::nullopt;
        }
        CheckTime(*pay, payAt, "the level-up pay");
        if (pay->Int("level") != level) {
            Fault(pay->t, "the level-up pays level " + std::to_string(pay->Int("level")) + ", not " +
                              std::to_string(level));
        }
        const auto inRange = [](const RangeToolsItem* range, int amount) {
            if (range == nullptr) {
                return amount == 0;
            }
            const auto [low, high] = std::minmax(range->countMin, range->countMax);
            return low <= amount && amount <= high;
        };
        const int coins = pay->Int("coin");
        const int gems = pay->Int("gem");
        const int units = pay->Int("power");
        if (!inRange(coin, coins) || !inRange(power, units)) {
            Fault(pay->t, "the level-up pays " + std::to_string(coins) + " coins and " +
                              std::to_string(units) + " power-ups outside the row of level " +
                              std::to_string(level));
        }
        // Gems are not drawn from the row's range: its Diamond entry only decides whether any are
        // paid.
        if (gems != (diamond != nullptr ? level : 0)) {
            Fault(pay->t,
                  "the level-up pays " + std::to_string(gems) + " gems at level " + std::to_string(level));
        }
        // Coins and power-ups are random within their ranges, so the recorded amounts are carried
        // on, even after a fault, and the final comparison can still use them.
        expected_.coins += coins;
        expected_.gems += gems;
        spreads_.push_back(units);
        expectedMessages_.push_back({NetMessage::PlayerDataRealTimeSync, SyncCode::wealthChange, pay->t});
        return TakeContinue(kLevelUpScreen, pay->t);
    }

    // The pieces won fill missing places (extras dropped); a completed map pays its reward 1.5 s after
    // the fly, even after the screen closed.
    std::optional<double> MapScreen(double opened) {
        // A player without a record starts an empty puzzle for the round's level, sized by that
        // level's row.
        Puzzle record =
            before_.puzzle.value_or(Puzzle{level_, false, levelRow_ ? levelRow_->mapCount : 0, {}});
        const int missing = record.plazzCount - static_cast<int>(record.pieces.size());
        // With 12 places, 10 filled and 4 pieces won, 2 are placed. The inner max keeps the upper
        // bound at zero or more, as clamp requires.
        const int won = std::clamp(amounts_.map, 0, std::max(missing, 0));
        const int tiles = TileCount(levelRow_ ? levelRow_->mapCount : 0);
        int flown = 0;
        for (int placed = 0; placed < won; ++placed) {
            const Event* piece = Take("map");
            if (piece == nullptr) {
                Fault(opened, std::to_string(placed) + " pieces placed of " + std::to_string(won));
                break;
            }
            CheckTime(*piece, opened, "a piece collected");
            const int index = piece->Int("piece");
            // The range is tested before the insert, so a bad index does not enter the record; a
            // failed insert shows that the piece was already there.
            if (index < 0 || index >= record.plazzCount || !record.pieces.insert(index).second) {
                Fault(piece->t, "the piece " + std::to_string(index) + " was not missing");
            }
            // A piece whose index has no tile in the grid is still collected but does not fly, so
            // it adds no time.
            flown += static_cast<int>(index < tiles);
        }
        const bool completes = record.plazzCount > 0 &&
                               static_cast<int>(record.pieces.size()) >= record.plazzCount &&
                               !record.isReward;
        // Two flying pieces end 0.6 + 2 * 1.5 = 3.6 s after the map opens.
        const double flightsEnd = opened + kMapFirstStepSeconds + flown * kMapPieceSeconds;
        if (completes) {
            record.isReward = true;
            // The reward mark and the count of finished puzzles change together, and only in the
            // round that completes the map.
            expected_.allFinishPlazzCount += 1;
            CheckMapReward(flightsEnd + kMapPaySeconds);
        }
        expected_.puzzle = record;
        // Continue shows 1 s after the flights of a completed map, the reward comes at 1.5 s. The
        // press can therefore be earlier than the pay, and the two are checked apart.
        const auto press = TakeContinue(kMapScreen, flightsEnd + (completes ? kMapRewardRestSeconds : 0.0));
        if (press) {
            expectedMessages_.push_back(
                {NetMessage::PlayerDataRealTimeSync, SyncCode::plazzDataChange, *press});
        }
        return press;
    }

    void CheckMapReward(double due) {
        const Event* reward = Take("mapReward");
        if (reward == nullptr) {
            Fault(due, "the completed map pays nothing");
            return;
        }
        CheckTime(*reward, due, "the map's reward");
        const auto stack = [&](std::size_t index) {
            // The first stack holds the gems and the second the coins; a stack the row does not
            // have counts as zero.
            return levelRow_ && index < levelRow_->mapRewards.size() ? levelRow_->mapRewards[index].count : 0;
        };
        if (reward->Int("gem") != stack(0) || reward->Int("coin") != stack(1)) {
            Fault(reward->t, "the map pays " + std::to_string(reward->Int("gem")) + " gems and " +
                                 std::to_string(reward->Int("coin")) + " coins, not the level's " +
                                 std::to_string(stack(0)) + " and " + std::to_string(stack(1)));
        }
        expected_.gems += reward->Int("gem");
        expected_.coins += reward->Int("coin");
    }

    // One step on; its landing pays the page's reward of a third step; the page's last step turns it.
    std::optional<double> BoardScreen(double opened) {
        // A record of 0 counts as standing on step 1, so the first move reaches step 2.
        const int from = std::max(before_.smallLevelOpen, 1);
        const int to = from + 1;
        expected_.smallLevelOpen = to;
        // Leaving step 15 for 16 turns the page, as does leaving 30.
        const bool turns = from % kPageSteps == 0;
        const std::optional<std::vector<std::string>>& kept = before_.smallLevelRewards;
        const bool keeps = !turns && kept && IsBoardPage(*kept);
        // A new page is random, so only its shape can be checked, on the record after the chain.
        // That page then becomes the expected one.
        if (!keeps && !(after_.smallLevelRewards && IsRolledBoardPage(*after_.smallLevelRewards))) {
            FieldFault("smallLevelRewards", "not a newly rolled page of the four kinds");
        }
        expected_.smallLevelRewards = keeps ? kept : after_.smallLevelRewards;
        const double landing = opened + (turns ? kBoardPageTurnSeconds : kBoardLandingSeconds);
        // Steps 3, 6, 9, 12 and 15 of a page pay. The first step of a new page is never a multiple
        // of three, so a page turn has no reward to check.
        const bool pays = !turns && to % kRewardEvery == 0 && expected_.smallLevelRewards &&
                          IsBoardPage(*expected_.smallLevelRewards);
        const Event* board = Take("board");
        if (pays) {
            const std::string kind =
                (*expected_
                      .smallLevelRewards)[static_cast<std::size_t>(((to - 1) % kPageSteps) / kRewardEvery)];
            if (board == nullptr) {
                Fault(landing, "no landing reward on step " + std::to_string(to));
            } else {
                CheckTime(*board, landing, "the landing", kStageFrames);
                CheckLanding(*board, to, kind);
            }
        } else if (board != nullptr) {
            // A landing event is allowed on a step without a reward as long as it names that step
            // and pays nothing.
            if (board->Int("to") != to || board->Int("amount") > 0) {
                Fault(board->t, "a landing on step " + std::to_string(board->Int("to")) +
                                    " that pays, reaching step " + std::to_string(to) + " that does not");
            }
            if (!turns) {
                CheckTime(*board, landing, "the landing", kStageFrames);
            }
        }
        // Continue shows with the landing within a page, at the end of the page turn else.
        if (!turns && board != nullptr) {
            // A Card landing at 50.0 has just added its pop-up, so Continue counts as shown at
            // 53.0.
            return TakeContinue(kBoardScreen, PastPopups(board->t));
        }
        return TakeContinue(kBoardScreen, landing, kStageFrames);
    }

    void CheckLanding(const Event& board, int to, const std::string& kind) {
        const int amount = board.Int("amount");
        if (board.Int("to") != to || board.Text("kind") != kind) {
            Fault(board.t, "a landing on step " + std::to_string(board.Int("to")) + " paying " +
                               board.Text("kind") + ", not step " + std::to_string(to) + " paying " + kind);
        }
        bool sound = false;
        // The expected kind is credited, not the recorded one, so a wrong kind also shows in the
        // final comparison.
        if (kind == "Coin") {
            sound = kBoardCoinMin <= amount && amount < kBoardCoinEnd;
            expected_.coins += amount;
        } else if (kind == "Diamond") {
            // A gem landing pays exactly the level's cost.
            sound = amount == (levelRow_ ? levelRow_->cost : 0);
            expected_.gems += amount;
        } else {
            sound = kBoardCountMin <= amount && amount <= kBoardCountMax;
            // The page check leaves only Power and Card for this branch.
            if (kind == "Power") {
                spreads_.push_back(amount);
            } else {
                expected_.albumCards += amount;
                AddCardPopup(board.t);
                expectedMessages_.push_back(
                    {NetMessage::PlayerDataRealTimeSync, SyncCode::cardCollectDataChange, {}});
            }
        }
        if (!sound) {
            Fault(board.t, "a " + kind + " landing of " + std::to_string(amount));
        }
        // Every landing reward has this message, so a Card has it in addition to its album
        // message.
        expectedMessages_.push_back({NetMessage::PlayerDataRealTimeSync, SyncCode::wealthChange, board.t});
    }

    void CheckLeftovers() {
        for (const auto& [kind, events] : events_) {
            // Messages are matched later, in CheckMessages, which reports its own leftovers.
            if (kind == "net") {
                continue;
            }
            for (const Event& event : events) {
                if (!event.taken) {
                    Fault(event.t, "an unexpected " + (kind == "screen" || kind == "shop"
                                                           ? "screen " + event.Text("open")
                                                           : kind + " event"));
                }
            }
        }
    }

    // Online: each message the chain sends, at its moment; offline none.
    void CheckMessages() {
        if (!online_) {
            for (const Event& sent : events_["net"]) {
                Fault(sent.t, "message " + std::to_string(sent.Int("id")) + " sent offline");
            }
            return;
        }
        for (const Message& message : expectedMessages_) {
            // The sync type is compared only for the message that carries one. Each match is
            // claimed, so two equal expected messages need two sent ones.
            const Event* sent = Take("net", [&](const Event& event) {
                return event.Int("id") == message.id &&
                       (message.id != NetMessage::PlayerDataRealTimeSync ||
                        event.Int("sync") == message.sync) &&
                       (!message.at || Near(event.t, *message.at));
            });
            if (sent == nullptr) {
                // A message without a fixed time is reported at the summary's open.
                Fault(message.at.value_or(*summaryAt_),
                      "no message " + std::to_string(message.id) +
                          (message.sync != 0 ? " sync " + std::to_string(message.sync) : ""));
            }
        }
        for (const Event& sent : events_["net"]) {
            if (!sent.taken) {
                Fault(sent.t, "an unexpected message " + std::to_string(sent.Int("id")) + " sync " +
                                  std::to_string(sent.Int("sync")));
            }
        }
    }

    void CheckAfter() {
        const auto same = [&](const char* field, int expected, int found) {
            if (expected != found) {
                FieldFault(field, std::to_string(found) + ", not " + std::to_string(expected));
            }
        };
        same("coins", expected_.coins, after_.coins);
        same("gems", expected_.gems, after_.gems);
        same("keys", expected_.keys, after_.keys);
        same("level", expected_.level, after_.level);
        same("exper", expected_.exper, after_.exper);
        same("nowLevelPlayTimes", expected_.nowLevelPlayTimes, after_.nowLevelPlayTimes);
        same("allBingoCount", expected_.allBingoCount, after_.allBingoCount);
        same("allRounderTimes", expected_.allRounderTimes, after_.allRounderTimes);
        same("allPlayCardCount", expected_.allPlayCardCount, after_.allPlayCardCount);
        same("smallLevelOpen", expected_.smallLevelOpen, after_.smallLevelOpen);
        same("allFinishPlazzCount", expected_.allFinishPlazzCount, after_.allFinishPlazzCount);
        same("albumCards", expected_.albumCards, after_.albumCards);
        if (expected_.smallLevelRewards != after_.smallLevelRewards) {
            FieldFault("smallLevelRewards", "changed without a page turn or a roll");
        }
        // Paid and dropped events are gone from the expected list, so it is empty after a complete
        // chain.
        if (expected_.levelUpEvents != after_.levelUpEvents) {
            FieldFault("levelUpEvents", "not the events left unpaid");
        }
        if (expected_.puzzle != after_.puzzle) {
            FieldFault("puzzle", "not the record the map's pieces and reward leave");
        }
        CheckTools();
    }

    // Each spread of n units over the nine power-ups gives each floor(n / 9) or one more, n in all; the
    // epic ones are never given.
    void CheckTools() {
        std::vector<ItemType> spread(KXConst::basicPower.begin(), KXConst::basicPower.end());
        spread.insert(spread.end(), KXConst::superPower.begin(), KXConst::superPower.end());
        spread.insert(spread.end(), KXConst::otherPower.begin(), KXConst::otherPower.end());
        const int kinds = static_cast<int>(spread.size());
        int least = 0;
        int most = 0;
        int units = 0;
        for (const int n : spreads_) {
            // The bounds add up over the spreads. With nine kinds, spreads of 4 and 11 units give
            // each kind at least 0 + 1 and at most 1 + 2, 15 units in all.
            least += n / kinds;
            most += (n + kinds - 1) / kinds;
            units += n;
        }
        int added = 0;
        for (const ItemType kind : KXDataManager::allPowers()) {
            const std::string name(EnumName(kind).value_or(""));
            const auto countOf = [&](const PlayerState& state) {
                const auto found = state.tools.find(name);
                // The -1 keeps a missing entry apart from a count of 0; an entry missing from both
                // records gives a difference of 0.
                return found != state.tools.end() ? found->second : -1;
            };
            const int delta = countOf(after_) - countOf(before_);
            added += delta;
            const bool given = std::ranges::find(spread, kind) != spread.end();
            if (given ? (delta < least || delta > most) : delta != 0) {
                FieldFault("tools." + name,
                           "+" + std::to_string(delta) + " of " + std::to_string(units) + " units spread");
            }
        }
        // The bounds per kind alone would let too many or too few units pass, so the total must
        // match as well.
        if (added != units) {
            FieldFault("tools", "+" + std::to_string(added) + " units, not " + std::to_string(units));
        }
    }

    const JsonObject& round_;
    // Run adds to this list and to the other collections without clearing them, so one object
    // replays one round.
    std::vector<std::string> faults_;
    bool online_ = false;
    double frame_ = 0.0;
    double slack_ = 0.0;
    double reaction_ = 0.0;
    int level_ = 0;
    int bet_ = 0;
    int cardCount_ = 0;
    std::vector<int> ranks_;
    bool openBox_ = false;
    std::map<std::string, int> tally_;
    std::shared_ptr<const GameLevelConfig> levelRow_;

    PlayerState before_;
    PlayerState after_;
    PlayerState expected_;
    std::optional<double> summaryAt_;
    // Empty when the pay-out or its Continue is missing, which ends the chain after the summary.
    std::optional<double> summaryPress_;
    // Points into the press list of events_ and is kept until the box has been replayed.
    const Event* summaryContinue_ = nullptr;
    double summaryShown_ = 0.0;
    std::vector<std::pair<double, double>> popups_; // the card pop-ups' spans, in time order
    // The chain's events by kind ("shop" for the shop's screen), in time order.
    std::map<std::string, std::vector<Event>> events_;
    Amounts amounts_;
    XpResult roundXp_;
    std::vector<std::string> pendingLevelUps_; // made by this summary's XP steps
    std::vector<int> spreads_;                 // power-up units spread, each over the nine kinds
    // Collected in both modes, but matched against the sent messages only in an online round.
    std::vector<Message> expectedMessages_;
};

} // namespace

std::vector<std::string> ChainChecker::Check(std::string_view line) {
    return ReplayTraceLine<ChainReplay>(line);
}

} // namespace bingo::tools
