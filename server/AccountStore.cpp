/*
 * Keeps accounts in one SQLite table and mirrors them in two maps, one from unique id to account
 * and one from game id to unique id. The constructor fills the maps from the table; after that the
 * finds read the maps alone. Commit runs its writes in a transaction and applies them to the maps
 * only once the transaction has gone through, so a failed commit leaves both as they were. Commits
 * queue on writing_ and take mutex_ just for short memory work, and mutex_ is not held while
 * waiting for writing_.
 */
#include "server/AccountStore.h"

#include "server/SqliteStatement.h"
#include "server/SqliteTransaction.h"

#include <stdexcept>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace bingo::server {

namespace {

// Game ids are decimal numbers counted from here, so that they never look like a small index.
constexpr std::int64_t kFirstGameId = 100000;

// Runs at each opening and leaves an existing table as it is, so a column added here does not
// reach a store made earlier. AUTOINCREMENT keeps the row id of a removed account from being used
// again, and with it the game id made from that row id.
constexpr std::string_view kSchema = "CREATE TABLE IF NOT EXISTS accounts ("
                                     " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                                     " uniqueId TEXT NOT NULL UNIQUE,"
                                     " gameId TEXT UNIQUE,"
                                     " name TEXT NOT NULL DEFAULT '',"
                                     " headPic TEXT NOT NULL DEFAULT '',"
                                     " email TEXT NOT NULL DEFAULT '',"
                                     " userType INTEGER NOT NULL DEFAULT 0,"
                                     " playerData TEXT NOT NULL DEFAULT '',"
                                     " kxPlayer TEXT NOT NULL DEFAULT '',"
                                     " version INTEGER NOT NULL DEFAULT 0,"
                                     " firstRewardGiven INTEGER NOT NULL DEFAULT 0)";

// Makes the store's file, when missing, readable by its owner only; SQLite gives its journals the same mode.
void CreateOwnerOnly(const std::string& file) {
    constexpr mode_t kOwnerOnly = 0600;
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, kOwnerOnly);
    if (descriptor < 0) {
        throw std::runtime_error("cannot create the account store " + file);
    }
    ::close(descriptor);
}

// Reads the columns by their place in the constructor's SELECT, counted from 0, while Bind counts
// from 1. A change to the order there must be made here too.
StoredAccount ReadRow(const SqliteStatement& row) {
    StoredAccount account;
    account.uniqueId = row.ColumnText(0);
    account.gameId = row.ColumnText(1);
    account.name = row.ColumnText(2);
    account.headPic = row.ColumnText(3);
    account.email = row.ColumnText(4);
    account.userType = static_cast<std::int32_t>(row.ColumnInt(5));
    account.playerData = row.ColumnText(6);
    account.kxPlayer = row.ColumnText(7);
    account.version = row.ColumnInt(8);
    account.firstRewardGiven = row.ColumnInt(9) != 0;
    return account;
}

// Binds every field but the game id to ?1..?9, in the order of the columns.
void BindFields(SqliteStatement& statement, const StoredAccount& account) {
    statement.Bind(1, account.uniqueId)
        .Bind(2, account.name)
        .Bind(3, account.headPic)
        .Bind(4, account.email)
        .Bind(5, std::int64_t{account.userType})
        .Bind(6, account.playerData)
        .Bind(7, account.kxPlayer)
        .Bind(8, account.version)
        .Bind(9, std::int64_t{account.firstRewardGiven ? 1 : 0});
}

} // namespace

// SQLite refuses to close a connection that still has unfinalized statements, so no statement may
// outlive the store.
void AccountStore::Closer::operator()(sqlite3* database) const {
    sqlite3_close(database);
}

AccountStore::AccountStore(const std::filesystem::path& dataFolder) {
    std::filesystem::create_directories(dataFolder);
    const std::string file = (dataFolder / kFileName).string();
    // Comes before sqlite3_open, which would create a missing file with its own, wider default
    // mode.
    CreateOwnerOnly(file);
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open(file.c_str(), &raw);
    // SQLite can hand out a connection even when opening fails, so it is owned before the result
    // is checked and gets closed when the constructor throws.
    database_.reset(raw);
    if (opened != SQLITE_OK) {
        throw std::runtime_error("cannot open the account store " + file);
    }
    SqliteStatement(database_.get(), kSchema).Run();
    SqliteStatement rows(database_.get(),
                         "SELECT uniqueId, gameId, name, headPic, email, userType, playerData,"
                         " kxPlayer, version, firstRewardGiven FROM accounts");
    while (rows.Step()) {
        Remember(AccountWrite::Kind::Create, ReadRow(rows));
    }
}

std::optional<StoredAccount> AccountStore::FindByUniqueId(std::string_view uniqueId) const {
    const std::lock_guard lock(mutex_);
    const auto found = byUniqueId_.find(uniqueId);
    return found != byUniqueId_.end() ? std::optional(found->second) : std::nullopt;
}

std::optional<StoredAccount> AccountStore::FindByGameId(std::string_view gameId) const {
    const std::lock_guard lock(mutex_);
    const auto named = uniqueIdByGameId_.find(gameId);
    // Remember changes both maps together, so a game id found here has its account and at() does
    // not throw.
    return named != uniqueIdByGameId_.end() ? std::optional(byUniqueId_.at(named->second)) : std::nullopt;
}

std::vector<StoredAccount> AccountStore::Commit(std::span<const AccountWrite> writes) {
    std::function<void()> hook;
    {
        const std::lock_guard lock(mutex_);
        // The hook is copied so that it runs without mutex_ and may itself use the finds. It must
        // not call Commit, which would wait for the writing_ held by its own thread.
        hook = committingHook_;
    }
    const std::lock_guard writing(writing_);
    SqliteTransaction transaction(database_.get());
    if (hook) {
        hook();
    }
    std::vector<StoredAccount> written;
    written.reserve(writes.size());
    for (const AccountWrite& write : writes) {
        // Order counts within a transaction: uniqueId is UNIQUE, so an account must be removed
        // before another one is saved under its unique id.
        written.push_back(Write(write));
    }
    transaction.Commit();
    const std::lock_guard lock(mutex_);
    for (std::size_t index = 0; index < writes.size(); ++index) {
        Remember(writes[index].kind, written[index]);
    }
    return written;
}

void AccountStore::OnCommitting(std::function<void()> hook) {
    const std::lock_guard lock(mutex_);
    committingHook_ = std::move(hook);
}

StoredAccount AccountStore::Write(const AccountWrite& write) {
    StoredAccount account = write.account;
    switch (write.kind) {
    case AccountWrite::Kind::Create: {
        SqliteStatement insert(
            database_.get(),
            "INSERT INTO accounts (uniqueId, name, headPic, email, userType, playerData,"
            " kxPlayer, version, firstRewardGiven) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
        BindFields(insert, account);
        insert.Run();
        // The row id is known only after the insert, hence the second statement; row 1 gets the
        // game id "100001". Holding writing_ keeps another commit's insert on this connection from
        // coming between.
        const std::int64_t row = sqlite3_last_insert_rowid(database_.get());
        account.gameId = std::to_string(kFirstGameId + row);
        SqliteStatement(database_.get(), "UPDATE accounts SET gameId = ?1 WHERE id = ?2")
            .Bind(1, account.gameId)
            .Bind(2, row)
            .Run();
        break;
    }
    case AccountWrite::Kind::Save: {
        SqliteStatement update(
            database_.get(),
            "UPDATE accounts SET uniqueId = ?1, name = ?2, headPic = ?3, email = ?4, userType = ?5,"
            " playerData = ?6, kxPlayer = ?7, version = ?8, firstRewardGiven = ?9"
            " WHERE gameId = ?10");
        BindFields(update, account);
        update.Bind(10, account.gameId).Run();
        break;
    }
    case AccountWrite::Kind::Remove:
        SqliteStatement(database_.get(), "DELETE FROM accounts WHERE gameId = ?1")
            .Bind(1, account.gameId)
            .Run();
        break;
    }
    return account;
}

void AccountStore::Remember(AccountWrite::Kind kind, StoredAccount account) {
    if (kind == AccountWrite::Kind::Create) {
        uniqueIdByGameId_.emplace(account.gameId, account.uniqueId);
        byUniqueId_.emplace(account.uniqueId, std::move(account));
        return;
    }
    // A save or removal of an account that is not stored changes no row, and nothing here.
    const auto named = uniqueIdByGameId_.find(account.gameId);
    if (named == uniqueIdByGameId_.end()) {
        return;
    }
    // The save may carry a new unique id, so the entry under the old one goes first. When "100001"
    // changes from "guest" to "member", byUniqueId_ loses "guest" and gains "member", and the game
    // id then leads to "member".
    byUniqueId_.erase(named->second);
    if (kind == AccountWrite::Kind::Remove) {
        uniqueIdByGameId_.erase(named);
        return;
    }
    named->second = account.uniqueId;
    byUniqueId_.insert_or_assign(account.uniqueId, std::move(account));
}

} // namespace bingo::server
