#pragma once

#include <optional>
#include <string_view>

namespace bingo {

// Store channel of the app: selects the ad network, the billing service and the store links.
enum class GameChannel {
    Amazon = 0,
    Google = 1,
    AppleStore = 2,
    None = 3,
};

[[nodiscard]] std::string_view ToString(GameChannel channel);
[[nodiscard]] std::optional<GameChannel> GameChannelFromString(std::string_view name);

} // namespace bingo
