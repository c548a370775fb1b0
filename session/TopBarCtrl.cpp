/*
 * Both acting entry points log through one helper and then return empty-handed, so callers must
 * expect an empty reference.
 */
#include "session/TopBarCtrl.h"

#include "framework/Util.h"

#include <string>

namespace bingo {

namespace {

// The flag belongs to the caller, a static in each operation, so one operation's log line does not
// silence the other's.
void LogMissingOnce(bool& logged, const char* operation) {
    if (!logged) {
        logged = true;
        Util::Log(std::string("TopBarCtrl.") + operation + ": no top bar is built: nothing done");
    }
}

} // namespace

plat::Ref<TopBarCtrl> TopBarCtrl::instance() {
    return {};
}

plat::Ref<TopBarCtrl> TopBarCtrl::AttachTo(const plat::Ref<plat::Node>&) {
    static bool logged = false;
    LogMissingOnce(logged, "AttachTo");
    return {};
}

void TopBarCtrl::HideenPlayerAndSet() {
    static bool logged = false;
    LogMissingOnce(logged, "HideenPlayerAndSet");
}

} // namespace bingo
