/*
 * Builds a batch message item by moving both texts into its fields.
 */
#include "data/common/BatchMessageItem.h"

#include <utility>

namespace bingo {

BatchMessageItem::BatchMessageItem(std::string gameId, std::string content)
    : GameId(std::move(gameId)), Content(std::move(content)) {}

} // namespace bingo
