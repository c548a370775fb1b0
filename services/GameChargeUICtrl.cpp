/*
 * Forwards each shop request to the opener held in a singleton, or only logs it when none is set.
 */
#include "services/GameChargeUICtrl.h"

#include "framework/Util.h"

#include <string>
#include <utility>

namespace bingo {

void GameChargeUICtrl::Show(CharegeType tab, const Callback& callback) {
    // Copied, so an opener that calls UseOpener while it runs does not destroy itself.
    const Opener opener = Opening::instance().opener;
    if (!opener) {
        Util::Log("GameChargeUICtrl.Show(" + std::to_string(static_cast<std::int32_t>(tab)) +
                  ") is not installed: nothing done");
        return;
    }
    opener(tab, callback);
}

void GameChargeUICtrl::UseOpener(Opener opener) {
    Opening::instance().opener = std::move(opener);
}

} // namespace bingo
