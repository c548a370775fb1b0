/*
 * Gathers the player's state into one JSON object, from the profile and progress singletons and
 * from helpers that turn the tool counts, lists and records into JSON values. It keeps nothing
 * between calls, so each snapshot shows the state at the moment it is taken.
 */
#include "tools/roundsim/PlayerSnapshot.h"

#include "data/config/KXConst.h"
#include "data/player/KXCardCollectData.h"
#include "data/player/KXDataManager.h"
#include "data/player/KXPlayer.h"
#include "data/player/KXSwapValue.h"
#include "data/player/PlayerData.h"
#include "data/storage/CanSaveEventManager.h"
#include "data/storage/PlazzRecord.h"
#include "toolkit/base/EnumNames.h"

#include <numeric>

namespace bingo::tools {
namespace {

JsonObject Tools() {
    JsonObject tools;
    for (const ItemType type : KXDataManager::allPowers()) {
        tools.Set(EnumToText(type), KXDataManager::GetToolsCount(type));
    }
    return tools;
}

JsonValue BoardRewards(const KXPlayer& progress) {
    // Null and an empty array mean different things: null when there is no reward list, an empty
    // array when there is a list with nothing in it.
    if (!progress.smallLevelRewards) {
        return nullptr;
    }
    JsonArray rewards;
    for (const ItemType type : *progress.smallLevelRewards) {
        rewards.emplace_back(EnumToText(type));
    }
    return rewards;
}

JsonArray LevelUpEvents() {
    JsonArray texts;
    for (const CanSaveEventItem& event : CanSaveEventManager::instance().saveEventList()) {
        if (event.type == KXConst::cse_PlayerLevelUp) {
            texts.emplace_back(event.data);
        }
    }
    return texts;
}

JsonValue Puzzle() {
    // The record is looked up by the level that KXSwapValue holds now, so the result is the
    // round's only while that value still names the round's level. Without a record the value is
    // null.
    const auto record = PlazzRecord::GetRecoder(KXSwapValue::nowRounderPlayLevel);
    if (!record) {
        return nullptr;
    }
    JsonArray pieces;
    for (std::size_t index = 0; index < record->plazzData.size(); ++index) {
        // The indices of the set entries are written, not the flags: set, unset, set becomes [0,
        // 2].
        if (record->plazzData[index]) {
            pieces.emplace_back(static_cast<int>(index));
        }
    }
    return JsonObject{{"level", record->level},
                      {"isReward", record->isReward},
                      {"plazzCount", record->plazzCount},
                      {"pieces", std::move(pieces)}};
}

int AlbumCards() {
    int cards = 0;
    for (const KXCCLevelData& level : KXCardCollectData::i()->levelDatas) {
        // The running total is the start value of each sum, so it carries over from level to
        // level: counts {1, 2} and then {0, 3} give 3 and then 6. A card held twice adds 2.
        cards = std::accumulate(level.cardCounds.begin(), level.cardCounds.end(), cards);
    }
    return cards;
}

} // namespace

JsonObject PlayerSnapshot::Take() {
    const PlayerData& profile = *PlayerData::i();
    const KXPlayer& progress = *KXPlayer::i();
    return JsonObject{{"coins", profile.coinCount},
                      {"gems", profile.diamonCount},
                      {"keys", progress.keyCount},
                      {"tools", Tools()},
                      {"level", profile.playerLevel},
                      {"exper", profile.exper},
                      {"nowLevelPlayTimes", progress.nowLevelPlayTimes},
                      {"allBingoCount", progress.allBingoCount},
                      {"allRounderTimes", progress.allRounderTimes},
                      {"allPlayCardCount", progress.allPlayCardCount},
                      {"smallLevelOpen", progress.smallLevelOpen},
                      {"smallLevelRewards", BoardRewards(progress)},
                      {"levelUpEvents", LevelUpEvents()},
                      {"puzzle", Puzzle()},
                      {"allFinishPlazzCount", progress.allFinishPlazzCount},
                      {"albumCards", AlbumCards()}};
}

} // namespace bingo::tools
