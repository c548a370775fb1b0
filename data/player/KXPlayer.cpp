/*
 * Holds the player's progress as one shared object, loaded from its JSON on first use, written
 * back by Save and replaced whole by ReInit. Save also raises the version in PlayerData, which the
 * sync messages send along. The puzzle table is linked both ways: ReInit rebuilds it from
 * plazzData, and OnPlazzDataSaved copies its text back into plazzData.
 */
#include "data/player/KXPlayer.h"

#include "data/config/GameLevelConfig.h"
#include "data/config/TableDataMannager.h"
#include "data/player/AccountBoundInstance.h"
#include "data/player/AccountJsonDocument.h"
#include "data/player/GameTaskRecord.h"
#include "data/player/KXCardCollectData.h"
#include "data/player/PlayerData.h"
#include "data/storage/PlazzRecord.h"
#include "framework/SampleDataKey.h"

#include <utility>
#include <vector>

namespace bingo {
namespace {

AccountBoundInstance<KXPlayer>& Instance() {
    static AccountBoundInstance<KXPlayer> instance("KXPlayer",
                                                   AccountBoundInstance<KXPlayer>::OnAccountClose::Keep);
    return instance;
}

// The pieces of every room, as the puzzle table's rebuild needs them.
std::vector<PlazzRecord::LevelPieces> RoomPieces() {
    std::vector<PlazzRecord::LevelPieces> pieces;
    if (const auto rooms = TableDataMannager::instance().GetTableRowDatas<GameLevelConfig>()) {
        for (const GameLevelConfig& room : *rooms) {
            pieces.push_back({room.level, room.mapCount});
        }
    }
    return pieces;
}

} // namespace

std::shared_ptr<KXPlayer> KXPlayer::i() {
    return Instance().Get([] { return AccountJsonDocument::Load<KXPlayer>(SampleDataKey::KXPlayerDatakey); });
}

void KXPlayer::Save(bool writeDisk) {
    const std::shared_ptr<KXPlayer>& kept = Instance().Kept();
    if (!kept) {
        return;
    }
    // Without a kept instance the method has returned by now, so the version rises only when a
    // document is handed to the store.
    ++PlayerData::i()->version;
    AccountJsonDocument::Store(SampleDataKey::KXPlayerDatakey, *kept, writeDisk);
}

void KXPlayer::Destroy(bool writeDisk) {
    Save(writeDisk);
    Instance().Drop();
}

void KXPlayer::ReInit(std::string_view text) {
    // Decoding comes before Keep, so a text that throws leaves the current instance in place.
    std::shared_ptr<KXPlayer> decoded = AccountJsonDocument::Decode<KXPlayer>(text);
    if (!decoded) {
        return;
    }
    // Copied before the move below, which leaves decoded empty; with an empty text the rebuild is
    // skipped.
    const std::string plazzData = decoded->plazzData;
    Instance().Keep(std::move(decoded));
    if (!plazzData.empty()) {
        PlazzRecord::RestPlazzData(plazzData, RoomPieces());
    }
    // Both were read from the replaced document; saving them would write its texts back over the new ones.
    KXCardCollectData::DropLoaded();
    GameTaskRecord::DropLoaded();
}

void KXPlayer::OnPlazzDataSaved(const std::string& plazzData) {
    i()->plazzData = plazzData;
    Save(true);
}

std::string KXPlayer::ToJson() {
    return AccountJsonDocument::Encode(*i());
}

} // namespace bingo
