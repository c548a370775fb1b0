#pragma once

#include "data/storage/AccountDataManager.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bingo {

// The byte form of the account file: a signed 32-bit item count, then the items one after the other, each
// its key (a ByteBuffer string), its type code byte, its value by type and its 64-bit creation ticks.
class AccountDataFile {
public:
    struct ReadResult {
        // The items read whole, all kept in the file (isAble).
        AccountDataManager::DataCache items;
        // What is wrong with the bytes; none for a sound file.
        std::optional<std::string> damage;
    };

    // Whether an item of the key and the value can be written: its key and a text or byte array value count
    // at most ByteBuffer::kMaxRunBytes bytes.
    [[nodiscard]] static bool Fits(std::string_view key, const SerializeValue& value);

    // The items with isAble set, in the store's order. An item that does not fit (the store refuses to set
    // one) is left out with an error log.
    [[nodiscard]] static std::vector<std::uint8_t> Write(const AccountDataManager::DataCache& items);

    // No bytes or empty bytes hold an empty store. Damaged bytes (cut short, a count beyond the items present
    // or below zero, an unknown type code, bytes after the last item) give the items before the damage.
    [[nodiscard]] static ReadResult Read(std::shared_ptr<const std::vector<std::uint8_t>> bytes);
};

} // namespace bingo
