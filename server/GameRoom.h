#pragma once

#include "data/common/UserBaseInfo.h"
#include "data/net/GetBingoMsgBack.h"
#include "data/net/RounderDataChangeMsg.h"
#include "data/net/RounderStateMsgCont.h"
#include "server/RoomOutbox.h"
#include "server/RoomTiming.h"
#include "server/RoundPlanner.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace bingo::server {

// One room of a level and its rounds: waiting with a countdown (0), calling (1), resting (2, only when set by
// hand) and over (3), then waiting again. Time is the caller's clock in milliseconds; Tick catches up with
// every call and state change due by then, each at its own due time; the owner ticks after every request.
class GameRoom {
public:
    // A late player may still join the running round while fewer numbers than this are called.
    static constexpr std::size_t kHalfWayCallLimit = 10;
    // No pattern of a card can be complete with fewer called numbers (four corners with the free centre).
    static constexpr std::size_t kFewestCallsForBingo = 4;

    GameRoom(std::int32_t level, const RoomTiming& timing, RoundPlanner& planner, RoomOutbox& outbox,
             std::int64_t nowMs);

    [[nodiscard]] std::int32_t Level() const { return level_; }
    [[nodiscard]] std::int32_t NowState() const { return state_; }

    void Enter(const UserBaseInfo& player);
    // True when the player was in the room.
    bool Leave(std::string_view gameId);
    [[nodiscard]] bool HasMember(std::string_view gameId) const;
    // True when the player holds cards in the running round.
    [[nodiscard]] bool IsPlaying(std::string_view gameId) const;
    // A player without a connection keeps a seat only while playing the running round.
    void Disconnected(std::string_view gameId);

    // The card count for the coming round, or for the running one while it can still be joined half-way.
    // False for a count the game does not sell or a player outside the room.
    bool SelectCards(std::string_view gameId, std::int32_t cardCount, std::int64_t nowMs);
    // The rank of a right claim on one of the player's cards in the running round; none for any other claim.
    std::optional<GetBingoMsgBack> Claim(std::string_view gameId, std::int32_t panelIndex, bool rightClaim,
                                         std::int64_t nowMs);

    [[nodiscard]] RounderStateMsgCont State(std::int64_t nowMs) const;
    [[nodiscard]] RounderDataChangeMsg Counters() const;
    [[nodiscard]] const std::vector<UserBaseInfo>& Winners() const { return winners_; }

    void Tick(std::int64_t nowMs);
    // Puts the room into the state for the given time (state 1 starts a round at once).
    void ForceState(std::int32_t state, std::int64_t durationMs, std::int64_t nowMs);

private:
    struct Member {
        UserBaseInfo info;
        bool connected = true;
        std::int32_t comingCards = 0;
        std::int32_t roundCards = 0;
        std::vector<std::int32_t> ranks;
        std::set<std::int32_t> claimedPanels;
    };

    void EnterState(std::int32_t state, std::int64_t startMs, std::int64_t durationMs);
    void StartRound(std::int64_t startMs);
    void CallNext(std::int64_t callMs);
    void EndRound(std::int64_t endMs);
    void RecountBingos();
    [[nodiscard]] bool HasComingCards() const;
    [[nodiscard]] std::int64_t NextCallMs() const;
    void PushStart(std::string_view gameId, const Member& member, bool halfWay, std::int64_t nowMs);
    void PushCounters();
    void PushToAll(int messageId, const std::string& text);

    std::int32_t level_;
    const RoomTiming& timing_;
    RoundPlanner& planner_;
    RoomOutbox& outbox_;

    std::int32_t state_ = 0;
    std::int64_t stateEndMs_ = 0;
    std::int32_t rounderTimes_ = 0;
    std::int32_t callSpeedMs_ = 0;
    std::vector<std::int32_t> plan_;
    std::vector<std::int32_t> called_;
    std::int64_t lastCallMs_ = 0;
    std::int32_t allBingoCount_ = 0;
    std::int32_t nowBingoCount_ = 0;
    std::optional<std::int64_t> bingosUsedUpMs_;
    std::vector<UserBaseInfo> winners_;
    std::map<std::string, Member, std::less<>> members_;
};

} // namespace bingo::server
