#pragma once

#include "toolkit/base/FieldJson.h"
#include "toolkit/base/JsonObjectRef.h"
#include "toolkit/base/JsonValue.h"
#include "toolkit/base/JsonWriter.h"
#include "toolkit/base/NullableText.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bingo {

// The one way the game reads and writes JSON: tables decoded from text, typed getters with defaults, the
// dictionary writer, and records mapped by member name (see FieldJson.h).
class MiniJsonExtensions {
public:
    MiniJsonExtensions() = delete;

    // The table when the text's top-level value is an object; none for any other value and for malformed
    // text. Text after a complete top-level value is ignored.
    [[nodiscard]] static std::optional<JsonObject> DecodeJson(std::string_view json);

    // The dictionary writer's text: ", " between entries and elements, ":" after keys, no other whitespace;
    // the word null for an absent table.
    [[nodiscard]] static std::string ToJson(JsonObjectRef table);
    [[nodiscard]] static std::string ToJson(const JsonArray& list);

    // Getters on a table that may be absent. A present value is converted by the rules of JsonConvert, which
    // throw JsonError for a value without such a form.
    [[nodiscard]] static bool GetBool(JsonObjectRef data, std::string_view key, bool defalut);
    // -1 when the table or the key is absent.
    [[nodiscard]] static std::int32_t GetInt(JsonObjectRef data, std::string_view key);
    // -1 when the table or the key is absent.
    [[nodiscard]] static std::int64_t GetLong(JsonObjectRef data, std::string_view key);
    // "" when the table or the key is absent; the text when the value is a text; null for any other value.
    [[nodiscard]] static NullableText GetString(JsonObjectRef data, std::string_view key);
    // The nested table or list; none when the table or key is absent or the value is of another kind.
    [[nodiscard]] static const JsonObject* GetHashtable(JsonObjectRef data, std::string_view key);
    [[nodiscard]] static const JsonArray* GetArrayList(JsonObjectRef data, std::string_view key);

    // The member-name writer's compact text of a record, a list or any other field value.
    template <class T>
    [[nodiscard]] static std::string NewToJson(const T& src) {
        return JsonWriter::Write(FieldJson::Write(src), JsonWriter::Style::Compact);
    }

    // "" (not the word null) for an absent source.
    template <class T>
    [[nodiscard]] static std::string NewToJson(const std::optional<T>& src) {
        return src ? NewToJson(*src) : std::string();
    }

    // A T read by member name; none when the text holds null or nothing. Malformed text, text after the
    // value and values that do not map throw JsonError.
    template <class T>
    [[nodiscard]] static std::optional<T> NewDecodeJosn(std::string_view json) {
        const JsonValue value = ParseWhole(json);
        if (value.IsNull()) {
            return std::nullopt;
        }
        return FieldJson::Read<T>(value);
    }

private:
    // The one value of the text, null for blank text; throws JsonError for anything else.
    [[nodiscard]] static JsonValue ParseWhole(std::string_view json);
};

} // namespace bingo
