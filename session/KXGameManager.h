#pragma once

#include "framework/SingleSysObj.h"

namespace bingo {

// The per-login services of the session. For now a stand-in that only logs each lobby opening; the
// session manager takes its place. Main thread only.
class KXGameManager : public SingleSysObj<KXGameManager> {
public:
    static constexpr const char* kOutInitLog =
        "KXGameManager.OutInit: the per-login services are not built yet";

    // Called by every lobby opening.
    void OutInit();
};

} // namespace bingo
