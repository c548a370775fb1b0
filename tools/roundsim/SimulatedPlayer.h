#pragma once

#include "platform/core/MersenneRandom.h"

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace bingo::tools {

// What the simulated player sees of the round and the moves it can make; cards by index, cells by their
// column-major place.
class PlayerTable {
public:
    struct CalledCell {
        int cell = 0;
        double calledAt = 0.0; // game time of the call; 0 for a number called before the round opened
    };

    virtual ~PlayerTable() = default;

    [[nodiscard]] virtual int cardCount() const = 0;
    [[nodiscard]] virtual bool isPlaying() const = 0;
    [[nodiscard]] virtual bool InOperation(int card) const = 0;
    // The cells whose number has been called and that are not daubed, in place order.
    [[nodiscard]] virtual std::vector<CalledCell> CalledUndaubedCells(int card) const = 0;
    // Whether a line of the card is complete by its daubs.
    [[nodiscard]] virtual bool HasDaubedLine(int card) const = 0;
    virtual void Tap(int card, int cell) = 0;
    virtual void PressBingo(int card) = 0;
};

// A player with a fixed reaction time: taps each called, undaubed number of every card in Operation
// `reaction` seconds after the call or after the card's return to Operation (unless the cards daub
// themselves), presses BINGO `reaction` after a line completes while the round is Playing and the card in
// Operation, and, with a chance per call, presses BINGO on a card without a line `reaction` after the call.
// Its choices draw from a generator of its own, so the game's draws are never shifted. It acts when asked
// at the start of a frame, on what it has been told of the round.
class SimulatedPlayer {
public:
    struct Settings {
        double reaction = 1.0;
        bool autoDaub = false;
        double wrongClaims = 0.0;
    };

    SimulatedPlayer(Settings settings, std::uint32_t seed);

    // A new round: everything remembered of the last one goes.
    void NewRound();

    // What happened in the round, at game time t.
    // A number was called.
    void OnCall(double t);
    void OnCardOperation(double t, int card, bool inOperation);
    // A cell of the card was daubed.
    void OnDaub(double t, int card);

    // The moves due by game time now, made on the table.
    void Act(double now, PlayerTable& table);

private:
    void TapDue(double now, PlayerTable& table);
    void ClaimDue(double now, PlayerTable& table);
    void WrongClaimDue(double now, PlayerTable& table);
    [[nodiscard]] bool Due(double since, double now) const;

    Settings settings_;
    plat::MersenneRandom random_;
    // When each card last entered Operation; none while out of it.
    std::map<int, double> operationSince_;
    std::map<int, double> lastDaub_;
    // When a card's line was seen complete; true once its BINGO was pressed for it.
    std::map<int, std::pair<double, bool>> lines_;
    // The calls whose wrong BINGO press is still to come.
    std::vector<double> wrongClaimsDue_;
};

} // namespace bingo::tools
