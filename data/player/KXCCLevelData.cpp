/*
 * Does the card arithmetic for one album level: changing counts, measuring them against a config
 * row and testing completion. Single-card access goes by the bounds of the holdings, while the
 * row-wide methods walk the row's targets and tolerate a row longer than the holdings.
 */
#include "data/player/KXCCLevelData.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace bingo {

std::int32_t KXCCLevelData::GetCountByIndex(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= cardCounds.size()) {
        return -1;
    }
    return cardCounds[static_cast<std::size_t>(index)];
}

void KXCCLevelData::UpdateCountByIndex(std::int32_t index, std::int32_t count) {
    if (index < 0 || static_cast<std::size_t>(index) >= cardCounds.size()) {
        return;
    }
    std::int32_t& held = cardCounds[static_cast<std::size_t>(index)];
    // In 64 bits, so that a large change cannot wrap around.
    const std::int64_t changed = std::int64_t{held} + count;
    // Holding 2 and adding -5 gives -3, which is stored as 0.
    held = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(changed, 0, std::numeric_limits<std::int32_t>::max()));
}

float KXCCLevelData::GetProgress(const CardCollectConfig* config) const {
    if (config == nullptr) {
        return 0.0F;
    }
    std::int64_t held = 0;
    std::int64_t needed = 0;
    for (std::size_t card = 0; card < config->target.size(); ++card) {
        const std::int32_t target = config->target[card];
        // Surplus copies of one card cannot make up for another: targets 2 and 2 with 5 and 0 held
        // give 2 of 4, so 0.5.
        held += std::min(HeldOrZero(card), target);
        needed += target;
    }
    if (needed <= 0) {
        return 0.0F;
    }
    return std::clamp(static_cast<float>(held) / static_cast<float>(needed), 0.0F, 1.0F);
}

bool KXCCLevelData::CheckFinish(const CardCollectConfig* config) const {
    if (config == nullptr) {
        return false;
    }
    for (std::size_t card = 0; card < config->target.size(); ++card) {
        if (HeldOrZero(card) < config->target[card]) {
            return false;
        }
    }
    // A row with no targets counts as finished here, although GetProgress gives 0 for it.
    return true;
}

void KXCCLevelData::ChangeCountByConfig(const CardCollectConfig* config, std::int32_t sign) {
    if (config == nullptr) {
        return;
    }
    for (std::size_t card = 0; card < config->target.size(); ++card) {
        // Cards beyond the holdings are dropped by UpdateCountByIndex; the holdings never grow to
        // fit the row.
        UpdateCountByIndex(static_cast<std::int32_t>(card), sign * config->target[card]);
    }
}

std::int32_t KXCCLevelData::HeldOrZero(std::size_t index) const {
    return index < cardCounds.size() ? cardCounds[index] : 0;
}

} // namespace bingo
