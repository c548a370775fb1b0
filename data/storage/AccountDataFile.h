#pragma once

#include "data/storage/AccountDataManager.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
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

    // The items with isAble set, in the store's order. An item whose key or value is too long to count
    // cannot be written: it is left out with an error log.
    [[nodiscard]] static std::vector<std::uint8_t> Write(const AccountDataManager::DataCache& items);

    // No bytes or empty bytes hold an empty store. Damaged bytes (cut short, a count beyond the items present
    // or below zero, an unknown type code, bytes after the last item) give the items before the damage.
    [[nodiscard]] static ReadResult Read(std::shared_ptr<const std::vector<std::uint8_t>> bytes);
};

} // namespace bingo
