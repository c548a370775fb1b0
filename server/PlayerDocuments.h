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
    // account as it was, for an unknown type or data that cannot be read.
    [[nodiscard]] static bool ApplySync(StoredAccount& account, std::int32_t syncType,
                                        std::string_view syncData);
    // Adds the reward to the documents: coins and gems to the profile, keys and power-ups to the progress.
    // False for a kind that the stored documents do not hold, or for a count below 1.
    [[nodiscard]] static bool Grant(StoredAccount& account, const ToolsItemDetail& reward);
};

} // namespace bingo::server
