/*
 * Owns the account's card album and moves it between memory and its JSON text in the player's
 * progress. The first use decodes the saved text or builds an empty album from the config rows,
 * and later calls share that object. Card changes find their level here and leave the counting to
 * KXCCLevelData. They stay in memory until Save encodes the kept album, saves the progress and
 * sends the sync.
 */
#include "data/player/KXCardCollectData.h"

#include "data/config/TableDataMannager.h"
#include "data/player/AccountBoundInstance.h"
#include "data/player/AccountJsonDocument.h"
#include "data/player/KXPlayer.h"
#include "data/player/KXSyncFunction.h"

#include <algorithm>
#include <cstddef>
#include <type_traits>

namespace bingo {
namespace {

AccountBoundInstance<KXCardCollectData>& Instance() {
    static AccountBoundInstance<KXCardCollectData> instance(
        "KXCardCollectData", AccountBoundInstance<KXCardCollectData>::OnAccountClose::Drop);
    return instance;
}

// A new album from every album row: the row's level, no copies of any of its cards.
std::shared_ptr<KXCardCollectData> NewAlbum() {
    auto album = std::make_shared<KXCardCollectData>();
    if (const auto rows = TableDataMannager::instance().GetTableRowDatas<CardCollectConfig>()) {
        for (const CardCollectConfig& row : *rows) {
            // One zero per target makes the valid card indexes the same as the row's; an index
            // beyond them would be ignored by later changes.
            album->levelDatas.push_back({row.level, std::vector<std::int32_t>(row.target.size(), 0)});
        }
    }
    return album;
}

std::shared_ptr<KXCardCollectData> LoadAlbum() {
    const std::shared_ptr<KXPlayer> progress = KXPlayer::i();
    std::shared_ptr<KXCardCollectData> saved =
        AccountJsonDocument::Decode<KXCardCollectData>(progress->cardCollectData);
    return saved ? saved : NewAlbum();
}

// Level k at index k - 1; null outside.
template <class Levels>
auto* LevelOf(Levels& levels, std::int32_t level) {
    using Level = std::remove_reference_t<decltype(levels.front())>;
    // The lower bound is tested before the cast, since a negative level would turn into a huge
    // unsigned one. Level 3 of 5 gives index 2; levels 0 and 6 give null.
    if (level < 1 || static_cast<std::size_t>(level) > levels.size()) {
        return static_cast<Level*>(nullptr);
    }
    return &levels[static_cast<std::size_t>(level) - 1];
}

} // namespace

std::shared_ptr<KXCardCollectData> KXCardCollectData::i() {
    return Instance().Get(LoadAlbum);
}

void KXCardCollectData::Save() {
    // Looks only at the album already kept and does not load one: without it there is no change to
    // write.
    const std::shared_ptr<KXCardCollectData>& kept = Instance().Kept();
    if (!kept) {
        return;
    }
    KXPlayer::i()->cardCollectData = AccountJsonDocument::Encode(*kept);
    KXPlayer::Save(true);
    KXSyncFunction::SendSyncCardCollectData();
}

void KXCardCollectData::DropLoaded() {
    Instance().Drop();
}

// The pointer leads into levelDatas, so adding or removing levels can invalidate it.
KXCCLevelData* KXCardCollectData::GetByLevel(std::int32_t level) {
    return LevelOf(levelDatas, level);
}

const KXCCLevelData* KXCardCollectData::GetByLevel(std::int32_t level) const {
    return LevelOf(levelDatas, level);
}

std::int32_t KXCardCollectData::GetCardCount(std::int32_t level, std::int32_t index) const {
    const KXCCLevelData* holdings = GetByLevel(level);
    return holdings != nullptr ? holdings->GetCountByIndex(index) : -1;
}

void KXCardCollectData::ChangeCardCount(std::int32_t level, std::int32_t index, std::int32_t count,
                                        bool isSave) {
    if (KXCCLevelData* holdings = GetByLevel(level)) {
        holdings->UpdateCountByIndex(index, count);
    }
    // The save runs even when the level was not found. It writes the kept album, so this object's
    // change is stored only if it is that album.
    if (isSave) {
        Save();
    }
}

void KXCardCollectData::ChangeCardData(std::span<const CardCollectConfig> configs, std::int32_t sign,
                                       bool isSave) {
    if (configs.empty()) {
        return;
    }
    // Rows apply one after another, so a level named by two rows is changed twice.
    for (const CardCollectConfig& config : configs) {
        if (KXCCLevelData* holdings = GetByLevel(config.level)) {
            holdings->ChangeCountByConfig(&config, sign);
        }
    }
    if (isSave) {
        Save();
    }
}

float KXCardCollectData::GetProgress(std::span<const CardCollectConfig> configs) const {
    if (configs.empty()) {
        return 0.0F;
    }
    float sum = 0.0F;
    for (const CardCollectConfig& config : configs) {
        const KXCCLevelData* holdings = GetByLevel(config.level);
        // A level outside the album adds 0 but still counts in the divisor: one complete row and
        // one such row give 0.5.
        sum += holdings != nullptr ? holdings->GetProgress(&config) : 0.0F;
    }
    return std::clamp(sum / static_cast<float>(configs.size()), 0.0F, 1.0F);
}

bool KXCardCollectData::CheckFinish(std::span<const CardCollectConfig> configs) const {
    // all_of is true for an empty range, so no rows has to be ruled out first.
    return !configs.empty() && std::ranges::all_of(configs, [this](const CardCollectConfig& config) {
        const KXCCLevelData* holdings = GetByLevel(config.level);
        return holdings != nullptr && holdings->CheckFinish(&config);
    });
}

} // namespace bingo
