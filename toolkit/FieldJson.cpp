/*
 * Holds the parts of JSON field conversion that do not depend on the field's type: float and
 * double conversion, key lookup and error raising. The failure helpers all throw JsonError and do
 * not return.
 */
#include "toolkit/FieldJson.h"

#include "toolkit/EqualsIgnoreCase.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace bingo {

// Goes through the shortest text that reads back as the same float, so 0.1F becomes 0.1 and not
// 0.10000000149. Infinities and NaN skip the text step.
double FieldJson::WidenFloat(float value) {
    if (!std::isfinite(value)) {
        return value;
    }
    constexpr std::size_t kShortestFloatLength = 32;
    std::array<char, kShortestFloatLength> buffer{};
    const auto written = std::to_chars(buffer.begin(), buffer.end(), value);
    double widened = value;
    std::from_chars(buffer.data(), written.ptr, widened);
    return widened;
}

// Casting a double beyond the float range is undefined, so such values become infinities first.
// NaN fails both comparisons and stays NaN.
float FieldJson::NarrowToFloat(double value) {
    constexpr auto kLargest = static_cast<double>(std::numeric_limits<float>::max());
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    if (value > kLargest) {
        return kInfinity;
    }
    if (value < -kLargest) {
        return -kInfinity;
    }
    return static_cast<float>(value);
}

// An exact match wins over one that differs in case, wherever it stands in the object; otherwise
// the first match in iteration order is taken.
const JsonValue* FieldJson::FindKey(const JsonObject& object, std::string_view name) {
    if (const JsonValue* exact = object.Find(name)) {
        return exact;
    }
    for (const auto& [key, value] : object) {
        if (EqualsIgnoreCase(key, name)) {
            return &value;
        }
    }
    return nullptr;
}

void FieldJson::FailKind(const JsonValue& json, std::string_view expected) {
    throw JsonError("expected a JSON " + std::string(expected) + ", found " +
                    std::string(JsonKindName(json.Kind())));
}

void FieldJson::FailEnumName(std::string_view name) {
    throw JsonError("no enumeration value is named \"" + std::string(name) + "\"");
}

// Puts the field name before the inner message, so wrapping at several levels yields a path such
// as "a: b: message".
void FieldJson::FailField(std::string_view field, const JsonError& error) {
    throw JsonError(std::string(field) + ": " + error.what());
}

} // namespace bingo
