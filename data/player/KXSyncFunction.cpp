/*
 * Sends parts of the player's data to the server as they stand in memory, each as a sync type, a
 * data text and the profile's version. A sender passes its code and a function that makes the data
 * to SendWhenOnline, which wraps the text with GetSendJson and hands it to NetworkManager. Nothing
 * is saved here, so a feature must put its changes into the documents before sending.
 */
#include "data/player/KXSyncFunction.h"

#include "data/net/NetMessage.h"
#include "data/net/NetworkManager.h"
#include "data/player/KXPlayer.h"
#include "data/player/KXSwapValue.h"
#include "data/player/PlayerData.h"
#include "data/player/SyncCode.h"
#include "toolkit/base/FieldJson.h"
#include "toolkit/base/JsonValue.h"
#include "toolkit/base/JsonWriter.h"

#include <concepts>
#include <memory>

namespace bingo {
namespace {

std::string Compact(const JsonValue& value) {
    return JsonWriter::Write(value, JsonWriter::Style::Compact);
}

// Sends the data that makeData gives, made only when the session is online.
template <std::invocable MakeData>
void SendWhenOnline(int syncCode, MakeData&& makeData) {
    // Offline the call is dropped, not queued. The messages carry whole current values and not
    // differences, so a later send of the same kind covers what was skipped.
    if (!KXSwapValue::isPlayOnline) {
        return;
    }
    // The text from makeData is a temporary that lives until the end of this statement, long
    // enough for the string_view that GetSendJson takes.
    NetworkManager::instance().SendStringMessage(NetMessage::PlayerDataRealTimeSync,
                                                 KXSyncFunction::GetSendJson(syncCode, makeData()));
}

std::string WealthData() {
    const std::shared_ptr<PlayerData> profile = PlayerData::i();
    const std::shared_ptr<KXPlayer> progress = KXPlayer::i();
    // Power is itself a JSON text and goes in as a string, so a reader must parse it separately.
    // Counts that KXDataManager changed without saving are not in it yet.
    return Compact(JsonObject{{"CoinCount", profile->coinCount},
                              {"DiamonCount", profile->diamonCount},
                              {"KeyCount", progress->keyCount},
                              {"Power", progress->power},
                              {"PlayerLevel", profile->playerLevel},
                              {"Exper", profile->exper},
                              {"PlayerBuyRemoveAd", profile->playerBuyRemoveAd}});
}

std::string RankInfoData() {
    const std::shared_ptr<KXPlayer> progress = KXPlayer::i();
    // The rewards and the break-egg savings are lists that may be absent; FieldJson makes them
    // JSON values, so they are nested directly and not as text.
    return Compact(JsonObject{{"AllBingoCount", progress->allBingoCount},
                              {"AllPlayCardCount", progress->allPlayCardCount},
                              {"AllRounderTimes", progress->allRounderTimes},
                              {"SmallLevelOpen", progress->smallLevelOpen},
                              {"SmallLevelRewards", FieldJson::Write(progress->smallLevelRewards)},
                              {"PlayerBreakEggSave", FieldJson::Write(progress->playerBreakEggSave)},
                              {"UnlockCardCount", progress->unlockCardCount},
                              {"AllFinishPlazzCount", progress->allFinishPlazzCount},
                              {"NowLevelPlayTimes", progress->nowLevelPlayTimes}});
}

std::string PrivateInfoData() {
    const std::shared_ptr<PlayerData> profile = PlayerData::i();
    return Compact(
        JsonObject{{"PublicInfo", profile->publicInfo}, {"AllowAddFriends", profile->allowAddFriends}});
}

} // namespace

void KXSyncFunction::SendSyncWealth() {
    SendWhenOnline(SyncCode::wealthChange, WealthData);
}

void KXSyncFunction::SendSyncName() {
    SendWhenOnline(SyncCode::nameChange, [] { return PlayerData::i()->name; });
}

void KXSyncFunction::SendSyncHeadpic() {
    SendWhenOnline(SyncCode::headpicChange, [] { return PlayerData::i()->headPicPath; });
}

void KXSyncFunction::SendSyncCardCollectData() {
    SendWhenOnline(SyncCode::cardCollectDataChange, [] { return KXPlayer::i()->cardCollectData; });
}

void KXSyncFunction::SendSyncRankInfo() {
    SendWhenOnline(SyncCode::changeByRounder, RankInfoData);
}

void KXSyncFunction::SendSyncPlazzData() {
    SendWhenOnline(SyncCode::plazzDataChange, [] { return KXPlayer::i()->plazzData; });
}

void KXSyncFunction::SendSyncPrivateInfo() {
    SendWhenOnline(SyncCode::privateInfoChange, PrivateInfoData);
}

void KXSyncFunction::SendSyncTaskData() {
    SendWhenOnline(SyncCode::taskDataChange, [] { return KXPlayer::i()->taskData; });
}

void KXSyncFunction::SendSyncAlearyHaveDaus() {
    SendWhenOnline(SyncCode::aleryHaveDaueChange,
                   [] { return Compact(FieldJson::Write(KXPlayer::i()->aleryHaveDaubs)); });
}

std::string KXSyncFunction::GetSendJson(int syncCode, std::string_view syncData) {
    // SyncData is added as a string: dauber indexes 1 and 3 give the text "[1,3]", which stays
    // text and does not become a JSON array. Version is read at this moment, so a KXPlayer::Save
    // made before the send is already counted in it.
    return Compact(
        JsonObject{{"SyncType", syncCode}, {"SyncData", syncData}, {"Version", PlayerData::i()->version}});
}

} // namespace bingo
