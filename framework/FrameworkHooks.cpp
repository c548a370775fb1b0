/*
 * Keeps one replaceable coin grant in a function-local static, made at first use, and forwards
 * GrantCoins to it.
 */
#include "framework/FrameworkHooks.h"

#include "framework/Util.h"

#include <string>
#include <utility>

namespace bingo {
namespace {

struct CoinGrantHook {
    FrameworkHooks::CoinGrant grant;
    bool reportedMissing = false;
};

CoinGrantHook& CoinGrantSlot() {
    static CoinGrantHook hook;
    return hook;
}

} // namespace

void FrameworkHooks::SetCoinGrant(CoinGrant grant) {
    // Clears the reported flag too, so if the grant is later taken out, the next call logs again.
    CoinGrantSlot() = {std::move(grant), false};
}

void FrameworkHooks::GrantCoins(std::int64_t count) {
    CoinGrantHook& hook = CoinGrantSlot();
    if (hook.grant) {
        hook.grant(count);
        return;
    }
    if (!hook.reportedMissing) {
        hook.reportedMissing = true;
        Util::LogError("FrameworkHooks: no coin grant is installed; " + std::to_string(count) +
                       " coins are not granted");
    }
}

} // namespace bingo
