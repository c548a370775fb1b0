#pragma once

#include "data/net/RounderStateMsgCont.h"

#include <cstdint>
#include <string_view>

namespace bingo::tools {

// What a round is started with, as the waiting room would have chosen it.
struct RoundStart {
    std::int32_t cardCount = 6;
    std::int32_t level = 1;
    bool online = false;
    // Online only: joining a round that is already calling.
    bool halfWay = false;
    // Online only: the round data of the start push (message 25).
    RounderStateMsgCont round{};
};

// Starts rounds headless as the waiting room does when it hands over to the round screen: the last round's
// data cleared, the caller given its plan (offline a fresh 29-number plan, paused at 0; online the push's
// plan, and its called numbers only when joining half-way, resumed at the time already spent), the round
// state filled, the wealth synced and the round screen opened. The effects overlay is opened once, as the
// session does after login. Main thread only.
class RoundStarter {
public:
    static constexpr int kOfflineCallCount = 29;

    RoundStarter() = delete;

    static void Start(const RoundStart& start);
    // The online start push (message 25): {"Code": 7, "Msg": round data, "JoinByHalfWay": bool}. Starts the
    // round with the card count and level given and answers true; any other body starts nothing.
    static bool StartFromPush(std::string_view json, std::int32_t cardCount, std::int32_t level);
};

} // namespace bingo::tools
