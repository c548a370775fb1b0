#pragma once

#include "toolkit/base/JsonValue.h"

namespace bingo::tools {

// The player's state as the trace's "player" records it: wallet, keys, power-ups, level and experience,
// the round statistics, the step board, the pending level-up events, the round level's puzzle record and
// the album's card count. Main thread only, with an account open.
class PlayerSnapshot {
public:
    PlayerSnapshot() = delete;

    [[nodiscard]] static JsonObject Take();
};

} // namespace bingo::tools
