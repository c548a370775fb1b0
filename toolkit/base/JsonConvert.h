#pragma once

#include "toolkit/base/JsonValue.h"

#include <cstdint>

// Conversions of a decoded JSON value to the primitive types, shared by the typed getters and the member
// mapping. Integers come from integers in range, from floats rounded half to even, from decimal text, from
// booleans (1 or 0) and from null (0); booleans from numbers (not 0), from the texts true and false in any
// letter case and from null (false). Anything else throws JsonError.
namespace bingo {

class JsonConvert {
public:
    JsonConvert() = delete;

    [[nodiscard]] static std::int32_t ToInt32(const JsonValue& value);
    [[nodiscard]] static std::int64_t ToInt64(const JsonValue& value);
    [[nodiscard]] static bool ToBool(const JsonValue& value);
    // Numbers and decimal text as they are, booleans as 1 or 0, null as 0.
    [[nodiscard]] static double ToDouble(const JsonValue& value);
};

} // namespace bingo
