/*
 * Logs on the first Init that there is no store; the flag silences later calls.
 */
#include "services/StoreInAppPurchManager.h"

#include "framework/Util.h"

namespace bingo {

void StoreInAppPurchManager::Init() {
    if (!logged_) {
        logged_ = true;
        Util::Log("StoreInAppPurchManager: no store on this platform; nothing to connect");
    }
}

} // namespace bingo
