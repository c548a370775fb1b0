#pragma once

#include "data/config/CardCollectConfig.h"
#include "data/player/KXCCLevelData.h"
#include "toolkit/base/Field.h"

#include <cstdint>
#include <memory>
#include <span>
#include <tuple>
#include <vector>

namespace bingo {

// The card album: the holdings of every album level, level k at levelDatas[k - 1], saved as JSON in
// KXPlayer.cardCollectData. The process-wide album `i()` is read from there on first use, or built from the
// CardCollectConfig rows with no copies held when that text is empty. It is dropped when the account store
// closes, so that the next account reads its own; with no account open the album read is not kept (see
// AccountBoundInstance).
struct KXCardCollectData {
    std::vector<KXCCLevelData> levelDatas;

    bool operator==(const KXCardCollectData&) const = default;

    [[nodiscard]] static std::shared_ptr<KXCardCollectData> i();
    // With an album kept: KXPlayer.cardCollectData = its JSON, then KXPlayer.Save(true).
    static void Save();
    // Forgets the album, so that the next use reads KXPlayer.cardCollectData again.
    static void DropLoaded();

    // The level's holdings; null outside 1 to the number of levels.
    [[nodiscard]] KXCCLevelData* GetByLevel(std::int32_t level);
    [[nodiscard]] const KXCCLevelData* GetByLevel(std::int32_t level) const;
    // -1 for a level or card index outside the album.
    [[nodiscard]] std::int32_t GetCardCount(std::int32_t level, std::int32_t index) const;
    // Adds count (which may be negative) to the card, floored at 0; a card outside the album is ignored.
    // isSave saves the album.
    void ChangeCardCount(std::int32_t level, std::int32_t index, std::int32_t count, bool isSave);
    // For each row, adds sign x target to each card of its level, floored at 0; levels outside the album
    // are skipped. isSave saves the album.
    void ChangeCardData(std::span<const CardCollectConfig> configs, std::int32_t sign, bool isSave);
    // The mean of the rows' level progresses, within 0 to 1; 0 for no rows. A level outside the album has
    // progress 0.
    [[nodiscard]] float GetProgress(std::span<const CardCollectConfig> configs) const;
    // Every row's level is complete; false for no rows or a level outside the album.
    [[nodiscard]] bool CheckFinish(std::span<const CardCollectConfig> configs) const;

    static constexpr auto Fields() { return std::tuple{Field("levelDatas", &KXCardCollectData::levelDatas)}; }
};

} // namespace bingo
