#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// The decoded form of JSON text, used by every subsystem that reads or builds JSON: objects keep their
// entries in insertion order, numbers are 64-bit integers or 64-bit floats. JsonObject, JsonArray and
// JsonValue refer to each other and are declared together.

namespace bingo {

class JsonValue;

using JsonArray = std::vector<JsonValue>;

// String-keyed entries in insertion order; keys compare case-sensitively and are unique. Finding or setting
// a key costs the same however many entries the object has (a decoded payload may hold tens of thousands).
class JsonObject {
public:
    using Entry = std::pair<std::string, JsonValue>;
    using const_iterator = std::vector<Entry>::const_iterator;

    JsonObject() = default;
    // The entries in their order; a repeated key keeps its first place and its last value.
    explicit JsonObject(std::vector<Entry> entries);
    JsonObject(std::initializer_list<Entry> entries);
    JsonObject(const JsonObject& other);
    JsonObject& operator=(const JsonObject& other);
    JsonObject(JsonObject&& other) noexcept;
    JsonObject& operator=(JsonObject&& other) noexcept;
    ~JsonObject();

    [[nodiscard]] const JsonValue* Find(std::string_view key) const;
    [[nodiscard]] JsonValue* Find(std::string_view key);
    [[nodiscard]] bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    // Replaces the value of an existing key in place, or appends a new entry.
    void Set(std::string key, JsonValue value);
    // Whether the key was there.
    bool Remove(std::string_view key);

    // Out of line: counting the entries needs the complete JsonValue.
    [[nodiscard]] std::size_t size() const;
    [[nodiscard]] bool empty() const;
    [[nodiscard]] const_iterator begin() const { return entries_.begin(); }
    [[nodiscard]] const_iterator end() const { return entries_.end(); }

    [[nodiscard]] bool operator==(const JsonObject& other) const;

private:
    // From this many entries on, keys are found through the index; below it, comparing them in turn is
    // cheaper than hashing.
    static constexpr std::size_t kIndexedSize = 16;

    // The entries' positions in slots picked by the hash of their key, the next free slot on a collision;
    // at most half of the slots are used. A key is not stored twice, so that large objects stay compact.
    struct KeyIndex {
        static constexpr std::uint32_t kFree = std::numeric_limits<std::uint32_t>::max();
        std::vector<std::uint32_t> slots;
    };

    // Slots for this many entries: a power of two, less than half of them used.
    [[nodiscard]] static std::size_t SlotCount(std::size_t entries);
    // The slot holding key's position, or the free slot where it belongs.
    [[nodiscard]] std::size_t SlotOf(std::string_view key) const;
    // Makes the index anew.
    void IndexKeys();

    std::vector<Entry> entries_;
    // Made once the object reaches kIndexedSize entries; held apart so that small objects (and every
    // JsonValue) stay small.
    std::unique_ptr<KeyIndex> index_;
};

enum class JsonKind { Null, Bool, Integer, Float, String, Array, Object };

// "null", "boolean", "integer", "float", "text", "list" or "table", for messages.
[[nodiscard]] std::string_view JsonKindName(JsonKind kind);

class JsonValue {
public:
    // Alternatives in JsonKind order.
    using Storage =
        std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, JsonArray, JsonObject>;

    // The conversions below are implicit so that values can be written as literals: {"Code", 1}.
    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(bool value) : storage_(value) {}
    // Every integer type but bool and char; unsigned values beyond the 64-bit signed range become floats.
    template <std::integral I>
    requires(!std::same_as<I, bool> && !std::same_as<I, char>) JsonValue(I value);
    JsonValue(double value) : storage_(value) {}
    JsonValue(float value) : storage_(static_cast<double>(value)) {}
    // A single character is a one-character text.
    JsonValue(char value) : storage_(std::string(1, value)) {}
    JsonValue(std::string value) : storage_(std::move(value)) {}
    JsonValue(std::string_view value) : storage_(std::string(value)) {}
    JsonValue(const char* value) : storage_(std::string(value)) {}
    JsonValue(JsonArray value) : storage_(std::move(value)) {}
    JsonValue(JsonObject value) : storage_(std::move(value)) {}

    [[nodiscard]] JsonKind Kind() const { return static_cast<JsonKind>(storage_.index()); }
    [[nodiscard]] bool IsNull() const { return Kind() == JsonKind::Null; }

    // The value as one of the Storage alternatives; null when it holds another kind.
    template <class T>
    [[nodiscard]] const T* If() const {
        return std::get_if<T>(&storage_);
    }
    template <class T>
    [[nodiscard]] T* If() {
        return std::get_if<T>(&storage_);
    }

    template <class Visitor>
    decltype(auto) Visit(Visitor&& visitor) const {
        return std::visit(std::forward<Visitor>(visitor), storage_);
    }

    [[nodiscard]] bool operator==(const JsonValue& other) const { return storage_ == other.storage_; }

private:
    Storage storage_;
};

template <std::integral I>
requires(!std::same_as<I, bool> && !std::same_as<I, char>) JsonValue::JsonValue(I value) {
    if (std::in_range<std::int64_t>(value)) {
        storage_ = static_cast<std::int64_t>(value);
    } else {
        storage_ = static_cast<double>(value);
    }
}

} // namespace bingo
