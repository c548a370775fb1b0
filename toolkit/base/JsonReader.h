#pragma once

#include "toolkit/base/JsonValue.h"

#include <cstddef>
#include <optional>
#include <string_view>

// Decodes JSON text into the game's value model. Numbers with a decimal point or an exponent become floats,
// other numbers 64-bit integers (floats beyond that range); a repeated key keeps its last value.
namespace bingo {

class JsonReader {
public:
    // Deeper nesting is refused rather than risking the stack of the recursive consumers.
    static constexpr std::size_t kMaxDepth = 512;

    enum class TrailingText {
        Ignore, // the first complete value counts, whatever follows it
        Refuse  // only whitespace may follow the value
    };

    JsonReader() = delete;

    // The top-level value; none for malformed or empty text and for nesting deeper than kMaxDepth.
    [[nodiscard]] static std::optional<JsonValue> Parse(std::string_view text, TrailingText trailing);
};

} // namespace bingo
