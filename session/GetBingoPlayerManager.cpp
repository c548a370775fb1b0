/*
 * Keeps the list of players who got a bingo in step with the server and announces changes over the
 * message bus. Server messages arrive as JSON text; each handler checks the code, and ReadPlayers
 * turns the array under "Msg" into records. A push adds to the list, the reply to
 * UpdateBingoUserList replaces it, and a round start or the clear message empties it. A player's
 * rank is the place in the list, so the order must be kept.
 */
#include "session/GetBingoPlayerManager.h"

#include "data/net/NetMessage.h"
#include "data/net/NetworkCode.h"
#include "data/net/NetworkManager.h"
#include "framework/MessageManger.h"
#include "framework/ProjectMessage.h"
#include "framework/Util.h"
#include "toolkit/base/JsonError.h"
#include "toolkit/base/JsonWriter.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <optional>

namespace bingo {
namespace {

using StringAction = NetworkManager::StringAction;
using BusHandler = MessageManger::Handler;

constexpr std::string_view kMsgKey = "Msg";

} // namespace

// Takes back each registration made in Init, since a binding left behind would point to a
// destroyed object. Either manager may already be gone when this one ends, hence the two exists()
// checks.
GetBingoPlayerManager::~GetBingoPlayerManager() {
    if (NetworkManager::exists()) {
        auto& net = NetworkManager::instance();
        net.RemoveStringEvent(NetMessage::HavePlayerGetBingo,
                              StringAction::Bind<&GetBingoPlayerManager::OnHavePlayerGetBingo>(*this));
        net.RemoveStringEvent(NetMessage::GetAllBingoPlayer,
                              StringAction::Bind<&GetBingoPlayerManager::OnGetAllBingoPlayer>(*this));
        net.RemoveStringEvent(NetMessage::StartGameMsg,
                              StringAction::Bind<&GetBingoPlayerManager::OnStartGame>(*this));
    }
    if (MessageManger::exists()) {
        MessageManger::instance().RemoveEvent(
            ProjectMessage::ClearnLastRounderData,
            BusHandler::Bind<&GetBingoPlayerManager::OnClearnLastRounderData>(*this));
    }
}

void GetBingoPlayerManager::Init() {
    auto& net = NetworkManager::instance();
    net.AddStringEvent(NetMessage::HavePlayerGetBingo,
                       StringAction::Bind<&GetBingoPlayerManager::OnHavePlayerGetBingo>(*this));
    net.AddStringEvent(NetMessage::GetAllBingoPlayer,
                       StringAction::Bind<&GetBingoPlayerManager::OnGetAllBingoPlayer>(*this));
    net.AddStringEvent(NetMessage::StartGameMsg,
                       StringAction::Bind<&GetBingoPlayerManager::OnStartGame>(*this));
    MessageManger::instance().AddEvent(
        ProjectMessage::ClearnLastRounderData,
        BusHandler::Bind<&GetBingoPlayerManager::OnClearnLastRounderData>(*this));
}

void GetBingoPlayerManager::UpdateBingoUserList() {
    // The answer comes later, in OnGetAllBingoPlayer; until then bingoPlayers() still returns the
    // old list.
    NetworkManager::instance().SendStringMessage(NetMessage::GetAllBingoPlayer, "");
}

// A player with several bingos has several ranks: for a list of A, B, A the result for A is 1 and
// 3.
std::vector<int> GetBingoPlayerManager::GetPlayerRanks(std::string_view gameid) const {
    std::vector<int> ranks;
    for (std::size_t index = 0; index < bingoPlayers_.size(); ++index) {
        if (bingoPlayers_[index].gameId == gameid) {
            ranks.push_back(static_cast<int>(index) + 1);
        }
    }
    return ranks;
}

void GetBingoPlayerManager::OnHavePlayerGetBingo(int /*id*/, const std::string& json) {
    const std::optional<JsonObject> body = MiniJsonExtensions::DecodeJson(json);
    if (MiniJsonExtensions::GetInt(body, "Code") != NetworkCode::ServerNotifiCode) {
        return;
    }
    for (UserBaseInfo& user : ReadPlayers(MiniJsonExtensions::GetArrayList(body, kMsgKey))) {
        // The append comes before the message, so that size() is the new player's position: with 4
        // in the list, a push of two players posts 5 and then 6. It must copy, because the record
        // is moved into the message afterwards.
        bingoPlayers_.push_back(user);
        MessageManger::SendMessage(
            ProjectMessage::HavePlayerGetBingo,
            BingoPlayerArrival{static_cast<int>(bingoPlayers_.size()), std::move(user)});
    }
}

void GetBingoPlayerManager::OnGetAllBingoPlayer(int /*id*/, const std::string& json) {
    const std::optional<JsonObject> body = MiniJsonExtensions::DecodeJson(json);
    // With another code the old list stays and the update is still posted, so a waiting listener
    // hears of a failed request too. A missing "Msg" is treated like an empty one.
    if (MiniJsonExtensions::GetInt(body, "Code") == NetworkCode::SuccessCode) {
        bingoPlayers_.clear();
        const JsonArray* list = MiniJsonExtensions::GetArrayList(body, kMsgKey);
        if (list == nullptr || list->empty()) {
            return;
        }
        bingoPlayers_ = ReadPlayers(list);
    }
    MessageManger::SendMessage(ProjectMessage::BingoUserListUpdate);
}

// Message 25 with another code is no round start and leaves the list alone.
void GetBingoPlayerManager::OnStartGame(int /*id*/, const std::string& json) {
    if (MiniJsonExtensions::GetInt(MiniJsonExtensions::DecodeJson(json), "Code") ==
        NetworkCode::ServerNotifiCode) {
        bingoPlayers_.clear();
    }
}

void GetBingoPlayerManager::OnClearnLastRounderData(int /*id*/, const std::any& /*message*/) {
    bingoPlayers_.clear();
}

std::vector<UserBaseInfo> GetBingoPlayerManager::ReadPlayers(const JsonArray* list) {
    std::vector<UserBaseInfo> players;
    if (list == nullptr) {
        return players;
    }
    for (const JsonValue& element : *list) {
        // The try block sits inside the loop, so a bad element costs only itself. If the second of
        // three throws, the first and third are returned, and the third moves up to second place.
        try {
            // Each element goes through its text, as every player record the game reads.
            std::optional<UserBaseInfo> user = MiniJsonExtensions::NewDecodeJosn<UserBaseInfo>(
                JsonWriter::Write(element, JsonWriter::Style::Compact));
            // An element that decodes to nothing is dropped as well, without a warning.
            if (user) {
                players.push_back(std::move(*user));
            }
        } catch (const JsonError& error) {
            Util::LogWarning(std::string("GetBingoPlayerManager: a winner that does not read is skipped: ") +
                             error.what());
        }
    }
    return players;
}

} // namespace bingo
