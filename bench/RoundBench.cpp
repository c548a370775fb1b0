// Card generation and bingo checks of one offline round: six cards filled from a drawn plan, then after each
// of the 29 calls the called number daubed on every card and all lines of every card checked. The baseline
// plays the same round on plain data (25 numbers and a daub mask per card, the lines as masks), drawing the
// same values from the shared generator in the same order, so both sides deal the same cards.
#include "bench/support/BenchGoals.h"
#include "data/config/KXConfig.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "round/BingoCardLayout.h"
#include "round/BingoNumberCreater.h"
#include "round/BingoPanelCtrl.h"
#include "round/BingoPanelNumberCreater.h"
#include "round/BingoShape.h"
#include "round/CallNumberManager.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

using bingo::BingoGridNode;
using bingo::BingoPanelCtrl;
using bingo::BingoPanelNumberCreater;
using bingo::kCardCellCount;
using bingo::kCardSide;
using bingo::kNumbersPerColumn;

constexpr int kCards = 6;
constexpr int kCalls = bingo::KXConfig::offLineCallNumberCount;
// The game side hands this to InitBingoCount and the baseline tests it in NewRound, so one
// constant keeps both on the same rule for the card that is certain to be a target.
constexpr int kFirstRoundTimes = 0;
constexpr double kFrameSeconds = 0.125;
constexpr std::uint32_t kSeed = 1;

// Six started cards on a headless world.
class SixCards {
public:
    SixCards() {
        auto& world = plat::World::Instance();
        for (int card = 0; card < kCards; ++card) {
            panels_.push_back(
                world.CreateNode("panel" + std::to_string(card))->AddComponent<BingoPanelCtrl>());
        }
        // One frame runs before the first NewRound, so that the panels have started by the time
        // OutInitPanel fills them.
        plat::HeadlessDriver().RunFrames(1, kFrameSeconds);
    }
    SixCards(const SixCards&) = delete;
    SixCards& operator=(const SixCards&) = delete;
    // The world is one shared instance, so without the reset the six panel nodes would still be
    // there when the next SixCards is built.
    ~SixCards() { plat::World::Instance().Reset(); }

    // A new plan and the six cards filled from it, as the waiting room and the cards area do.
    void NewRound() {
        // The order of these steps fixes the order of the random draws: the plan first, then the
        // targets of all six cards, then card after card. PlainSixCards::NewRound follows the same
        // order and has to change along with this one.
        bingo::CallNumberManager::instance().ResetCallNumber(
            bingo::BingoNumberCreater::CreateSystemCallNumber(kCalls), {});
        const std::vector<int> targets = BingoPanelNumberCreater::InitBingoCount(kCards, kFirstRoundTimes);
        for (int card = 0; card < kCards; ++card) {
            panels_[static_cast<std::size_t>(card)]->OutInitPanel(targets[static_cast<std::size_t>(card)]);
        }
    }

    // Daubs the number on every card holding it and answers how many cards have a bingo.
    int CallAndCheck(int number) {
        // Counts the cards that have a bingo after this call, not the bingos that are new with it.
        // A card without the number is still checked.
        int bingos = 0;
        for (const auto& panel : panels_) {
            if (const auto cell =
                    panel->FindNode([number](const BingoGridNode& node) { return node.number == number; })) {
                cell->selectState = bingo::NodeSelectState::SelectedRight;
            }
            bingos += panel->CheckIsGetBingo() ? 1 : 0;
        }
        return bingos;
    }

    [[nodiscard]] const std::vector<int>& numbersOf(int card) const {
        return panels_[static_cast<std::size_t>(card)]->panelNumbers();
    }

private:
    std::vector<plat::Ref<BingoPanelCtrl>> panels_;
};

// The baseline: the same round on plain arrays and masks.
class PlainSixCards {
public:
    using Plan = std::array<int, kCalls>;
    using Numbers = std::array<int, kCardCellCount>;

    // Deals a round with the same draws as SixCards::NewRound. The last card of the shuffled order
    // is a target without a draw, and the others draw their chance in shuffled order, not by card
    // index. With the order 3, 0, 5, 1, 4, 2, card 2 is the certain target and cards 3, 0, 5, 1, 4
    // draw in turn. All targets are settled before the first card is dealt, because dealing draws
    // from the same generator.
    void NewRound() {
        DrawPlan();
        std::array<int, kCards> order{};
        std::iota(order.begin(), order.end(), 0);
        Shuffle(order);
        std::array<bool, kCards> targets{};
        std::size_t drawn = order.size();
        if (kFirstRoundTimes <= BingoPanelNumberCreater::kAlwaysTargetRounderTimes) {
            targets[static_cast<std::size_t>(order[--drawn])] = true;
        }
        for (std::size_t i = 0; i < drawn; ++i) {
            targets[static_cast<std::size_t>(order[i])] =
                plat::Random::Value() < BingoPanelNumberCreater::kTargetChance;
        }
        for (std::size_t card = 0; card < cards_.size(); ++card) {
            DealCard(cards_[card], targets[card]);
        }
    }

    // A number's position on the card is also its bit in the daub mask, so a hit in cell 7 sets
    // bit 7 (value 128). A line is complete when all of its bits are set; cells 0 to 4, for
    // example, would need mask 31. Daubs stay until the next deal, so a card with a bingo counts
    // again on every later call of the round.
    int CallAndCheck(int number) {
        int bingos = 0;
        for (Card& card : cards_) {
            const auto cell = std::ranges::find(card.numbers, number);
            if (cell != card.numbers.end()) {
                card.daubs |= 1U << static_cast<unsigned>(cell - card.numbers.begin());
            }
            const bool bingo = std::ranges::any_of(
                kLineMasks, [&](std::uint32_t line) { return (card.daubs & line) == line; });
            bingos += bingo ? 1 : 0;
        }
        return bingos;
    }

    [[nodiscard]] const Plan& plan() const { return plan_; }
    [[nodiscard]] const Numbers& numbersOf(int card) const {
        return cards_[static_cast<std::size_t>(card)].numbers;
    }

private:
    struct Card {
        Numbers numbers{};
        std::uint32_t daubs = 0;
    };
    using Balls = std::bitset<bingo::kHighestBallNumber + 1>;

    // Marks that decide which cells may take an early number; 0 is a plain cell. This first mark
    // means a key cell on an ordinary card, which is not seeded, but a cell of the chosen line on
    // a target card, which is.
    static constexpr int kKeyOrLine = 1;
    // A key cell of a target card that lies off the chosen line. It is neither a candidate for
    // seeding nor given an early number while late ones remain.
    static constexpr int kTargetKey = 2;
    static constexpr int kSeeded = 3;

    // Built at compile time from the game's own line catalogue, so both sides check the same
    // lines. The 25 cells fit in the 32 bits of a mask.
    static constexpr std::array<std::uint32_t, bingo::BingoShape::kLineCount> kLineMasks = [] {
        std::array<std::uint32_t, bingo::BingoShape::kLineCount> masks{};
        for (std::size_t line = 0; line < masks.size(); ++line) {
            for (const int cell : bingo::BingoShape::kLineCatalogue[line]) {
                masks[line] |= 1U << static_cast<unsigned>(cell);
            }
        }
        return masks;
    }();

    // Makes one draw per element, each over the whole list and not just the part still to be
    // placed. Another shuffle, even a shorter one, would shift every later draw and the cards
    // would no longer match the game's. An empty list draws nothing.
    template <class T>
    static void Shuffle(std::span<T> list) {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i) {
            std::swap(list[static_cast<std::size_t>(plat::Random::Range(0, count))],
                      list[static_cast<std::size_t>(i)]);
        }
    }
    template <class T, std::size_t N>
    static void Shuffle(std::array<T, N>& list) {
        Shuffle(std::span<T>(list));
    }

    // The column's 15 numbers shuffled.
    static std::array<int, kNumbersPerColumn> ShuffledColumn(int column) {
        std::array<int, kNumbersPerColumn> numbers{};
        std::iota(numbers.begin(), numbers.end(), bingo::FirstNumberOfColumn(column));
        Shuffle(numbers);
        return numbers;
    }

    // Fills the plan in two steps. With 29 calls, 29 / 5 gives 5 numbers from each column, 25 in
    // all, and the last 4 come from a shuffle of all balls, passing over those already taken, so
    // no number is called twice.
    void DrawPlan() {
        constexpr int perColumn = kCalls / kCardSide;
        Balls inPlan;
        std::size_t size = 0;
        for (int column = 0; column < kCardSide; ++column) {
            const auto numbers = ShuffledColumn(column);
            for (int i = 0; i < perColumn; ++i) {
                plan_[size++] = numbers[static_cast<std::size_t>(i)];
                inPlan.set(static_cast<std::size_t>(numbers[static_cast<std::size_t>(i)]));
            }
        }
        std::array<int, bingo::kHighestBallNumber> all{};
        std::iota(all.begin(), all.end(), bingo::kLowestBallNumber);
        Shuffle(all);
        for (const int number : all) {
            if (size == plan_.size()) {
                break;
            }
            if (!inPlan.test(static_cast<std::size_t>(number))) {
                plan_[size++] = number;
            }
        }
        // The columns lie one after another until here, so the plan has to be mixed. Both passes
        // count: each makes one draw per call, and dropping one would put the generator out of
        // step with the game side.
        Shuffle(plan_);
        Shuffle(plan_);
    }

    // The first count numbers of the plan as a set, indexed by the number itself. The count must
    // not exceed the plan's length.
    [[nodiscard]] Balls Window(int count) const {
        Balls window;
        for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
            window.set(static_cast<std::size_t>(plan_[i]));
        }
        return window;
    }

    // Two corners of one side and a cell of the opposite border column, then one inner cell in each of
    // columns 1 to 3 and rows 1 to 3, never the centre.
    static std::array<int, bingo::BingoShape::kKeyCellCount> KeyCells() {
        // The row is drawn before the side is chosen, and swapping the two draws would change the
        // cards. Cells are numbered column * 5 + row, so 0 and 4 are the ends of the first column,
        // 20 and 24 those of the last. Row 2 with the first side gives the cells 0, 4 and 22.
        const int borderRow = plat::Random::Range(0, kCardSide);
        std::array<int, bingo::BingoShape::kKeyCellCount> keys{};
        if (plat::Random::Value() < 0.5f) {
            keys[0] = 0;
            keys[1] = 4;
            keys[2] = 20 + borderRow;
        } else {
            keys[0] = 24;
            keys[1] = 20;
            keys[2] = borderRow;
        }
        std::array<int, 3> columns{1, 2, 3};
        std::array<int, 3> rows{1, 2, 3};
        // Equal positions of the two 2s would give cell 2 * 5 + 2 = 12, the centre, so both lists
        // are shuffled again, each from its current order. Columns 2, 1, 3 with rows 1, 3, 2 pass
        // and give the cells 11, 8 and 17.
        do {
            Shuffle(columns);
            Shuffle(rows);
        } while (std::ranges::find(columns, 2) - columns.begin() ==
                 std::ranges::find(rows, 2) - rows.begin());
        for (std::size_t i = 0; i < columns.size(); ++i) {
            keys[3 + i] = columns[i] * kCardSide + rows[i];
        }
        return keys;
    }

    // Marks the cells first, then fills them column by column with early numbers (inside the
    // card's window of the plan) or late ones (outside it). The budget limits how many marked
    // cells get an early number. Every draw happens in the game's order, including those whose
    // result is barely used.
    void DealCard(Card& card, bool target) {
        std::array<int, kCardCellCount> marks{}; // all plain
        for (const int key : KeyCells()) {
            marks[static_cast<std::size_t>(key)] = target ? kTargetKey : kKeyOrLine;
        }
        int lineCount = 0;
        if (target) {
            std::array<int, bingo::BingoShape::kLineCount> lines{};
            // Only the first line is used, but the whole list is shuffled to make as many draws as
            // the game side does.
            std::iota(lines.begin(), lines.end(), 0);
            Shuffle(lines);
            for (const int cell :
                 bingo::BingoShape::kLineCatalogue[static_cast<std::size_t>(lines.front())]) {
                // Overwrites the target mark where a key cell lies on the line, so that the cell
                // counts as part of the line and can take an early number.
                marks[static_cast<std::size_t>(cell)] = kKeyOrLine;
            }
            lineCount = kCardSide;
        }
        const int budget = plat::Random::Range(BingoPanelNumberCreater::kMinSeedBudget,
                                               BingoPanelNumberCreater::kMaxSeedBudget);
        std::array<int, kCardCellCount> candidates{};
        std::size_t candidateCount = 0;
        for (int cell = 0; cell < kCardCellCount; ++cell) {
            const int mark = marks[static_cast<std::size_t>(cell)];
            if (mark != kKeyOrLine && mark != kTargetKey) {
                candidates[candidateCount++] = cell;
            }
        }
        Shuffle(std::span<int>(candidates.data(), candidateCount));
        // The line's five cells come out of the budget first: a budget of 9 seeds 4 more cells on
        // a target card and 9 on another. The lower bound of 0 keeps a budget under 5 from turning
        // into a huge unsigned count.
        const auto seeded =
            std::min(static_cast<std::size_t>(std::max(budget - lineCount, 0)), candidateCount);
        for (std::size_t i = 0; i < seeded; ++i) {
            marks[static_cast<std::size_t>(candidates[i])] = kSeeded;
        }

        const Balls window = Window(target ? BingoPanelNumberCreater::kTargetWindowCount
                                           : BingoPanelNumberCreater::kOtherWindowCount);
        int taken = 0;
        for (int column = 0; column < kCardSide; ++column) {
            std::array<int, kNumbersPerColumn> early{};
            std::array<int, kNumbersPerColumn> late{};
            std::size_t earlyCount = 0;
            std::size_t lateCount = 0;
            for (const int number : ShuffledColumn(column)) {
                if (window.test(static_cast<std::size_t>(number))) {
                    early[earlyCount++] = number;
                } else {
                    late[lateCount++] = number;
                }
            }
            // The second shuffle of each part adds nothing to the mix but keeps the draws in step;
            // the two parts together always make 15 draws per column.
            Shuffle(std::span<int>(early.data(), earlyCount));
            Shuffle(std::span<int>(late.data(), lateCount));
            for (int row = 0; row < kCardSide; ++row) {
                const int cell = column * kCardSide + row;
                const int mark = marks[static_cast<std::size_t>(cell)];
                const bool seededCell = mark == kSeeded || (target && mark == kKeyOrLine);
                // A seeded cell takes an early number while the budget lasts and the column has
                // one; otherwise it takes a late one. When the late numbers run out, any cell
                // takes an early number, and this also uses up budget. Early numbers cannot be
                // empty then, since a column has 15 numbers for 5 rows.
                if ((taken < budget && seededCell && earlyCount > 0) || lateCount == 0) {
                    card.numbers[static_cast<std::size_t>(cell)] = early[--earlyCount];
                    ++taken;
                } else {
                    card.numbers[static_cast<std::size_t>(cell)] = late[--lateCount];
                }
            }
        }
        // The Card objects are reused from round to round, so the daubs of the last one must go.
        card.daubs = 0;
    }

    Plan plan_{};
    std::array<Card, kCards> cards_{};
};

// Plays rounds on both sides from one seed and answers whether they dealt the same plans and cards and
// counted the same bingos after every call.
bool BothSidesPlayTheSameRounds() {
    // Each round adds 29 plan numbers, 6 * 25 card numbers and 29 bingo counts to a list, 208
    // values, so 50 rounds compare 10,400 values a side.
    constexpr int kRounds = 50;
    std::vector<int> played;
    std::vector<int> plain;
    {
        // The block ends the game side, and with it resets the world, before the baseline starts.
        // Seeding again below restarts the same sequence; a draw made by only one side, even
        // during the calls, would shift all rounds after it.
        plat::Random::Seed(kSeed);
        SixCards cards;
        auto& caller = bingo::CallNumberManager::instance();
        for (int round = 0; round < kRounds; ++round) {
            cards.NewRound();
            played.insert(played.end(), caller.willCallNumbers().begin(), caller.willCallNumbers().end());
            for (int card = 0; card < kCards; ++card) {
                played.insert(played.end(), cards.numbersOf(card).begin(), cards.numbersOf(card).end());
            }
            while (const auto number = caller.CallNumber()) {
                played.push_back(cards.CallAndCheck(*number));
            }
        }
    }
    plat::Random::Seed(kSeed);
    PlainSixCards cards;
    for (int round = 0; round < kRounds; ++round) {
        cards.NewRound();
        plain.insert(plain.end(), cards.plan().begin(), cards.plan().end());
        for (int card = 0; card < kCards; ++card) {
            plain.insert(plain.end(), cards.numbersOf(card).begin(), cards.numbersOf(card).end());
        }
        for (const int number : cards.plan()) {
            plain.push_back(cards.CallAndCheck(number));
        }
    }
    plat::Random::Reset();
    return played == plain;
}

// The seed is set before the cards are built and outside the timed loop, so each run of the
// function, whatever its iteration count, starts from the same sequence.
void BM_GenerateSixCards(benchmark::State& state) {
    plat::Random::Seed(kSeed);
    SixCards cards;
    for (auto _ : state) {
        cards.NewRound();
    }
    plat::Random::Reset();
}
BENCHMARK(BM_GenerateSixCards);

void BM_GenerateSixPlainCards(benchmark::State& state) {
    plat::Random::Seed(kSeed);
    PlainSixCards cards;
    for (auto _ : state) {
        cards.NewRound();
        // Nothing else reads the dealt cards here, so this keeps the compiler from dropping the
        // work being timed.
        benchmark::DoNotOptimize(cards.numbersOf(0));
    }
    plat::Random::Reset();
}
BENCHMARK(BM_GenerateSixPlainCards);

// Times the dealing as well as the calls. The loop ends when the manager has no number left to
// call, and the next NewRound gives it a fresh plan.
void BM_SixCardsThroughAnOfflineRound(benchmark::State& state) {
    plat::Random::Seed(kSeed);
    SixCards cards;
    auto& caller = bingo::CallNumberManager::instance();
    for (auto _ : state) {
        cards.NewRound();
        int bingos = 0;
        while (const auto number = caller.CallNumber()) {
            bingos += cards.CallAndCheck(*number);
        }
        benchmark::DoNotOptimize(bingos);
    }
    plat::Random::Reset();
}
BENCHMARK(BM_SixCardsThroughAnOfflineRound);

// The baseline of the ratio goal set in main; its loop must cover the same work as the one above,
// dealing included.
void BM_SixPlainCardsThroughAnOfflineRound(benchmark::State& state) {
    plat::Random::Seed(kSeed);
    PlainSixCards cards;
    for (auto _ : state) {
        cards.NewRound();
        int bingos = 0;
        for (const int number : cards.plan()) {
            bingos += cards.CallAndCheck(number);
        }
        benchmark::DoNotOptimize(bingos);
    }
    plat::Random::Reset();
}
BENCHMARK(BM_SixPlainCardsThroughAnOfflineRound);

} // namespace

// The comparison runs before any benchmark, because a ratio against a baseline that plays other
// rounds would mean nothing; a mismatch ends the program with 1.
int main(int argc, char** argv) {
    if (!BothSidesPlayTheSameRounds()) {
        std::fprintf(stderr, "round_bench: the plain baseline no longer deals the game's rounds\n");
        return 1;
    }
    // The names must match the registered benchmarks exactly, or the goal is reported as not
    // measured and fails. The game side may take at most three times as long: 90 us against 40 us
    // is 2.25 and passes.
    bench::AddRatioGoal("six cards through an offline round, against plain cards",
                        "BM_SixCardsThroughAnOfflineRound", "BM_SixPlainCardsThroughAnOfflineRound",
                        bench::Bound::AtMost, 3.0);
    return bench::RunWithGoals(argc, argv);
}
