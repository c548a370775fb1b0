#pragma once

#include "data/common/ToolsItemDetail.h"
#include "server/StoredAccount.h"

#include <cstdint>
#include <string_view>

namespace bingo::server {

// Changes the stored player documents (the profile "PlayerData" and the progress "KXPlayer", JSON texts) the
// way the client's uploads describe them. Keys are the documents' own member names.
class PlayerDocuments {
public:
    PlayerDocuments() = delete;

    // Applies one data sync (message 10) of the given type to the account's documents. False, leaving the
    // account as it was, for an unknown type, data that cannot be read, or a value the client's document
    // could not hold in its member (of another kind, or a number beyond the member's range).
    [[nodiscard]] static bool ApplySync(StoredAccount& account, std::int32_t syncType,
                                        std::string_view syncData);
    // Adds the reward to the documents: coins and gems to the profile, keys and power-ups to the progress.
    // False, leaving the account as it was, for a kind that the stored documents do not hold, for a count
    // below 1, or for a sum beyond the range of its member on the client.
    [[nodiscard]] static bool Grant(StoredAccount& account, const ToolsItemDetail& reward);
    // Whether the client reads both documents: each empty, or a JSON object whose members hold values of
    // their kinds, numbers within their ranges.
    [[nodiscard]] static bool Readable(const StoredAccount& account);
};

} // namespace bingo::server
