#pragma once

#include "server/StoredAccount.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace bingo::server {

// One write of a transaction: a new account (the store gives it its game id), every field of the account
// named by its game id, or the removal of that account.
struct AccountWrite {
    enum class Kind { Create, Save, Remove };

    Kind kind;
    StoredAccount account;
};

// The accounts in an SQLite file under the server's data folder, and in memory for the finds, which never
// touch the disk nor wait for a write. Thread-safe.
class AccountStore {
public:
    static constexpr std::string_view kFileName = "accounts.sqlite";

    // Opens or creates the store in the folder (created when missing) and reads every account; a new store
    // is readable by its owner only. Throws std::runtime_error.
    explicit AccountStore(const std::filesystem::path& dataFolder);

    [[nodiscard]] std::optional<StoredAccount> FindByUniqueId(std::string_view uniqueId) const;
    [[nodiscard]] std::optional<StoredAccount> FindByGameId(std::string_view gameId) const;
    // Stores the writes in one transaction, one commit at a time; the finds see them once it is committed.
    // Answers the written accounts in order, created ones with their game ids. Throws std::runtime_error when
    // one fails, and then none of them is stored.
    std::vector<StoredAccount> Commit(std::span<const AccountWrite> writes);
    // Called on the committing thread inside each transaction, before its writes; empty: none.
    void OnCommitting(std::function<void()> hook);

private:
    struct Closer {
        void operator()(sqlite3* database) const;
    };

    // The account as written; a created one with its game id.
    [[nodiscard]] StoredAccount Write(const AccountWrite& write);
    // Shows a committed write to the finds; under mutex_.
    void Remember(AccountWrite::Kind kind, StoredAccount account);

    // Held by each commit from its disk work to its showing in memory, so that commits show in their order.
    std::mutex writing_;
    std::unique_ptr<sqlite3, Closer> database_;
    // Held for the memory below only, never for disk work.
    mutable std::mutex mutex_;
    std::map<std::string, StoredAccount, std::less<>> byUniqueId_;
    std::map<std::string, std::string, std::less<>> uniqueIdByGameId_;
    std::function<void()> committingHook_;
};

} // namespace bingo::server
