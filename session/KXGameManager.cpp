#include "session/KXGameManager.h"

#include "framework/Util.h"

namespace bingo {

void KXGameManager::OutInit() {
    Util::Log(kOutInitLog);
}

} // namespace bingo
