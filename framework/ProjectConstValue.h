#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vector3.h"

#include <chrono>

namespace bingo {

// UI constants and time spans.
struct ProjectConstValue {
    static constexpr plat::Color transparency{1.0f, 1.0f, 1.0f, 0.0f};
    // World units per local unit of the start object, per axis; measured at start-up.
    static inline plat::Vector3 localToWorldRate = plat::Vector3::zero();
    static constexpr int screenWidth = 1134;
    static constexpr int screenHeight = 750;
    static constexpr std::chrono::seconds secondTimeSpan{1};
    static constexpr std::chrono::minutes minuteTimeSpan{1};
    static constexpr std::chrono::hours hourTimeSpan{1};
    static constexpr std::chrono::hours dayTimeSpan{24};
    static constexpr std::chrono::hours monthTimeSpan{30 * 24 + 1};
    // Prefixes of a built-in and of an uploaded head-picture path.
    static constexpr const char* localHeadPic = "0";
    static constexpr const char* customHeadPic = "1";
};

} // namespace bingo
