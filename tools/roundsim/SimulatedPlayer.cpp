/*
 * Turns what happened in a round into timed taps and BINGO presses. The On... methods only note
 * times, or draw whether a call will lead to a wrong claim; Act, called with the current time,
 * compares those notes with the reaction time and makes the moves that are due. NewRound must run
 * between rounds, since a card's claim is remembered until then.
 */
#include "tools/roundsim/SimulatedPlayer.h"

#include <algorithm>
#include <cstddef>

namespace bingo::tools {
namespace {

// Frame times are sums of binary fractions; this only absorbs the rounding of the reaction's addition.
constexpr double kTimeSlack = 1e-9;

} // namespace

SimulatedPlayer::SimulatedPlayer(Settings settings, std::uint32_t seed)
    : settings_(settings), random_(seed) {}

void SimulatedPlayer::NewRound() {
    operationSince_.clear();
    lastDaub_.clear();
    lines_.clear();
    wrongClaimsDue_.clear();
}

void SimulatedPlayer::OnCall(double t) {
    // With a chance of 0 nothing is drawn, so the generator does not advance.
    if (settings_.wrongClaims > 0.0 && random_.NextFloat(0.0F, 1.0F) < settings_.wrongClaims) {
        wrongClaimsDue_.push_back(t);
    }
}

void SimulatedPlayer::OnCardOperation(double t, int card, bool inOperation) {
    if (inOperation) {
        operationSince_[card] = t;
    } else {
        operationSince_.erase(card);
    }
}

void SimulatedPlayer::OnDaub(double t, int card) {
    lastDaub_[card] = t;
}

void SimulatedPlayer::Act(double now, PlayerTable& table) {
    if (!settings_.autoDaub) {
        TapDue(now, table);
    }
    ClaimDue(now, table);
    WrongClaimDue(now, table);
}

bool SimulatedPlayer::Due(double since, double now) const {
    // With a reaction of 1.0, something noted at 10.0 is due from the frame at 11.0 on.
    return now + kTimeSlack >= since + settings_.reaction;
}

void SimulatedPlayer::TapDue(double now, PlayerTable& table) {
    for (const auto& [card, since] : operationSince_) {
        if (!table.InOperation(card)) {
            continue;
        }
        // The later of the call and the card's return counts: a number called at 8.0 on a card
        // back at 9.5 is tapped from 10.5 with a reaction of 1.0.
        for (const PlayerTable::CalledCell& called : table.CalledUndaubedCells(card)) {
            // A tap may end the card's play (a BingoTool item): the rest waits for its return.
            if (Due(std::max(called.calledAt, since), now) && table.InOperation(card)) {
                table.Tap(card, called.cell);
            }
        }
    }
}

void SimulatedPlayer::ClaimDue(double now, PlayerTable& table) {
    for (int card = 0; card < table.cardCount(); ++card) {
        if (!lines_.contains(card) && table.HasDaubedLine(card)) {
            // The reaction runs from the last daub on the card, or from now when none was
            // reported.
            const auto daub = lastDaub_.find(card);
            lines_[card] = {daub != lastDaub_.end() ? daub->second : now, false};
        }
        auto line = lines_.find(card);
        if (line == lines_.end() || line->second.second || !Due(line->second.first, now)) {
            continue;
        }
        // A due claim that cannot be pressed yet keeps its false flag and is tried again at the
        // next Act.
        if (table.isPlaying() && table.InOperation(card)) {
            line->second.second = true;
            table.PressBingo(card);
        }
    }
}

void SimulatedPlayer::WrongClaimDue(double now, PlayerTable& table) {
    // Moves the due calls to the back and keeps the others in order, so one erase removes them.
    const auto due =
        std::ranges::stable_partition(wrongClaimsDue_, [&](double call) { return !Due(call, now); });
    const std::size_t dueCount = due.size();
    wrongClaimsDue_.erase(due.begin(), due.end());
    for (std::size_t press = 0; press < dueCount; ++press) {
        // The due calls are already erased, so a press that falls outside play is dropped, not
        // postponed.
        if (!table.isPlaying()) {
            continue;
        }
        // The candidates are gathered afresh for each press, as the press before may have changed
        // a card's state.
        std::vector<int> cards;
        for (int card = 0; card < table.cardCount(); ++card) {
            if (table.InOperation(card) && !table.HasDaubedLine(card)) {
                cards.push_back(card);
            }
        }
        if (!cards.empty()) {
            table.PressBingo(
                cards[static_cast<std::size_t>(random_.NextInt(0, static_cast<int>(cards.size())))]);
        }
    }
}

} // namespace bingo::tools
