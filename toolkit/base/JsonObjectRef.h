#pragma once

#include "toolkit/base/JsonValue.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace bingo {

// A table to read from that may be absent: a decoded message, a nested table that was found, or none. It is a
// parameter type only: it does not own the table and must not outlive it.
class JsonObjectRef {
public:
    JsonObjectRef(std::nullptr_t) {}
    JsonObjectRef(const JsonObject* object) : object_(object) {}
    JsonObjectRef(const JsonObject& object) : object_(&object) {}
    JsonObjectRef(const std::optional<JsonObject>& object) : object_(object ? &*object : nullptr) {}

    [[nodiscard]] const JsonObject* Get() const { return object_; }
    // The value under key; null when the table is absent or has no such key.
    [[nodiscard]] const JsonValue* Find(std::string_view key) const {
        return object_ != nullptr ? object_->Find(key) : nullptr;
    }

private:
    const JsonObject* object_ = nullptr;
};

} // namespace bingo
