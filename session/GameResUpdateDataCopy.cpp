/*
 * Moves a guest's stored data to another account, in one step before and one after a server reply.
 * DoDataCopy checks both ids, puts a copy of the profile in the timed cache and sends the request;
 * OnCopyDataGustToFB takes the copy out, closes the stores, moves the guest's folders, reopens the
 * stores under the new id and logs in. The stores must be closed before the move and reopened
 * after it. A refused id or a failed move ends in RefuseLogin.
 */
#include "data/net/NetMessage.h"
#include "data/net/NetSting.h"
#include "data/net/NetworkCode.h"
#include "data/net/NetworkManager.h"
#include "data/player/KXOther.h"
#include "data/player/KXPlayer.h"
#include "data/player/PlayerData.h"
#include "data/storage/AccountDataManager.h"
#include "data/storage/CacheDataManager.h"
#include "data/storage/GameDataBaseManger.h"
#include "data/storage/UserIdRule.h"
#include "framework/SDKManager.h"
#include "framework/Util.h"
#include "platform/io/FileSystem.h"
#include "session/GameResUpdateUICtrl.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <filesystem>
#include <memory>

namespace bingo {
namespace {

// Moves the folder of fromId over the one of toId under the stores' folder; a missing source moves nothing.
bool ReplaceFolder(const std::string& storesFolder, const std::string& fromId, const std::string& toId) {
    // Callers must have checked both ids: operator/ drops its left side when the right side is an
    // absolute path.
    const std::filesystem::path from = std::filesystem::path(storesFolder) / fromId;
    const std::filesystem::path to = std::filesystem::path(storesFolder) / toId;
    if (!plat::FileSystem::DirectoryExists(from)) {
        return true;
    }
    // The target goes first, so that the account ends up with the guest's files alone and not a
    // mix of both.
    if (const plat::IoStatus removed = plat::FileSystem::DeleteDirectory(to); !removed) {
        Util::LogError("GameResUpdateUICtrl: the data copy could not clear the account folder");
        return false;
    }
    if (const plat::IoStatus moved = plat::FileSystem::MoveDirectory(from, to); !moved) {
        Util::LogError("GameResUpdateUICtrl: the data copy could not move the guest's folder");
        return false;
    }
    return true;
}

} // namespace

void GameResUpdateUICtrl::DoDataCopy(const std::string& facebookUniqueId) {
    const std::string deviceId = SDKManager::instance().GetMacAddr();
    if (!UserIdRule::IsSafe(deviceId) || !UserIdRule::IsSafe(facebookUniqueId)) {
        RefuseLogin("the data copy names an account that is no safe folder name");
        return;
    }
    // A copy of the profile: the document itself is dropped when the store is reopened.
    CacheDataManager::instance().Cache(kCopyProfileKey, std::make_shared<PlayerData>(*PlayerData::i()),
                                       kCopyProfileSeconds, true);
    const JsonObject body{{"GustID", deviceId}, {"FBId", facebookUniqueId}};
    NetworkManager::instance().SendStringMessage(NetMessage::CopyDataGustToFB,
                                                 MiniJsonExtensions::ToJson(body));
}

void GameResUpdateUICtrl::OnCopyDataGustToFB(int /*id*/, const std::string& text) {
    const std::optional<JsonObject> reply = MiniJsonExtensions::DecodeJson(text);
    if (MiniJsonExtensions::GetInt(reply, NetSting::code) != NetworkCode::SuccessCode) {
        return;
    }
    const std::any cached = CacheDataManager::instance().GetCacheObj(kCopyProfileKey);
    // The pointer form of any_cast gives null for an empty value or another type instead of
    // throwing. Without a cached copy no request is pending, or it is older than 3600 seconds, and
    // the reply is ignored.
    const auto* kept = std::any_cast<std::shared_ptr<PlayerData>>(&cached);
    if (kept == nullptr || !*kept) {
        return;
    }
    const std::shared_ptr<PlayerData> guest = *kept;
    const JsonObject* msg = MiniJsonExtensions::GetHashtable(reply, NetSting::msg);
    const std::string newId = MiniJsonExtensions::GetString(msg, "UniqueId").ValueOr("");
    const std::string gameId = MiniJsonExtensions::GetString(msg, "GameId").ValueOr("");
    const std::string deviceId = SDKManager::instance().GetMacAddr();
    if (!UserIdRule::IsSafe(newId) || !UserIdRule::IsSafe(deviceId)) {
        RefuseLogin("the copy reply names an account that is no safe folder name");
        return;
    }
    // Taken out so that a second reply finds no copy and moves nothing; the local guest pointer
    // keeps the object alive.
    CacheDataManager::instance().RemoveBykey(kCopyProfileKey);
    // The documents in memory belong to the guest's store, which is about to move: dropped, written nowhere.
    KXPlayer::Destroy(false);
    KXOther::Destroy(false);
    PlayerData::Destroy(false);
    AccountDataManager::Close(false);
    GameDataBaseManger::instance().Close();
    if (!MoveAccountFolders(deviceId, newId) || !InitDataManager(newId)) {
        RefuseLogin("the guest's data could not be moved to the account");
        return;
    }
    // Fetched only now, since the earlier document was destroyed and this one belongs to the
    // reopened store. The ids must be set before SendLogin, which reads them from here.
    const std::shared_ptr<PlayerData> profile = PlayerData::i();
    profile->gameId = gameId;
    profile->uniqueId = newId;
    profile->name = guest->name;
    profile->headPicPath = guest->headPicPath;
    profile->playerType = guest->playerType;
    profile->eamil = guest->eamil;
    SendLogin();
}

bool GameResUpdateUICtrl::MoveAccountFolders(const std::string& fromId, const std::string& toId) {
    // With equal ids both paths would be the same folder, and ReplaceFolder would delete the data
    // it is meant to move.
    if (fromId == toId) {
        return true;
    }
    return ReplaceFolder(AccountDataManager::accountDataDir(), fromId, toId) &&
           ReplaceFolder(GameDataBaseManger::DataBaseDir(), fromId, toId);
}

void GameResUpdateUICtrl::RefuseLogin(const std::string& reason) {
    Util::LogError("GameResUpdateUICtrl: " + reason + "; the login is refused");
    ShowDisconnectError();
}

} // namespace bingo
