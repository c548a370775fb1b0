/*
 * Handles the server's replies to registering and logging in, and syncs the player documents. A
 * registration reply fills in the profile's ids and leads to a login, directly or by way of the
 * data copy. An accepted login syncs the documents, stores the login record and starts the game; a
 * refused one falls back to a single registration. Server documents are read as a test before the
 * login counts as done, because the error dialog no longer opens afterwards.
 */
#include "data/net/NetDefine.h"
#include "data/net/NetMessage.h"
#include "data/net/NetSting.h"
#include "data/net/NetworkCode.h"
#include "data/net/NetworkManager.h"
#include "data/player/AccountJsonDocument.h"
#include "data/player/KXPlayer.h"
#include "data/player/KXSwapValue.h"
#include "data/player/PlayerData.h"
#include "framework/SampleDataKey.h"
#include "framework/TipUIManagerCtrl.h"
#include "platform/io/PreferenceStore.h"
#include "session/GameResUpdateUICtrl.h"
#include "toolkit/base/JsonError.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <memory>

namespace bingo {
namespace {

// A text value of the table; none when it is missing or not a text.
std::optional<std::string> TextOf(const JsonObject* table, std::string_view key) {
    // A null table counts as having no value. An empty text is still a value, unlike a missing
    // one.
    const JsonValue* value = table != nullptr ? table->Find(key) : nullptr;
    const std::string* text = value != nullptr ? value->If<std::string>() : nullptr;
    return text != nullptr ? std::optional<std::string>(*text) : std::nullopt;
}

} // namespace

void GameResUpdateUICtrl::OnReceiveReisterMessage(int /*id*/, const std::string& text) {
    const std::optional<JsonObject> reply = MiniJsonExtensions::DecodeJson(text);
    if (MiniJsonExtensions::GetInt(reply, NetSting::code) != NetworkCode::SuccessCode) {
        // Refused: the dialog offers a retry or offline play rather than a screen where nothing happens.
        ShowDisconnectError();
        return;
    }
    const JsonObject* msg = MiniJsonExtensions::GetHashtable(reply, NetSting::msg);
    const std::shared_ptr<PlayerData> profile = PlayerData::i();
    // The ids go into the profile first: DoDataCopy copies that profile, and SendLogin reads its
    // ids when it sends.
    profile->uniqueId = TextOf(msg, "UniqueId").value_or("");
    profile->gameId = TextOf(msg, "GameId").value_or("");
    profile->playerType = MiniJsonExtensions::GetInt(msg, "UserType");
    if (MiniJsonExtensions::GetBool(msg, "IsNeedCopy", false)) {
        // OnCopyDataGustToFB sends the login once the folders are moved, so none is sent here.
        DoDataCopy(profile->uniqueId);
        return;
    }
    SendLogin();
}

void GameResUpdateUICtrl::OnReciveLoginMessage(int /*id*/, const std::string& text) {
    if (isLoggedIn_) {
        return;
    }
    const std::optional<JsonObject> reply = MiniJsonExtensions::DecodeJson(text);
    if (MiniJsonExtensions::GetInt(reply, NetSting::code) != NetworkCode::SuccessCode) {
        // One registration per screen: a login refused after it would register again without end.
        if (hasRegistered_) {
            ShowDisconnectError();
            return;
        }
        const std::shared_ptr<PlayerData> profile = PlayerData::i();
        SendRegister(profile->playerType, profile->uniqueId);
        return;
    }
    const int dir = MiniJsonExtensions::GetInt(reply, "SyncDir");
    const JsonObject* msg = MiniJsonExtensions::GetHashtable(reply, NetSting::msg);
    // Must come before isLoggedIn_ is set: ShowDisconnectError does nothing after that, and a
    // malformed reply would open no dialog.
    if (dir == NetDefine::DataSyncDir_S_C && !ReadServerDocuments(msg)) {
        ShowDisconnectError();
        return;
    }
    isLoggedIn_ = true;
    // The sync can replace the profile, so the login record is saved after it and takes its ids
    // from the new one.
    SyncPlayerData(dir, msg);
    KXSwapValue::isPlayOnline = true;
    SaveLoginMessage();
    DoStartGame();
}

void GameResUpdateUICtrl::SyncPlayerData(int dir, const JsonObject* userData) {
    if (dir == NetDefine::DataSyncDir_S_C) {
        Do_S2C_Aync(userData);
    } else if (dir == NetDefine::DataSyncDir_C_S) {
        Do_C2S_Aync();
    }
}

std::optional<GameResUpdateUICtrl::ServerDocuments>
GameResUpdateUICtrl::ReadServerDocuments(const JsonObject* userData) {
    const std::optional<std::string> playerData = TextOf(userData, "PlayerData");
    const std::optional<std::string> kxPlayer = TextOf(userData, "KXPlayer");
    const JsonValue* version = userData != nullptr ? userData->Find("Version") : nullptr;
    // The kind is checked so that the integer pointer below can be dereferenced; a Version sent as
    // the text "3" refuses the whole reply.
    if (!playerData || !kxPlayer || version == nullptr || version->Kind() != JsonKind::Integer) {
        return std::nullopt;
    }
    try {
        // Decoded only as a test, with the results dropped. An empty result and a JsonError both
        // refuse the reply, so a bad second document cannot leave the first one already applied.
        if (!PlayerData::DecodeJson(*playerData) || !AccountJsonDocument::Decode<KXPlayer>(*kxPlayer)) {
            return std::nullopt;
        }
    } catch (const JsonError&) {
        return std::nullopt;
    }
    return ServerDocuments{*playerData, *kxPlayer, *version->If<std::int64_t>()};
}

void GameResUpdateUICtrl::Do_S2C_Aync(const JsonObject* clientData) {
    if (const std::optional<ServerDocuments> documents = ReadServerDocuments(clientData)) {
        ApplyServerDocuments(*documents);
    }
}

void GameResUpdateUICtrl::ApplyServerDocuments(const ServerDocuments& documents) {
    PlayerData::ReInit(documents.playerData);
    KXPlayer::ReInit(documents.kxPlayer);
    // ReInit replaces the profile, so the version is set on the new one, and before the save so
    // that it is stored too.
    PlayerData::i()->version = documents.version;
    PlayerData::Save(false);
    KXPlayer::Save(true);
}

void GameResUpdateUICtrl::Do_C2S_Aync() {
    // The profile text is taken first: it carries the version before the raise.
    const std::string playerData = PlayerData::ToJson();
    const std::string kxPlayer = KXPlayer::ToJson();
    // From version 7, the profile text says 7 while the separate Version field and the profile in
    // memory say 8.
    const std::int64_t version = ++PlayerData::i()->version;
    const JsonObject body{{"PlayerData", playerData}, {"KXPlayer", kxPlayer}, {"Version", version}};
    NetworkManager::instance().SendStringMessage(NetMessage::UpdatePlayerDetail,
                                                 MiniJsonExtensions::ToJson(body));
}

void GameResUpdateUICtrl::SaveLoginMessage() {
    const std::shared_ptr<PlayerData> profile = PlayerData::i();
    // DoAutoLogin reads uniqueId and gameId back, and starts no automatic login from an empty
    // gameId.
    const JsonObject record{
        {"uniqueId", profile->uniqueId}, {"playerType", profile->playerType}, {"gameId", profile->gameId}};
    plat::PreferenceStore::Shared().SetString(SampleDataKey::lastLoginInfoKey,
                                              MiniJsonExtensions::ToJson(record));
}

} // namespace bingo
