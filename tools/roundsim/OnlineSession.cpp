/*
 * Takes a guest into a level's room through a chain of requests in which each reply handler checks
 * the answer and sends the next request. stage_ names the step being waited for; a refusal sets it
 * to Failed, leaves a text in failure_ and ends the chain. PickCards is a separate request for the
 * caller to make once ready() is true, and the round's start push comes through its own listener
 * into startPush_.
 */
#include "tools/roundsim/OnlineSession.h"

#include "data/net/NetDefine.h"
#include "data/net/NetMessage.h"
#include "data/net/NetSting.h"
#include "data/net/NetworkCode.h"
#include "data/net/NetworkManager.h"
#include "data/player/KXPlayer.h"
#include "data/player/PlayerData.h"
#include "data/storage/AccountDataManager.h"
#include "data/storage/GameDataBaseManger.h"
#include "framework/AppConst.h"
#include "toolkit/base/JsonWriter.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <utility>

namespace bingo::tools {
namespace {

constexpr int kGuestUserType = 1;

std::string Compact(const JsonObject& body) {
    return JsonWriter::Write(body, JsonWriter::Style::Compact);
}

int CodeOf(const std::string& json) {
    return MiniJsonExtensions::GetInt(MiniJsonExtensions::DecodeJson(json), NetSting::code);
}

} // namespace

OnlineSession::OnlineSession(ServerAddress server, std::uint32_t seed, int level, int cardCount)
    : server_(std::move(server)), uniqueId_(GuestUniqueId(seed)), level_(level), cardCount_(cardCount) {}

void OnlineSession::End() {
    // The flag limits the removal to a handler that was added, so End does nothing before the
    // connection or on a second call.
    if (listening_) {
        listening_ = false;
        NetworkManager::instance().RemoveStringEvent(
            NetMessage::StartGameMsg,
            NetworkManager::StringAction::Bind<&OnlineSession::OnStartPush>(shared_from_this()));
    }
}

std::string OnlineSession::GuestUniqueId(std::uint32_t seed) {
    // The same seed gives the same guest: seed 7 gives "roundsim-guest-7", so runs with one seed
    // ask for the same account.
    return "roundsim-guest-" + std::to_string(seed);
}

void OnlineSession::Fail(const std::string& why) {
    stage_ = Stage::Failed;
    failure_ = why;
}

void OnlineSession::Begin() {
    // The address must be in place before SendConnect, which is handed only the handler.
    AppConst::ServerIp = server_.host;
    AppConst::ServerPort = server_.port;
    stage_ = Stage::Connecting;
    NetworkManager::instance().SendConnect(
        NetworkManager::ConnectFinish::Bind<&OnlineSession::OnConnected>(shared_from_this()));
}

void OnlineSession::OnConnected(bool ok) {
    if (!ok) {
        Fail("cannot connect to the game server at " + server_.host + ":" + std::to_string(server_.port));
        return;
    }
    NetworkManager& net = NetworkManager::instance();
    // Start pushes are listened for from here on, before the room is entered, so one that follows
    // the entry at once finds its handler.
    net.AddStringEvent(NetMessage::StartGameMsg,
                       NetworkManager::StringAction::Bind<&OnlineSession::OnStartPush>(shared_from_this()));
    listening_ = true;
    stage_ = Stage::Registering;
    net.SendStringMessage(
        NetMessage::Register,
        Compact({{"UniqueId", uniqueId_}, {"Name", uniqueId_}, {"UserType", kGuestUserType}}),
        NetworkManager::StringAction::Bind<&OnlineSession::OnRegistered>(shared_from_this()), kReplySeconds);
}

void OnlineSession::OnRegistered(int /*id*/, const std::string& json) {
    const std::optional<JsonObject> body = MiniJsonExtensions::DecodeJson(json);
    // An absent GameId becomes an empty string, which counts as a refusal even when the code says
    // success, because the login has to send the id.
    gameId_ = MiniJsonExtensions::GetString(MiniJsonExtensions::GetHashtable(body, NetSting::msg), "GameId")
                  .ValueOr("");
    if (MiniJsonExtensions::GetInt(body, NetSting::code) != NetworkCode::SuccessCode || gameId_.empty()) {
        Fail("the guest registration was refused: " + json);
        return;
    }
    stage_ = Stage::LoggingIn;
    NetworkManager::instance().SendStringMessage(
        NetMessage::Login, Compact({{"UniqueId", uniqueId_}, {"GameId", gameId_}, {"Version", 0}}),
        NetworkManager::StringAction::Bind<&OnlineSession::OnLoggedIn>(shared_from_this()), kReplySeconds);
}

void OnlineSession::OnLoggedIn(int /*id*/, const std::string& json) {
    if (CodeOf(json) != NetworkCode::SuccessCode) {
        Fail("the guest login was refused: " + json);
        return;
    }
    // The guest's files are opened before UploadDocuments reads and changes the profile.
    AccountDataManager::Init(uniqueId_);
    GameDataBaseManger::instance().Init(uniqueId_);
    const std::optional<JsonObject> body = MiniJsonExtensions::DecodeJson(json);
    const JsonObject* stored = MiniJsonExtensions::GetHashtable(body, NetSting::msg);
    // An empty text means that the server holds no profile for this guest yet. The upload names no
    // reply handler, so the request for the room follows it at once.
    if (MiniJsonExtensions::GetString(stored, "PlayerData").ValueOr("").empty()) {
        UploadDocuments();
    }
    stage_ = Stage::Entering;
    NetworkManager::instance().SendStringMessage(
        NetMessage::PlayerInOutRoom,
        Compact({{std::string(NetSting::code), NetDefine::InRoomCode},
                 {"Reconnect", false},
                 {"GameLevel", level_}}),
        NetworkManager::StringAction::Bind<&OnlineSession::OnEntered>(shared_from_this()), kReplySeconds);
}

void OnlineSession::UploadDocuments() {
    // The profile names the account it belongs to, as the login leaves it.
    PlayerData& profile = *PlayerData::i();
    profile.uniqueId = uniqueId_;
    profile.gameId = gameId_;
    // The profile text is taken first: it carries the version before the raise.
    const std::string playerData = PlayerData::ToJson();
    const std::string kxPlayer = KXPlayer::ToJson();
    // With a profile at version 4, the text taken above says 4, while the message and the profile
    // in memory say 5.
    const std::int64_t version = ++profile.version;
    NetworkManager::instance().SendStringMessage(
        NetMessage::UpdatePlayerDetail,
        Compact({{"PlayerData", playerData}, {"KXPlayer", kxPlayer}, {"Version", version}}));
}

void OnlineSession::OnEntered(int /*id*/, const std::string& json) {
    if (CodeOf(json) != NetworkCode::SuccessCode) {
        Fail("the room of level " + std::to_string(level_) + " was refused: " + json);
        return;
    }
    stage_ = Stage::InRoom;
}

void OnlineSession::PickCards() {
    // A push left from an earlier round is dropped before the request goes out, so the next one
    // taken arrived after this choice.
    startPush_.reset();
    NetworkManager::instance().SendStringMessage(
        NetMessage::PlayerSelectCard, Compact({{std::string(NetSting::msg), cardCount_}}),
        NetworkManager::StringAction::Bind<&OnlineSession::OnCardsPicked>(shared_from_this()), kReplySeconds);
}

void OnlineSession::OnCardsPicked(int /*id*/, const std::string& json) {
    // Success needs no step here, since the round begins with the start push. A refusal also turns
    // ready() false.
    if (CodeOf(json) != NetworkCode::SuccessCode) {
        Fail("the choice of " + std::to_string(cardCount_) + " cards was refused: " + json);
    }
}

std::optional<std::string> OnlineSession::TakeStartPush() {
    return std::exchange(startPush_, std::nullopt);
}

void OnlineSession::OnStartPush(int /*id*/, const std::string& json) {
    // A round of the room that the player holds no cards in is not the player's.
    if (MiniJsonExtensions::GetBool(MiniJsonExtensions::DecodeJson(json), "IsInGame", true)) {
        startPush_ = json;
    }
}

} // namespace bingo::tools
