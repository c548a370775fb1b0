#include "framework/SDKManager.h"

#include "framework/Util.h"

namespace bingo {

void SDKManager::Awake() {
    Util::Log("SDKManager: no device services bound yet");
}

} // namespace bingo
