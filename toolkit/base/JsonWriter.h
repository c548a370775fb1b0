#pragma once

#include "toolkit/base/JsonValue.h"

#include <string>

// Writes the game's text form of JSON. Integers are written as exact digits; floats with at most 15
// significant digits, in exponent form ("1E+17", "1E-05") for magnitudes below 1E-04 or from 1E+15,
// negative zero as -0.0 so that it reads back as a float, non-finite as null. Texts escape quote,
// backslash, \b \f \n \r \t, and every other control character as \u00XX; all other characters, non-ASCII
// included, are written as they are. Object entries keep their order.
namespace bingo {

class JsonWriter {
public:
    enum class Style {
        Spaced, // entries and elements separated by a comma and one space: the dictionary writer's form
        Compact // separated by a comma alone: the member-name writer's form
    };

    JsonWriter() = delete;

    [[nodiscard]] static std::string Write(const JsonValue& value, Style style);
};

} // namespace bingo
