/*
 * Tells base type words from others by an exact, case-sensitive search of baseComnonTypes.
 */
#include "data/config/SampleCodeTools.h"

#include <algorithm>

namespace bingo {

bool SampleCodeTools::IsBaseType(std::string_view type) {
    return std::ranges::find(baseComnonTypes, type) != baseComnonTypes.end();
}

} // namespace bingo
