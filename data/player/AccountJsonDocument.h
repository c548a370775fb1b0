#pragma once

#include "data/storage/AccountDataManager.h"
#include "toolkit/base/Field.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace bingo {

// A saved document: a described record kept as its JSON text (keys are the field names, in field order,
// compact) under one key of the account store.
class AccountJsonDocument {
public:
    AccountJsonDocument() = delete;

    // The record decoded from text; null for empty text and for the word null. Malformed text and values
    // that do not map throw JsonError.
    template <DescribedRecord T>
    [[nodiscard]] static std::shared_ptr<T> Decode(std::string_view text) {
        if (text.empty()) {
            return nullptr;
        }
        std::optional<T> decoded = MiniJsonExtensions::NewDecodeJosn<T>(text);
        return decoded ? std::make_shared<T>(std::move(*decoded)) : nullptr;
    }

    template <DescribedRecord T>
    [[nodiscard]] static std::string Encode(const T& record) {
        return MiniJsonExtensions::NewToJson(record);
    }

    // The record stored under the key of the open account; a new default record when the key is absent or
    // empty (always so with no account open).
    template <DescribedRecord T>
    [[nodiscard]] static std::shared_ptr<T> Load(std::string_view key) {
        std::shared_ptr<T> stored = Decode<T>(AccountDataManager::GetString(key, {}));
        return stored ? stored : std::make_shared<T>();
    }

    // Stores the record's text under the key; writeDisk writes the account file now.
    template <DescribedRecord T>
    static void Store(std::string_view key, const T& record, bool writeDisk) {
        AccountDataManager::SetString(key, Encode(record), writeDisk);
    }
};

} // namespace bingo
