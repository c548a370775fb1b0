#pragma once

#include "framework/MyLogLevel.h"

#include <string>
#include <string_view>

namespace bingo {

// Process-wide switches.
class AppConfigs {
public:
    // Recipient of the feedback mail.
    static inline std::string supportAddress = "support@bingo.example";
    // Open every lobby room regardless of unlocks.
    static inline bool IsOpenLevel = false;
    // Show no ads.
    static inline bool IsCloseAds = false;
    // Console filter of Util.
    static inline MyLogLevel logLevel = MyLogLevel::Exception;

    // Subject of the feedback mail: product name, device model, build version text and the game id.
    [[nodiscard]] static std::string supportTitle(std::string_view gameId);
};

} // namespace bingo
