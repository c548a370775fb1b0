/*
 * Fills a card reward from its arguments, storing them without range checks.
 */
#include "data/common/CardReward.h"

namespace bingo {

CardReward::CardReward(std::int32_t cardLevel, std::int32_t cardIndex, std::int32_t cardCount)
    : level(cardLevel), index(cardIndex), count(cardCount) {}

} // namespace bingo
