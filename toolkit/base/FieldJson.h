#pragma once

#include "platform/core/LocalDateTime.h"
#include "toolkit/base/EnumNames.h"
#include "toolkit/base/Field.h"
#include "toolkit/base/JsonConvert.h"
#include "toolkit/base/JsonError.h"
#include "toolkit/base/JsonValue.h"

#include <string>
#include <string_view>
#include <type_traits>

// Maps field values to JSON values and back by the described fields of their records: a record becomes an
// object with one key per field, named exactly as the field, in declaration order; absent values are null;
// enumerations are numbers or names as their field says; a local date-time is ISO 8601 text without a zone,
// "yyyy-MM-ddTHH:mm:ss", followed by the milliseconds as a fraction when they are not 0 (trailing zeros
// dropped: ".5" for 500 ms). Reading matches keys to fields by name (ignoring letter case when no key
// matches exactly), leaves fields without a key at their defaults, ignores other keys, converts numbers and
// booleans as JsonConvert does, reads an enumeration from its number or its name, reads a date-time in the
// written form with a fraction of up to seven digits (kept to whole milliseconds), and throws JsonError for
// a value it cannot map.
namespace bingo {

class FieldJson {
public:
    FieldJson() = delete;

    template <class T>
    [[nodiscard]] static JsonValue Write(const T& value, EnumForm enumForm = EnumForm::Number);

    template <class T>
    [[nodiscard]] static T Read(const JsonValue& json);

private:
    // The double that reads as the float's shortest decimal form, so that 0.1f is written as 0.1.
    [[nodiscard]] static double WidenFloat(float value);
    [[nodiscard]] static std::string FormatDateTime(const plat::LocalDateTime& value);
    [[nodiscard]] static plat::LocalDateTime ParseDateTime(const JsonValue& json);
    // Out-of-range values become infinities, as IEEE narrowing does.
    [[nodiscard]] static float NarrowToFloat(double value);
    // The value of the key named exactly so, else of the first key equal to it ignoring letter case.
    [[nodiscard]] static const JsonValue* FindKey(const JsonObject& object, std::string_view name);
    [[noreturn]] static void FailKind(const JsonValue& json, std::string_view expected);
    [[noreturn]] static void FailEnumName(std::string_view name);
    [[noreturn]] static void FailField(std::string_view field, const JsonError& error);
};

template <class T>
JsonValue FieldJson::Write(const T& value, EnumForm enumForm) {
    constexpr FieldKind kind = FieldKindOf<T>;
    if constexpr (kind == FieldKind::Float) {
        return WidenFloat(value);
    } else if constexpr (kind == FieldKind::NullableString) {
        return value.IsNull() ? JsonValue() : JsonValue(value.Value());
    } else if constexpr (kind == FieldKind::Enum) {
        return enumForm == EnumForm::Name ? JsonValue(EnumToText(value)) : JsonValue(EnumNumber(value));
    } else if constexpr (kind == FieldKind::DateTime) {
        return FormatDateTime(value);
    } else if constexpr (kind == FieldKind::List) {
        JsonArray array;
        array.reserve(value.size());
        for (const typename T::value_type& element : value) {
            array.push_back(Write(element, enumForm));
        }
        return array;
    } else if constexpr (kind == FieldKind::Optional) {
        return value ? Write(*value, enumForm) : JsonValue();
    } else if constexpr (kind == FieldKind::Record) {
        JsonObject object;
        ForEachField<T>([&](const auto& field) {
            object.Set(std::string(field.name), Write(value.*field.member, field.enumForm));
        });
        return object;
    } else {
        return value;
    }
}

template <class T>
T FieldJson::Read(const JsonValue& json) {
    constexpr FieldKind kind = FieldKindOf<T>;
    if constexpr (kind == FieldKind::Bool) {
        return JsonConvert::ToBool(json);
    } else if constexpr (kind == FieldKind::Int32) {
        return JsonConvert::ToInt32(json);
    } else if constexpr (kind == FieldKind::Int64) {
        return JsonConvert::ToInt64(json);
    } else if constexpr (kind == FieldKind::Float) {
        return NarrowToFloat(JsonConvert::ToDouble(json));
    } else if constexpr (kind == FieldKind::Double) {
        return JsonConvert::ToDouble(json);
    } else if constexpr (kind == FieldKind::String || kind == FieldKind::NullableString) {
        if (json.IsNull()) {
            return T{}; // an empty std::string, a null NullableText
        }
        const auto* text = json.If<std::string>();
        if (text == nullptr) {
            FailKind(json, "text");
        }
        return T(*text);
    } else if constexpr (kind == FieldKind::Enum) {
        if (const auto* name = json.If<std::string>()) {
            const auto exact = EnumFromName<T>(*name);
            const auto value = exact ? exact : EnumFromName<T>(*name, LetterCase::Ignore);
            if (!value) {
                FailEnumName(*name);
            }
            return *value;
        }
        return static_cast<T>(JsonConvert::ToInt32(json));
    } else if constexpr (kind == FieldKind::DateTime) {
        return ParseDateTime(json);
    } else if constexpr (kind == FieldKind::List) {
        T list;
        if (json.IsNull()) {
            return list;
        }
        const auto* array = json.If<JsonArray>();
        if (array == nullptr) {
            FailKind(json, "list");
        }
        list.reserve(array->size());
        for (const JsonValue& element : *array) {
            list.push_back(Read<typename T::value_type>(element));
        }
        return list;
    } else if constexpr (kind == FieldKind::Optional) {
        return json.IsNull() ? T() : T(Read<typename T::value_type>(json));
    } else {
        static_assert(kind == FieldKind::Record);
        T record{};
        if (json.IsNull()) {
            return record;
        }
        const auto* object = json.If<JsonObject>();
        if (object == nullptr) {
            FailKind(json, "table");
        }
        ForEachField<T>([&](const auto& field) {
            using Member = typename std::remove_cvref_t<decltype(field)>::MemberType;
            if (const JsonValue* value = FindKey(*object, field.name)) {
                try {
                    record.*field.member = Read<Member>(*value);
                } catch (const JsonError& error) {
                    FailField(field.name, error);
                }
            }
        });
        return record;
    }
}

} // namespace bingo
