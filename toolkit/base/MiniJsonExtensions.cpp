/*
 * Connects the JSON reader, the writer and the value conversions behind one set of static
 * functions that keep no state. The getters share one pattern: look up the key, answer with a
 * fallback if it is absent, otherwise convert or narrow the value found. Nested tables and lists
 * are returned as pointers into that value, not as copies, so they must not outlive it.
 */
#include "toolkit/base/MiniJsonExtensions.h"

#include "toolkit/base/JsonConvert.h"
#include "toolkit/base/JsonError.h"
#include "toolkit/base/JsonReader.h"

#include <utility>

namespace bingo {

namespace {

// A stored -1 gives the same answer, so callers cannot tell it from an absent key.
constexpr std::int32_t kMissingInt = -1;
constexpr std::int64_t kMissingLong = -1;
constexpr std::string_view kBlank = " \t\n\r";

} // namespace

std::optional<JsonObject> MiniJsonExtensions::DecodeJson(std::string_view json) {
    std::optional<JsonValue> value = JsonReader::Parse(json, JsonReader::TrailingText::Ignore);
    if (!value) {
        return std::nullopt;
    }
    auto* object = value->If<JsonObject>();
    if (object == nullptr) {
        return std::nullopt;
    }
    return std::move(*object);
}

std::string MiniJsonExtensions::ToJson(JsonObjectRef table) {
    const JsonObject* object = table.Get();
    // The conversion to JsonValue copies the whole table before writing, which costs time and
    // memory on large ones.
    return object != nullptr ? JsonWriter::Write(*object, JsonWriter::Style::Spaced) : "null";
}

std::string MiniJsonExtensions::ToJson(const JsonArray& list) {
    return JsonWriter::Write(list, JsonWriter::Style::Spaced);
}

bool MiniJsonExtensions::GetBool(JsonObjectRef data, std::string_view key, bool defalut) {
    const JsonValue* value = data.Find(key);
    // The default covers absence only: a key present with a JSON null still goes through ToBool.
    return value != nullptr ? JsonConvert::ToBool(*value) : defalut;
}

std::int32_t MiniJsonExtensions::GetInt(JsonObjectRef data, std::string_view key) {
    const JsonValue* value = data.Find(key);
    return value != nullptr ? JsonConvert::ToInt32(*value) : kMissingInt;
}

std::int64_t MiniJsonExtensions::GetLong(JsonObjectRef data, std::string_view key) {
    const JsonValue* value = data.Find(key);
    return value != nullptr ? JsonConvert::ToInt64(*value) : kMissingLong;
}

NullableText MiniJsonExtensions::GetString(JsonObjectRef data, std::string_view key) {
    const JsonValue* value = data.Find(key);
    if (value == nullptr) {
        return std::string();
    }
    // Nothing is converted here: a stored 5 gives a null text, not "5".
    const auto* text = value->If<std::string>();
    return text != nullptr ? NullableText(*text) : NullableText();
}

const JsonObject* MiniJsonExtensions::GetHashtable(JsonObjectRef data, std::string_view key) {
    const JsonValue* value = data.Find(key);
    return value != nullptr ? value->If<JsonObject>() : nullptr;
}

const JsonArray* MiniJsonExtensions::GetArrayList(JsonObjectRef data, std::string_view key) {
    const JsonValue* value = data.Find(key);
    return value != nullptr ? value->If<JsonArray>() : nullptr;
}

JsonValue MiniJsonExtensions::ParseWhole(std::string_view json) {
    // Tested before parsing, so that empty or blank text becomes a null value, and NewDecodeJosn
    // returns no record, instead of the malformed-text error below.
    if (json.find_first_not_of(kBlank) == std::string_view::npos) {
        return {};
    }
    // Stricter than DecodeJson: a complete value followed by further text is an error here.
    std::optional<JsonValue> value = JsonReader::Parse(json, JsonReader::TrailingText::Refuse);
    if (!value) {
        throw JsonError("malformed JSON text");
    }
    return std::move(*value);
}

} // namespace bingo
