#pragma once

namespace bingo {

// Tutorial step ids.
struct TouristGuideCode {
    static constexpr int useSlotTools = 100;   // the first use of the slot tool
    static constexpr int useDaudAnyNode = 101; // the first use of the free daub
};

} // namespace bingo
