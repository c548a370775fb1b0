/*
 * Drives a simulated player frame by frame against a table of plain data and compares the moves it
 * makes. A test puts calls and lines into the table, tells the player about card changes, daubs or
 * calls through its On... methods, then runs Act over a span of time. The table and the player are
 * told separately, so a card that leaves or returns to play has to be changed in both. Times are
 * multiples of 1/32 s, which a double holds exactly, so the frame on which a move falls due can be
 * named.
 */
#include "tools/roundsim/SimulatedPlayer.h"

#include "platform/core/Random.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::tools {
namespace {

// Cards as plain data; the moves are written down and a tap daubs its cell.
class FakeTable final : public PlayerTable {
public:
    explicit FakeTable(int cards) : operation_(static_cast<std::size_t>(cards), true) {}

    [[nodiscard]] int cardCount() const override { return static_cast<int>(operation_.size()); }
    [[nodiscard]] bool isPlaying() const override { return playing; }
    [[nodiscard]] bool InOperation(int card) const override {
        return operation_[static_cast<std::size_t>(card)];
    }
    [[nodiscard]] std::vector<CalledCell> CalledUndaubedCells(int card) const override {
        std::vector<CalledCell> cells;
        // Looked up with find because operator[] would insert an entry for a card without calls,
        // which a const method cannot do.
        const auto calls = called.find(card);
        if (calls == called.end()) {
            return cells;
        }
        // The map yields cells by rising cell number, not by call time.
        for (const auto& [cell, at] : calls->second) {
            if (!daubed.contains({card, cell})) {
                cells.push_back({cell, at});
            }
        }
        return cells;
    }
    [[nodiscard]] bool HasDaubedLine(int card) const override { return lines.contains(card); }
    void Tap(int card, int cell) override {
        moves.push_back("tap " + std::to_string(card) + ":" + std::to_string(cell));
        // From here on CalledUndaubedCells leaves the cell out, so the player is not offered it
        // again.
        daubed.insert({card, cell});
    }
    void PressBingo(int card) override { moves.push_back("bingo " + std::to_string(card)); }

    void SetOperation(int card, bool inOperation) {
        operation_[static_cast<std::size_t>(card)] = inOperation;
    }

    bool playing = true;
    std::map<int, std::map<int, double>> called; // card -> cell -> call time
    std::set<std::pair<int, int>> daubed;
    std::set<int> lines;
    std::vector<std::string> moves;

private:
    std::vector<bool> operation_;
};

class SimulatedPlayerTest : public ::testing::Test {
protected:
    // Acts at every frame start from..to (inclusive), frames of 1/32 s.
    void ActFrom(double from, double to) {
        // The small tolerance keeps the last frame in the span.
        for (double t = from; t <= to + 1e-9; t += kFrame) {
            player_.Act(t, table_);
        }
    }

    static constexpr double kFrame = 1.0 / 32.0;
    FakeTable table_{2};
    SimulatedPlayer player_{{1.0, false, 0.0}, 5};
};

TEST_F(SimulatedPlayerTest, TapsACalledNumberOneReactionAfterTheCallOnEveryCardInPlay) {
    player_.OnCardOperation(0.0, 0, true);
    player_.OnCardOperation(0.0, 1, true);
    table_.called[0][3] = 2.0;
    table_.called[1][7] = 2.0;
    // The call at 2.0 is due at 3.0; 2.96875 is the last frame before that.
    ActFrom(2.0, 2.96875);
    EXPECT_TRUE(table_.moves.empty());
    ActFrom(3.0, 4.0);
    EXPECT_EQ(table_.moves, (std::vector<std::string>{"tap 0:3", "tap 1:7"}));
}

TEST_F(SimulatedPlayerTest, TapsWhatWasCalledWhileACardWasOutOfPlayOneReactionAfterItsReturn) {
    player_.OnCardOperation(0.0, 0, true);
    table_.SetOperation(0, false);
    // The card leaves at 1.0, before the call at 1.5, so the reaction to that call runs out at 2.5
    // with the card still out of play.
    player_.OnCardOperation(1.0, 0, false);
    table_.called[0][4] = 1.5;
    ActFrom(1.5, 5.0);
    EXPECT_TRUE(table_.moves.empty());
    table_.SetOperation(0, true);
    player_.OnCardOperation(5.0, 0, true);
    // The wait counts from the return at 5.0, not from the call: nothing up to 5.96875, the tap at
    // 6.0.
    ActFrom(5.0, 5.96875);
    EXPECT_TRUE(table_.moves.empty());
    ActFrom(6.0, 6.0);
    EXPECT_EQ(table_.moves, std::vector<std::string>{"tap 0:4"});
}

TEST_F(SimulatedPlayerTest, PressesBingoOneReactionAfterTheLineOnlyWhilePlayingAndInOperation) {
    player_.OnCardOperation(0.0, 0, true);
    player_.OnDaub(2.0, 0);
    table_.lines.insert(0);
    // One reaction after the daub at 2.0 is 3.0, which falls inside this pause, so the press has
    // to wait for play to resume.
    table_.playing = false; // a power-up pauses the round
    ActFrom(2.0, 4.0);
    EXPECT_TRUE(table_.moves.empty());
    table_.playing = true;
    // The line stays in the table after the press, so a single move shows that the player
    // remembers having claimed it.
    ActFrom(4.03125, 6.0);
    EXPECT_EQ(table_.moves, std::vector<std::string>{"bingo 0"}) << "pressed once, when playing again";
}

TEST_F(SimulatedPlayerTest, WithTheCardsDaubingItOnlyClaims) {
    SimulatedPlayer claimer({1.0, true, 0.0}, 5);
    claimer.OnCardOperation(0.0, 0, true);
    // This cell stays called and undaubed throughout, so a player that still tapped would add a
    // move.
    table_.called[0][3] = 1.0;
    claimer.OnDaub(1.0, 0);
    table_.lines.insert(0);
    for (double t = 1.0; t <= 3.0; t += kFrame) {
        claimer.Act(t, table_);
    }
    EXPECT_EQ(table_.moves, std::vector<std::string>{"bingo 0"});
}

TEST_F(SimulatedPlayerTest, WrongClaimsGoToACardWithoutALineAndDrawFromThePlayersOwnGenerator) {
    SimulatedPlayer guesser({1.0, true, 1.0}, 5);
    table_.lines.insert(0);
    // Notes the first value the seed gives, then seeds again; a draw by the player would move the
    // generator on and change the value read at the end.
    plat::Random::Seed(11);
    const float firstGameDraw = plat::Random::Value();
    plat::Random::Seed(11);
    guesser.OnCall(1.0);
    guesser.OnCall(2.0);
    for (double t = 1.0; t <= 3.0; t += kFrame) {
        guesser.Act(t, table_);
    }
    // Card 0's line is claimed; each call's wrong press finds card 1, the one without a line.
    EXPECT_EQ(table_.moves, (std::vector<std::string>{"bingo 0", "bingo 1", "bingo 1"}));
    EXPECT_EQ(plat::Random::Value(), firstGameDraw) << "the game's generator was drawn from";
    // The generator is static state, so the seed set here must not carry over into other tests.
    plat::Random::Reset();
}

} // namespace
} // namespace bingo::tools
