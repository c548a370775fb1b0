#pragma once

#include "toolkit/base/JsonValue.h"
#include "tools/cardgen/CardGenOptions.h"

#include <string>

namespace bingo::tools {

// Draws rounds as the game does, from the shared generator seeded once: the offline plan (unless one is
// given), the target of every card, then each card's numbers in card order. Each round is one JSON object.
class CardRoundDrawer {
public:
    // Seeds the shared generator.
    explicit CardRoundDrawer(CardGenOptions options);

    // The next round as one line of compact JSON; the player's played-round count grows by one per round.
    [[nodiscard]] std::string DrawRound();

private:
    [[nodiscard]] JsonValue DrawRoundValue(int roundTimes) const;

    CardGenOptions options_;
    int drawnRounds_ = 0;
};

} // namespace bingo::tools
