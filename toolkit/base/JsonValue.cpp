/*
 * Implements the JSON table as a vector of entries in insertion order, with a hash index beside it
 * once the table reaches kIndexedSize. The index holds positions in the vector, not keys or
 * pointers, and resolves collisions by stepping to the next slot. Smaller tables are searched from
 * front to back. Whatever moves entries must therefore rebuild the index, and keys must stay
 * unique. SlotOf is the single place that probes, for lookups, insertions and rebuilds alike.
 */
#include "toolkit/base/JsonValue.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <utility>

namespace bingo {

// These words end up in error messages, such as "expected a JSON list, found table".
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

JsonObject::JsonObject(std::vector<Entry> entries) : entries_(std::move(entries)) {
    if (entries_.size() >= kIndexedSize) {
        index_ = std::make_unique<KeyIndex>();
        // Sized for all entries, repeated ones included, so the index need not grow during the
        // pass below.
        index_->slots.assign(SlotCount(entries_.size()), KeyIndex::kFree);
    }
    // In one pass: an entry moves up to the next kept place, or gives its value to the kept entry of its key.
    std::size_t kept = 0;
    // A repeated key keeps its first place and takes its last value: a=1, b=2, a=3 becomes a=3,
    // b=2. Entries before kept are final, and the index refers only to those.
    for (std::size_t position = 0; position < entries_.size(); ++position) {
        Entry& entry = entries_[position];
        if (index_) {
            std::uint32_t& slot = index_->slots[SlotOf(entry.first)];
            if (slot != KeyIndex::kFree) {
                entries_[slot].second = std::move(entry.second);
                continue;
            }
            slot = static_cast<std::uint32_t>(kept);
        } else {
            const auto keptEnd = entries_.begin() + static_cast<std::ptrdiff_t>(kept);
            const auto earlier = std::ranges::find(entries_.begin(), keptEnd, entry.first, &Entry::first);
            if (earlier != keptEnd) {
                earlier->second = std::move(entry.second);
                continue;
            }
        }
        // Skips moving an entry onto itself, which could lose its contents.
        if (kept != position) {
            entries_[kept] = std::move(entry);
        }
        ++kept;
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
}

JsonObject::JsonObject(std::initializer_list<Entry> entries) : JsonObject(std::vector<Entry>(entries)) {}

// Positions mean the same in the copied vector, so the index can be copied without hashing the
// keys again.
JsonObject::JsonObject(const JsonObject& other)
    : entries_(other.entries_), index_(other.index_ ? std::make_unique<KeyIndex>(*other.index_) : nullptr) {}

// The copy is complete before anything here is replaced, so a failed allocation leaves this table
// unchanged, and other may even be a table nested within this one.
JsonObject& JsonObject::operator=(const JsonObject& other) {
    if (this != &other) {
        *this = JsonObject(other);
    }
    return *this;
}

JsonObject::JsonObject(JsonObject&& other) noexcept = default;
JsonObject& JsonObject::operator=(JsonObject&& other) noexcept = default;
JsonObject::~JsonObject() = default;

// The pointer leads into the entry vector, so adding or removing entries can invalidate it.
const JsonValue* JsonObject::Find(std::string_view key) const {
    if (index_) {
        const std::uint32_t position = index_->slots[SlotOf(key)];
        return position == KeyIndex::kFree ? nullptr : &entries_[position].second;
    }
    const auto found = std::ranges::find(entries_, key, &Entry::first);
    return found == entries_.end() ? nullptr : &found->second;
}

JsonValue* JsonObject::Find(std::string_view key) {
    return const_cast<JsonValue*>(std::as_const(*this).Find(key));
}

void JsonObject::Set(std::string key, JsonValue value) {
    if (index_) {
        // Adding to entries_ leaves the slots alone, so this reference stays valid until IndexKeys
        // replaces them.
        std::uint32_t& slot = index_->slots[SlotOf(key)];
        if (slot != KeyIndex::kFree) {
            entries_[slot].second = std::move(value);
            return;
        }
        entries_.emplace_back(std::move(key), std::move(value));
        slot = static_cast<std::uint32_t>(entries_.size() - 1);
        // Keeps the index at most half full. 16 entries get 64 slots, which last up to 32 entries;
        // the 33rd causes a rebuild with 128.
        if (entries_.size() * 2 > index_->slots.size()) {
            IndexKeys();
        }
        return;
    }
    if (JsonValue* existing = Find(key)) {
        *existing = std::move(value);
        return;
    }
    entries_.emplace_back(std::move(key), std::move(value));
    if (entries_.size() >= kIndexedSize) {
        IndexKeys();
    }
}

bool JsonObject::Remove(std::string_view key) {
    const auto found = std::ranges::find(entries_, key, &Entry::first);
    if (found == entries_.end()) {
        return false;
    }
    entries_.erase(found);
    // The index is kept even when the table shrinks below kIndexedSize; with no entries left it
    // has one free slot, which still ends a search.
    if (index_) {
        // The later entries have moved up.
        IndexKeys();
    }
    return true;
}

std::size_t JsonObject::SlotCount(std::size_t entries) {
    return std::bit_ceil(entries * 2 + 1);
}

// Gives the slot that holds the key, or the free slot where it belongs. Needs an index with at
// least one free slot, or the search for an absent key would not end. The mask wraps the step from
// the last slot to the first.
std::size_t JsonObject::SlotOf(std::string_view key) const {
    const std::vector<std::uint32_t>& slots = index_->slots;
    const std::size_t last = slots.size() - 1; // the slot count is a power of two
    const std::size_t hash = std::hash<std::string_view>{}(key);
    for (std::size_t slot = hash & last;; slot = (slot + 1) & last) {
        if (slots[slot] == KeyIndex::kFree || entries_[slots[slot]].first == key) {
            return slot;
        }
    }
}

void JsonObject::IndexKeys() {
    if (!index_) {
        index_ = std::make_unique<KeyIndex>();
    }
    // Every slot is freed first because SlotOf reads the index while it is being filled, and old
    // positions may point at other entries or past the end.
    index_->slots.assign(SlotCount(entries_.size()), KeyIndex::kFree);
    for (std::size_t position = 0; position < entries_.size(); ++position) {
        index_->slots[SlotOf(entries_[position].first)] = static_cast<std::uint32_t>(position);
    }
}

std::size_t JsonObject::size() const {
    return entries_.size();
}

bool JsonObject::empty() const {
    return entries_.empty();
}

// Order counts: a=1, b=2 differs from b=2, a=1. The index is derived from the entries and is left
// out.
bool JsonObject::operator==(const JsonObject& other) const {
    return entries_ == other.entries_;
}

} // namespace bingo
