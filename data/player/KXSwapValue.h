#pragma once

#include "data/common/GameState.h"
#include "data/common/ItemType.h"
#include "data/net/RounderStateMsgCont.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bingo {

// The unsaved state of the session and of the current round, at its start values when the process starts.
// Main thread only.
class KXSwapValue {
public:
    static constexpr std::int32_t kDefaultCardCount = 6;
    static constexpr std::int32_t kDefaultSmallLevel = 2;
    static constexpr std::int32_t kSidePanelView = 1;
    static constexpr std::int32_t kCalledNumbersView = 2;
    static constexpr std::int32_t kNoRounderPlayed = -1;

    KXSwapValue() = delete;

    [[nodiscard]] static GameState gameState();
    // A state other than the current one is kept and bus message 103 (OnGameMainStateChange) posted with
    // the state before it; the current state again does nothing.
    static void gameState(GameState state);

    static inline ItemType nowUseToolState = ItemType::None; // a power-up waiting for the player's choice
    static inline std::int32_t nowRounderCardCount = kDefaultCardCount;
    static inline std::int32_t nowRounderBet = 1;
    static inline bool nowRounderHavePreventBadBingo = false;
    static inline std::int32_t nowRounderPlayLevel = 1; // GameLevelConfig.level of the current round
    static inline std::int32_t nowRounderSmallLevel = kDefaultSmallLevel;
    static inline std::optional<std::vector<std::int32_t>> getBingoRanks; // ranks of the last online round
    static inline RounderStateMsgCont nowRounderData;                     // the server's current round
    static inline bool isPlayOnline = false;
    static inline bool isGameIn = false; // inside a room on the server
    static inline bool joinByHalfWay = false;
    static inline std::int32_t gameInRightShowType = kSidePanelView; // or kCalledNumbersView
    static inline std::vector<std::string> nowRounderCaptures;
    static inline bool nowRounderIsShare = false;
    static inline std::int32_t playerLastRounderTimes = kNoRounderPlayed; // server round number last played

private:
    static inline GameState gameState_ = GameState::None;
};

} // namespace bingo
