#pragma once

#include <cstdint>
#include <functional>

namespace bingo {

// The framework's calls into the layers above it, installed by app/ at start-up. A hook not installed logs
// an error once and does nothing. Main thread only.
class FrameworkHooks {
public:
    // Adds count coins to the player's wallet and saves the player's data to disk.
    using CoinGrant = std::function<void(std::int64_t count)>;

    FrameworkHooks() = delete;

    // An empty grant takes the hook back to its default.
    static void SetCoinGrant(CoinGrant grant);
    static void GrantCoins(std::int64_t count);
};

} // namespace bingo
