#pragma once

#include <string_view>

namespace bingo {

// The tutorial flags: per account, which one-time hints the player has done, by step number. The table is
// kept in the account store under kTouritstGuideDataKey as a JSON object of decimal step numbers and
// integer states ({"100":1}); it is read on first use and dropped when the account store closes, so that
// the next account reads its own. Main thread only.
class TouristGuideManager {
public:
    static constexpr std::string_view kTouritstGuideDataKey = "touritstGuideData";
    // The skip-all step: stored as done, every step reads done.
    static constexpr int jumpTouristGuideIndex = 10000;
    static constexpr int kNeverSeen = -1;
    static constexpr int kDone = 1;

    TouristGuideManager() = delete;

    // The step's stored state; kNeverSeen when absent, kDone for every step once the skip-all step is done.
    [[nodiscard]] static int GetTouristGuideState(int index);
    // Stores the step's state and writes the account file at once.
    static void SetTouristGuideState(int index, int state);
};

} // namespace bingo
