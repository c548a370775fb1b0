#pragma once

#include "data/common/GameState.h"
#include "platform/core/HookId.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "round/BingoPanelCtrl.h"
#include "round/PanelSate.h"
#include "tools/roundsim/RoundTrace.h"
#include "tools/roundsim/SimulatedPlayer.h"

#include <any>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace bingo::tools {

// Watches one open round screen and writes what happens into the round's trace: the round state, the
// cards' states, the calls, the cells' items and daubs, the claim effects, the online replies and the
// recap, each at the game time of its frame since the screen opened. It is also the simulated player's
// view of the cards: the player's taps go to the card's DoClick at the cell's centre and its BINGO presses
// to the card's button handler, and both are written too. Watch after each phase of a frame and after
// each move of the player, so that events keep the order in which they happen. Main thread only.
class RoundRecorder : public PlayerTable, public std::enable_shared_from_this<RoundRecorder> {
public:
    struct Settings {
        bool online = false;
        double frameSeconds = 0.0;
    };

    // The round screen was opened at game time openTime; the player is told what happens.
    RoundRecorder(Settings settings, RoundTrace& trace, SimulatedPlayer& player, double openTime);
    ~RoundRecorder() override = default;

    RoundRecorder(const RoundRecorder&) = delete;
    RoundRecorder& operator=(const RoundRecorder&) = delete;

    // Subscribes to the bus and the server messages it writes down (the recorder is held by a shared
    // pointer), and unsubscribes again; StopListening must come before the recorder goes.
    void Listen();
    void StopListening();

    // Game seconds since the round screen opened, at the start of the current frame.
    [[nodiscard]] double now() const;
    // Looks at the round and writes down what changed since the last look; nothing once the summary is open.
    void Watch();
    // The summary has opened (the round screen is gone): the tally and the after values may be read.
    [[nodiscard]] bool summaryOpen() const { return summaryOpen_; }
    // The text the HUD's missed-balls banner was asked to show.
    void OnShowMissBall(const std::string& text);

    // Every card of the round once all are filled: bingo-cardgen's fields for each.
    [[nodiscard]] std::optional<JsonArray> CardsValue() const;

    // PlayerTable
    [[nodiscard]] int cardCount() const override;
    [[nodiscard]] bool isPlaying() const override;
    [[nodiscard]] bool InOperation(int card) const override;
    [[nodiscard]] std::vector<CalledCell> CalledUndaubedCells(int card) const override;
    [[nodiscard]] bool HasDaubedLine(int card) const override;
    void Tap(int card, int cell) override;
    void PressBingo(int card) override;

    // Bus 104, server 23, 26 and 29.
    void OnSelectRightNumber(int id, const std::any& message);
    void OnClaimReply(int id, const std::string& json);
    void OnRoundInfoReply(int id, const std::string& json);
    void OnGameOverPush(int id, const std::string& json);

private:
    using CellPtr = BingoPanelCtrl::NodePtr;

    // What the recorder last saw of a card.
    struct CardSeen {
        std::optional<PanelSate> state;
        std::array<NodeSelectState, kCardCellCount> daubs{};
        std::array<ItemType, kCardCellCount> items{};
        // Held, so that no later object can take the identity of one seen.
        std::set<std::shared_ptr<plat::Node>> effects;
    };

    [[nodiscard]] std::vector<plat::Ref<BingoPanelCtrl>> Panels() const;
    [[nodiscard]] plat::Ref<BingoPanelCtrl> Panel(int card) const;
    // The cells of the card by their place (column-major); empty before the card is built.
    [[nodiscard]] static std::vector<CellPtr> CellsByPlace(const BingoPanelCtrl& panel);
    [[nodiscard]] static std::vector<int> DaubedLines(const BingoPanelCtrl& panel);

    void WatchState();
    void WatchCalls();
    void WatchCard(int card, const BingoPanelCtrl& panel);
    void WatchEffects(int card, const BingoPanelCtrl& panel);
    void WatchSummary();
    [[nodiscard]] std::string EndReason() const;

    Settings settings_;
    RoundTrace& trace_;
    SimulatedPlayer& player_;
    double openTime_;

    // The round state last seen; at first the one the last round left.
    GameState state_;
    std::size_t calledSeen_ = 0;
    std::size_t calledBeforeOpen_ = 0;
    std::map<int, double> callTimes_;
    std::optional<double> lastCallAt_;
    std::vector<CardSeen> cards_;
    // The daub kind of each cell, from bus 104, until its daub is written; and the daubs written before
    // their kind arrived.
    std::map<CellPtr, int> kinds_;
    std::map<CellPtr, RoundTrace::EventId> daubsAwaitingKind_;
    // Online: the last counted-looking reply of each card (23, "Code" 1): its rank.
    std::map<int, int> claimRanks_;
    std::optional<double> resyncAt_;
    std::optional<std::string> recapText_;
    bool screenSeen_ = false;
    bool summaryOpen_ = false;
};

} // namespace bingo::tools
