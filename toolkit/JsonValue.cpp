/*
 * Holds the lookup and editing code of an insertion-ordered JSON table, plus the words for the
 * value kinds. Entries sit in one sequence that is searched from the front, so a lookup takes
 * linear time. Set looks for the key first, which keeps keys unique.
 */
#include "toolkit/JsonValue.h"

#include <algorithm>
#include <utility>

namespace bingo {

std::string_view JsonKindName(JsonKind kind) {
    switch (kind) {
    case JsonKind::Null:
        return "null";
    case JsonKind::Bool:
        return "boolean";
    case JsonKind::Integer:
        return "integer";
    case JsonKind::Float:
        return "float";
    case JsonKind::String:
        return "text";
    case JsonKind::Array:
        return "list";
    case JsonKind::Object:
        return "table";
    }
    return "value";
}

// A repeated key keeps its first place and takes the last value: a=1, b=2, a=3 gives a=3, b=2.
JsonObject::JsonObject(std::initializer_list<Entry> entries) {
    for (const auto& [key, value] : entries) {
        Set(key, value);
    }
}

const JsonValue* JsonObject::Find(std::string_view key) const {
    const auto found = std::ranges::find(entries_, key, &Entry::first);
    return found == entries_.end() ? nullptr : &found->second;
}

JsonValue* JsonObject::Find(std::string_view key) {
    // Casting const away is sound because this overload runs only on a non-const object.
    return const_cast<JsonValue*>(std::as_const(*this).Find(key));
}

void JsonObject::Set(std::string key, JsonValue value) {
    if (JsonValue* existing = Find(key)) {
        *existing = std::move(value);
        return;
    }
    entries_.emplace_back(std::move(key), std::move(value));
}

bool JsonObject::Remove(std::string_view key) {
    return std::erase_if(entries_, [&](const Entry& entry) { return entry.first == key; }) > 0;
}

// Order counts: a=1, b=2 differs from b=2, a=1.
bool JsonObject::operator==(const JsonObject& other) const {
    return entries_ == other.entries_;
}

} // namespace bingo
