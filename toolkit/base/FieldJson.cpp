/*
 * Supplies the non-template half of FieldJson, which the Read and Write templates call once the
 * kind of a member is known. Writing uses WidenFloat and FormatDateTime, whose results become JSON
 * numbers and text. Reading uses FindKey to pair a key with a field, then ParseDateTime or
 * NarrowToFloat for the kinds that need more than JsonConvert. What cannot be mapped ends as a
 * JsonError, to which each enclosing record adds its field name on the way out. No state is kept
 * between calls.
 */
#include "toolkit/base/FieldJson.h"

#include "toolkit/base/EqualsIgnoreCase.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bingo {

// Goes through decimal text because a plain cast keeps the float's binary error: 0.1f would become
// 0.10000000149011612, while its shortest text "0.1" reads back as the double 0.1.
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

namespace {

// The written form without its fraction; '0' stands for any digit.
constexpr std::string_view kDateTimePattern = "0000-00-00T00:00:00";
constexpr std::size_t kMaxFractionDigits = 7;
constexpr std::size_t kMillisecondDigits = 3;

[[nodiscard]] bool IsDigit(char character) {
    return character >= '0' && character <= '9';
}

// Whether the text is the pattern followed by nothing or by a point and one to seven digits.
[[nodiscard]] bool IsDateTimeText(std::string_view text) {
    const std::size_t wholeLength = kDateTimePattern.size();
    if (text.size() < wholeLength ||
        !std::ranges::equal(text.substr(0, wholeLength), kDateTimePattern, [](char found, char wanted) {
            return wanted == '0' ? IsDigit(found) : found == wanted;
        })) {
        return false;
    }
    if (text.size() == wholeLength) {
        return true;
    }
    // The text is longer than the pattern here, so the start position is at most its size and
    // substr cannot throw. A text ending in a bare point gives an empty fraction and is refused.
    const std::string_view fraction = text.substr(wholeLength + 1);
    return text[wholeLength] == '.' && !fraction.empty() && fraction.size() <= kMaxFractionDigits &&
           std::ranges::all_of(fraction, IsDigit);
}

// Runs ToTicks just for its range check: std::out_of_range means no, and other exceptions pass
// through.
[[nodiscard]] bool IsOnCalendar(const plat::LocalDateTime& value) {
    try {
        static_cast<void>(value.ToTicks());
        return true;
    } catch (const std::out_of_range&) {
        return false;
    }
}

} // namespace

std::string FieldJson::FormatDateTime(const plat::LocalDateTime& value) {
    constexpr std::size_t kBufferSize = 32;
    std::array<char, kBufferSize> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%04d-%02d-%02dT%02d:%02d:%02d", value.year, value.month,
                  value.day, value.hour, value.minute, value.second);
    std::string text(buffer.data());
    // Three padded digits keep the place value before zeros are trimmed: 50 gives ".050", then
    // ".05". For 0 the trimming would leave a bare point, hence the condition.
    if (value.millisecond != 0) {
        std::snprintf(buffer.data(), buffer.size(), ".%03d", value.millisecond);
        text += buffer.data();
        text.erase(text.find_last_not_of('0') + 1);
    }
    return text;
}

plat::LocalDateTime FieldJson::ParseDateTime(const JsonValue& json) {
    const auto* text = json.If<std::string>();
    if (text == nullptr) {
        FailKind(json, "date-time text");
    }
    if (IsDateTimeText(*text)) {
        plat::LocalDateTime value;
        // The pattern check has already proved that all six numbers are present, so the count
        // sscanf returns is not needed.
        std::sscanf(text->c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &value.year, &value.month, &value.day,
                    &value.hour, &value.minute, &value.second);
        if (text->size() > kDateTimePattern.size()) {
            // Cuts or pads to three digits, without rounding: ".5" becomes "500" and ".1239"
            // becomes "123".
            std::string milliseconds = text->substr(kDateTimePattern.size() + 1, kMillisecondDigits);
            milliseconds.resize(kMillisecondDigits, '0');
            value.millisecond = std::stoi(milliseconds);
        }
        if (IsOnCalendar(value)) {
            return value;
        }
    }
    throw JsonError("\"" + *text + "\" is no local date-time of the form yyyy-MM-ddTHH:mm:ss[.fffffff]");
}

// Compares first because casting a double beyond the float range is undefined in C++. NaN fails
// both comparisons and stays NaN.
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

const JsonValue* FieldJson::FindKey(const JsonObject& object, std::string_view name) {
    if (const JsonValue* exact = object.Find(name)) {
        return exact;
    }
    // Runs only after the exact search failed, so with both "Level" and "level" present the field
    // "level" gets its own key, whatever their order.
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

// Read calls this at each record level, so the names build a path from the outside in, such as
// "reward: level: cannot convert ...".
void FieldJson::FailField(std::string_view field, const JsonError& error) {
    throw JsonError(std::string(field) + ": " + error.what());
}

} // namespace bingo
