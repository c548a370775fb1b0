#pragma once

#include "framework/SingleSysObj.h"

#include <cstdint>
#include <functional>

namespace bingo {

// The shop's tabs.
enum class CharegeType : std::int32_t { Coin = 0, Diamon = 1, Power = 2, Key = 3 };

// The shop. Until the shop screen is built here, Show logs the tab asked for and does nothing else; the
// opener is replaceable (a test installs a recorder). Fresh singletons bring the default back. Main thread
// only.
class GameChargeUICtrl {
public:
    // Run when the shop closes.
    using Callback = std::function<void()>;
    using Opener = std::function<void(CharegeType tab, const Callback& callback)>;

    GameChargeUICtrl() = delete;

    // Opens the shop on the tab.
    static void Show(CharegeType tab, const Callback& callback);
    // Puts the opener in place of the default; an empty one restores the default.
    static void UseOpener(Opener opener);

private:
    struct Opening : SingleSysObj<Opening> {
        Opener opener;
    };
};

} // namespace bingo
