#pragma once

#include "toolkit/base/Field.h"

#include <string>
#include <tuple>

namespace bingo {

// One addressee of a batch player message: the addressee's game id and the content for them.
struct BatchMessageItem {
    std::string GameId;
    std::string Content;

    BatchMessageItem(std::string gameId, std::string content);

    bool operator==(const BatchMessageItem&) const = default;

    static constexpr auto Fields() {
        return std::tuple{Field("GameId", &BatchMessageItem::GameId),
                          Field("Content", &BatchMessageItem::Content)};
    }
};

} // namespace bingo
