#pragma once

#include "toolkit/base/JsonReader.h"
#include "toolkit/base/JsonValue.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace bingo::tools {

// The format bingo-roundsim writes and its checkers read.
inline constexpr int kTraceFormat = 2;

// Lenient reads of a trace line's fields: a missing field or one of another type reads as the fallback,
// so that a checker reports the fault instead of stopping at it.

inline const JsonValue* Field(const JsonObject& object, std::string_view key) {
    return object.Find(key);
}

// NaN for no number.
inline double NumberOf(const JsonValue* value) {
    if (value == nullptr) {
        return std::nan("");
    }
    if (const auto* integer = value->If<std::int64_t>()) {
        return static_cast<double>(*integer);
    }
    if (const auto* real = value->If<double>()) {
        return *real;
    }
    return std::nan("");
}

inline int IntOf(const JsonValue* value, int otherwise = -1) {
    const auto* integer = value != nullptr ? value->If<std::int64_t>() : nullptr;
    return integer != nullptr ? static_cast<int>(*integer) : otherwise;
}

inline std::string TextOf(const JsonValue* value) {
    const auto* text = value != nullptr ? value->If<std::string>() : nullptr;
    return text != nullptr ? *text : std::string();
}

inline bool BoolOf(const JsonValue* value) {
    const auto* flag = value != nullptr ? value->If<bool>() : nullptr;
    return flag != nullptr && *flag;
}

inline const JsonObject* ObjectOf(const JsonValue* value) {
    return value != nullptr ? value->If<JsonObject>() : nullptr;
}

inline const JsonArray* ArrayOf(const JsonValue* value) {
    return value != nullptr ? value->If<JsonArray>() : nullptr;
}

inline std::vector<int> IntsOf(const JsonValue* value) {
    std::vector<int> ints;
    if (const JsonArray* array = ArrayOf(value)) {
        for (const JsonValue& element : *array) {
            ints.push_back(IntOf(&element));
        }
    }
    return ints;
}

// A {name: count} object; zero counts left out.
inline std::map<std::string, int> CountsOf(const JsonValue* value) {
    std::map<std::string, int> counts;
    if (const JsonObject* object = ObjectOf(value)) {
        for (const auto& [key, count] : *object) {
            if (IntOf(&count, 0) != 0) {
                counts[key] = IntOf(&count, 0);
            }
        }
    }
    return counts;
}

// A checker's fault sentence: the round, the event's time and what is wrong.
inline std::string FaultAt(const JsonObject& round, double t, const std::string& text) {
    std::ostringstream line;
    line << "round " << IntOf(Field(round, "round")) << ", t=" << t << ": " << text;
    return line.str();
}

// The faults a checker's replay of the line finds (Replay(round).Run()), or the one fault that makes the
// line no round of the format.
template <class Replay>
std::vector<std::string> ReplayTraceLine(std::string_view line) {
    const std::optional<JsonValue> value = JsonReader::Parse(line, JsonReader::TrailingText::Refuse);
    const JsonObject* round = value ? value->If<JsonObject>() : nullptr;
    if (round == nullptr) {
        return {"the line is not a JSON object"};
    }
    if (IntOf(Field(*round, "format")) != kTraceFormat) {
        return {"the line is not of format " + std::to_string(kTraceFormat)};
    }
    return Replay(*round).Run();
}

} // namespace bingo::tools
