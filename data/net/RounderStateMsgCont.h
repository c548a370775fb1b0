#pragma once

#include "toolkit/base/Field.h"

#include <cstdint>
#include <tuple>
#include <vector>

namespace bingo {

// A room's round as the server describes it (messages 25, 26 and 35).
struct RounderStateMsgCont {
    std::int32_t RounderTimes = 0;           // the room's round number
    std::vector<std::int32_t> CallNumbers;   // the planned call sequence
    std::int32_t CallSpeed = 0;              // milliseconds between calls
    std::vector<std::int32_t> CalledNumbers; // the numbers called so far, in order
    std::int32_t NowState = 0;               // a round state of NetDefine
    // Milliseconds still left in the states RounderWaitUser, RounderRest and RounderOverWait; in
    // RounderGameing the milliseconds since the last call.
    std::int32_t NowStateWaitTime = 0;
    std::int32_t CardUserCount = 0; // players holding cards
    std::int32_t CardCount = 0;     // cards in play
    std::int32_t AllBingoCount = 0; // bingos available
    std::int32_t NowBingoCount = 0; // bingos won

    bool operator==(const RounderStateMsgCont&) const = default;

    static constexpr auto Fields() {
        return std::tuple{Field("RounderTimes", &RounderStateMsgCont::RounderTimes),
                          Field("CallNumbers", &RounderStateMsgCont::CallNumbers),
                          Field("CallSpeed", &RounderStateMsgCont::CallSpeed),
                          Field("CalledNumbers", &RounderStateMsgCont::CalledNumbers),
                          Field("NowState", &RounderStateMsgCont::NowState),
                          Field("NowStateWaitTime", &RounderStateMsgCont::NowStateWaitTime),
                          Field("CardUserCount", &RounderStateMsgCont::CardUserCount),
                          Field("CardCount", &RounderStateMsgCont::CardCount),
                          Field("AllBingoCount", &RounderStateMsgCont::AllBingoCount),
                          Field("NowBingoCount", &RounderStateMsgCont::NowBingoCount)};
    }
};

} // namespace bingo
