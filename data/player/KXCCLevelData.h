#pragma once

#include "data/config/CardCollectConfig.h"
#include "toolkit/base/Field.h"

#include <cstdint>
#include <tuple>
#include <vector>

namespace bingo {

// The album holdings of one album level: the copies owned of each of its cards, never below 0. A card's
// target (copies needed) comes from the level's CardCollectConfig row; a card the row names but the
// holdings lack counts 0 copies.
struct KXCCLevelData {
    std::int32_t level = 0;
    std::vector<std::int32_t> cardCounds; // one entry per card of the level

    bool operator==(const KXCCLevelData&) const = default;

    // -1 for an index outside the cards.
    [[nodiscard]] std::int32_t GetCountByIndex(std::int32_t index) const;
    // Adds count (which may be negative), floored at 0; an index outside the cards is ignored.
    void UpdateCountByIndex(std::int32_t index, std::int32_t count);
    // The sum over the cards of min(count, target) divided by the sum of the targets, within 0 to 1; 0 when
    // the row is absent or asks for no copies.
    [[nodiscard]] float GetProgress(const CardCollectConfig* config) const;
    // Every card reaches its target; false when the row is absent.
    [[nodiscard]] bool CheckFinish(const CardCollectConfig* config) const;
    // Adds sign x target to each card, floored at 0; nothing when the row is absent.
    void ChangeCountByConfig(const CardCollectConfig* config, std::int32_t sign);

    static constexpr auto Fields() {
        return std::tuple{Field("level", &KXCCLevelData::level),
                          Field("cardCounds", &KXCCLevelData::cardCounds)};
    }

private:
    // The copies held of the card; 0 outside the cards.
    [[nodiscard]] std::int32_t HeldOrZero(std::size_t index) const;
};

} // namespace bingo
