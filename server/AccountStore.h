#pragma once

#include "server/StoredAccount.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

struct sqlite3;

namespace bingo::server {

// The accounts in an SQLite file under the server's data folder. Not thread-safe: the game server
// serializes every call.
class AccountStore {
public:
    static constexpr std::string_view kFileName = "accounts.sqlite";

    // Opens or creates the store in the folder (created when missing); a new store is readable by its owner
    // only. Throws std::runtime_error.
    explicit AccountStore(const std::filesystem::path& dataFolder);

    [[nodiscard]] std::optional<StoredAccount> FindByUniqueId(std::string_view uniqueId) const;
    [[nodiscard]] std::optional<StoredAccount> FindByGameId(std::string_view gameId) const;
    // Stores a new account; its game id is given here and returned in the result.
    StoredAccount Create(StoredAccount account);
    // Writes every field of the account named by its game id.
    void Save(const StoredAccount& account);
    void Remove(std::string_view gameId);

private:
    struct Closer {
        void operator()(sqlite3* database) const;
    };

    [[nodiscard]] std::optional<StoredAccount> FindBy(std::string_view column, std::string_view value) const;

    std::unique_ptr<sqlite3, Closer> database_;
};

} // namespace bingo::server
