/*
 * Keeps the game rooms grouped by level and answers the room messages of players. Handle picks a
 * handler by message id; the handler finds the player's room through the game id of the link, lets
 * the room act and sends the reply. Who is in which room is known to the rooms alone, so RoomOf
 * searches them, and a player has to leave one room before entering another. Time is passed in
 * from outside as nowMs.
 */
#include "server/RoomService.h"

#include "data/net/NetDefine.h"
#include "data/net/NetMessage.h"
#include "data/net/NetSting.h"
#include "data/net/NetworkCode.h"
#include "server/ServerEnvelope.h"
#include "toolkit/base/FieldJson.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <algorithm>
#include <utility>

namespace bingo::server {

RoomService::RoomService(const std::vector<std::int32_t>& levels, std::int32_t roomsPerLevel,
                         const RoomTiming& timing, RoundPlanner& planner, ServerSender& sender,
                         const AccountService& accounts, std::int64_t nowMs)
    : sender_(sender), accounts_(accounts) {
    for (const std::int32_t level : levels) {
        auto& rooms = rooms_[level];
        // A level gets at least one room, even for a roomsPerLevel of 0 or less. A level listed
        // twice gets a second batch: {1, 1} with 2 rooms each makes 4 rooms for level 1.
        for (std::int32_t index = 0; index < std::max(roomsPerLevel, 1); ++index) {
            rooms.push_back(std::make_unique<GameRoom>(level, timing, planner, sender, nowMs));
        }
    }
}

// False means that the message is no room message and has had no reply. A refused room request
// still returns true, because its failure reply has been sent.
bool RoomService::Handle(const ServerRequest& request, std::int64_t nowMs) {
    switch (request.messageId) {
    case NetMessage::PlayerInOutRoom:
        InOut(request);
        return true;
    case NetMessage::GetRounderAllInfo:
        RoundInfo(request, nowMs);
        return true;
    case NetMessage::PlayerSelectCard:
        SelectCard(request, nowMs);
        return true;
    case NetMessage::HavePlayerGetBingo:
        Claim(request, nowMs);
        return true;
    case NetMessage::GetAllBingoPlayer:
        Winners(request);
        return true;
    case NetMessage::PlayerChangeRoom:
        ChangeRoom(request, nowMs);
        return true;
    default:
        return false;
    }
}

void RoomService::Tick(std::int64_t nowMs) {
    for (auto& [level, rooms] : rooms_) {
        for (const auto& room : rooms) {
            room->Tick(nowMs);
        }
    }
}

void RoomService::Disconnected(std::string_view gameId) {
    if (GameRoom* room = RoomOf(gameId)) {
        room->Disconnected(gameId);
    }
}

// True means that the player is still a member of a room, even when the account has no player info
// and Enter is skipped.
bool RoomService::Reconnected(std::string_view gameId) {
    GameRoom* room = RoomOf(gameId);
    if (room == nullptr) {
        return false;
    }
    if (const std::optional<UserBaseInfo> info = accounts_.PlayerInfo(gameId)) {
        room->Enter(*info);
    }
    return true;
}

GameRoom* RoomService::FirstRoom(std::int32_t level) {
    // The cast is sound because this overload runs on a non-const service; the lookup itself stays
    // in one place.
    return const_cast<GameRoom*>(std::as_const(*this).FirstRoom(level));
}

const GameRoom* RoomService::FirstRoom(std::int32_t level) const {
    // find, unlike operator[], adds no empty entry for an unknown level, which gives null here.
    const auto found = rooms_.find(level);
    return found != rooms_.end() && !found->second.empty() ? found->second.front().get() : nullptr;
}

// Asks the rooms one by one and returns the first that has the player, so the answer is unique
// only while a player is in one room at a time.
GameRoom* RoomService::RoomOf(std::string_view gameId) {
    for (auto& [level, rooms] : rooms_) {
        for (const auto& room : rooms) {
            if (room->HasMember(gameId)) {
                return room.get();
            }
        }
    }
    return nullptr;
}

void RoomService::InOut(const ServerRequest& request) {
    const std::string& gameId = request.link.GameId();
    const int code = MiniJsonExtensions::GetInt(request.body, NetSting::code);
    const bool reconnect = MiniJsonExtensions::GetBool(request.body, "Reconnect", false);
    const JsonObject keys{{"Reconnect", reconnect}};
    GameRoom* current = RoomOf(gameId);
    // Leaving succeeds without a room too, so a repeated request gets the same answer.
    if (code == NetDefine::OutRoomCode) {
        if (current != nullptr) {
            current->Leave(gameId);
        }
        sender_.Reply(request.link, request.messageId,
                      ServerEnvelope::WithMsg(NetworkCode::SuccessCode, NetDefine::OutRoomCode, keys));
        return;
    }
    const std::int32_t level = MiniJsonExtensions::GetInt(request.body, "GameLevel");
    // A player already in a room of this level stays there instead of being sent to the first one.
    // After a change to the second room, for example, entering the same level again keeps the
    // second room.
    GameRoom* target = current != nullptr && current->Level() == level ? current : FirstRoom(level);
    const std::optional<UserBaseInfo> info = accounts_.PlayerInfo(gameId);
    // Checked before the old room is left, so a failed request leaves the player where they were.
    // The reply returns the code that was sent.
    if (code != NetDefine::InRoomCode || target == nullptr || !info) {
        sender_.Reply(request.link, request.messageId,
                      ServerEnvelope::WithMsg(NetworkCode::FailCode, code, keys));
        return;
    }
    // Without this step the player would be a member of two rooms, and RoomOf could return the old
    // one.
    if (current != nullptr && current != target) {
        current->Leave(gameId);
    }
    target->Enter(*info);
    sender_.Reply(request.link, request.messageId,
                  ServerEnvelope::WithMsg(NetworkCode::SuccessCode, NetDefine::InRoomCode, keys));
}

void RoomService::RoundInfo(const ServerRequest& request, std::int64_t nowMs) {
    GameRoom* room = RoomOf(request.link.GameId());
    if (room == nullptr) {
        ReplyCode(request, NetworkCode::FailCode);
        return;
    }
    // {"Code": 1} asks for the state of the running round after a reconnect; an empty body is an update.
    const bool reconnectAsk =
        MiniJsonExtensions::GetInt(request.body, NetSting::code) == NetworkCode::SuccessCode;
    const JsonObject keys{{"Type", reconnectAsk ? NetDefine::ReconnectType : NetDefine::UpdateStateType}};
    sender_.Reply(
        request.link, request.messageId,
        ServerEnvelope::WithMsg(NetworkCode::SuccessCode, FieldJson::Write(room->State(nowMs)), keys));
}

void RoomService::SelectCard(const ServerRequest& request, std::int64_t nowMs) {
    GameRoom* room = RoomOf(request.link.GameId());
    const std::int32_t cardCount = MiniJsonExtensions::GetInt(request.body, NetSting::msg);
    // Having no room and being refused by the room end in the same failure code.
    const bool selected = room != nullptr && room->SelectCards(request.link.GameId(), cardCount, nowMs);
    ReplyCode(request, selected ? NetworkCode::SuccessCode : NetworkCode::FailCode);
}

void RoomService::Claim(const ServerRequest& request, std::int64_t nowMs) {
    GameRoom* room = RoomOf(request.link.GameId());
    const std::int32_t panelIndex = MiniJsonExtensions::GetInt(request.body, "PIndex");
    // Another code does not refuse the request; it reaches the room as a claim that is not right,
    // and the room decides what follows.
    const bool rightClaim = MiniJsonExtensions::GetInt(request.body, NetSting::code) == 1;
    const std::optional<GetBingoMsgBack> rank =
        room != nullptr ? room->Claim(request.link.GameId(), panelIndex, rightClaim, nowMs) : std::nullopt;
    if (!rank) {
        ReplyCode(request, NetworkCode::FailCode);
        return;
    }
    sender_.Reply(request.link, request.messageId,
                  ServerEnvelope::WithMsg(NetworkCode::SuccessCode, FieldJson::Write(*rank)));
}

void RoomService::Winners(const ServerRequest& request) {
    GameRoom* room = RoomOf(request.link.GameId());
    if (room == nullptr) {
        ReplyCode(request, NetworkCode::FailCode);
        return;
    }
    sender_.Reply(request.link, request.messageId,
                  ServerEnvelope::WithMsg(NetworkCode::SuccessCode, FieldJson::Write(room->Winners())));
}

void RoomService::ChangeRoom(const ServerRequest& request, std::int64_t nowMs) {
    const std::string& gameId = request.link.GameId();
    GameRoom* current = RoomOf(gameId);
    const std::optional<UserBaseInfo> info = accounts_.PlayerInfo(gameId);
    // The null check has to come first because IsPlaying is called on the room. A player who is
    // playing cannot change rooms.
    if (current == nullptr || current->IsPlaying(gameId) || !info) {
        ReplyCode(request, NetworkCode::FailCode);
        return;
    }
    auto& rooms = rooms_[current->Level()];
    // The search relies on the current room being in the list of its own level; otherwise `at`
    // would be the end and could not be advanced.
    const auto at =
        std::find_if(rooms.begin(), rooms.end(), [&](const auto& room) { return room.get() == current; });
    // Goes round the level's rooms in order: with three rooms, 0 to 1, 1 to 2 and 2 back to 0.
    // With a single room the next one is the current one, so the player leaves and enters it
    // again.
    GameRoom* next = std::next(at) != rooms.end() ? std::next(at)->get() : rooms.front().get();
    current->Leave(gameId);
    next->Enter(*info);
    // The state is taken after Enter, so it describes the new room with the player already in it.
    sender_.Reply(request.link, request.messageId,
                  ServerEnvelope::WithMsg(NetworkCode::SuccessCode, FieldJson::Write(next->State(nowMs))));
}

void RoomService::ReplyCode(const ServerRequest& request, int code) {
    sender_.Reply(request.link, request.messageId, ServerEnvelope::Code(code));
}

} // namespace bingo::server
