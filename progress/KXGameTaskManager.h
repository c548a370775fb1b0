#pragma once

#include "data/common/GameTaskType.h"
#include "framework/SingleSysObj.h"

#include <cstdint>
#include <map>

namespace bingo {

// The task engine's round results, read by the round summary. The engine itself is not built yet: no task
// advances or finishes in a round, so both stay empty until a test sets them.
class KXGameTaskManager : public SingleSysObj<KXGameTaskManager> {
public:
    // Progress added in the current round, by task kind.
    std::map<GameTaskType, std::int32_t> nowRounderUpdatedTasks;
    // True when a task reached its target in the current round.
    bool nowRounderHaveFinish = false;
};

} // namespace bingo
