#pragma once

#include "server/AccountService.h"
#include "server/GameRoom.h"
#include "server/RoomTiming.h"
#include "server/RoundPlanner.h"
#include "server/ServerRequest.h"
#include "server/ServerSender.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace bingo::server {

// The rooms of every level and the room messages: enter or leave (24), round state (26), card count (28),
// claims (23), winners (30) and room change (35). Each level has a few rooms; a player sits in at most one.
class RoomService {
public:
    RoomService(const std::vector<std::int32_t>& levels, std::int32_t roomsPerLevel, const RoomTiming& timing,
                RoundPlanner& planner, ServerSender& sender, const AccountService& accounts,
                std::int64_t nowMs);

    // True when the message is one of the room messages (and was handled).
    bool Handle(const ServerRequest& request, std::int64_t nowMs);
    void Tick(std::int64_t nowMs);

    void Disconnected(std::string_view gameId);
    // Whether the player still has a seat, which is then theirs again.
    bool Reconnected(std::string_view gameId);

    // The first room of the level; null for a level without rooms.
    [[nodiscard]] GameRoom* FirstRoom(std::int32_t level);
    [[nodiscard]] const GameRoom* FirstRoom(std::int32_t level) const;
    [[nodiscard]] GameRoom* RoomOf(std::string_view gameId);

private:
    void InOut(const ServerRequest& request);
    void RoundInfo(const ServerRequest& request, std::int64_t nowMs);
    void SelectCard(const ServerRequest& request, std::int64_t nowMs);
    void Claim(const ServerRequest& request, std::int64_t nowMs);
    void Winners(const ServerRequest& request);
    void ChangeRoom(const ServerRequest& request, std::int64_t nowMs);
    void ReplyCode(const ServerRequest& request, int code);

    ServerSender& sender_;
    const AccountService& accounts_;
    std::map<std::int32_t, std::vector<std::unique_ptr<GameRoom>>> rooms_;
};

} // namespace bingo::server
