#include "server/AccountStore.h"

#include "server/SqliteStatement.h"

#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace bingo::server {

namespace {

// Game ids are decimal numbers counted from here, so that they never look like a small index.
constexpr std::int64_t kFirstGameId = 100000;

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

constexpr std::string_view kColumns =
    "uniqueId, gameId, name, headPic, email, userType, playerData, kxPlayer, version, firstRewardGiven";

// Makes the store's file, when missing, readable by its owner only; SQLite gives its journals the same mode.
void CreateOwnerOnly(const std::string& file) {
    constexpr mode_t kOwnerOnly = 0600;
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, kOwnerOnly);
    if (descriptor < 0) {
        throw std::runtime_error("cannot create the account store " + file);
    }
    ::close(descriptor);
}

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

} // namespace

void AccountStore::Closer::operator()(sqlite3* database) const {
    sqlite3_close(database);
}

AccountStore::AccountStore(const std::filesystem::path& dataFolder) {
    std::filesystem::create_directories(dataFolder);
    const std::string file = (dataFolder / kFileName).string();
    CreateOwnerOnly(file);
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open(file.c_str(), &raw);
    database_.reset(raw);
    if (opened != SQLITE_OK) {
        throw std::runtime_error("cannot open the account store " + file);
    }
    SqliteStatement(database_.get(), kSchema).Run();
}

std::optional<StoredAccount> AccountStore::FindByUniqueId(std::string_view uniqueId) const {
    return FindBy("uniqueId", uniqueId);
}

std::optional<StoredAccount> AccountStore::FindByGameId(std::string_view gameId) const {
    return FindBy("gameId", gameId);
}

std::optional<StoredAccount> AccountStore::FindBy(std::string_view column, std::string_view value) const {
    // The column is one of two fixed names chosen above; the value is bound.
    SqliteStatement query(database_.get(), "SELECT " + std::string(kColumns) + " FROM accounts WHERE " +
                                               std::string(column) + " = ?1");
    query.Bind(1, value);
    if (!query.Step()) {
        return std::nullopt;
    }
    return ReadRow(query);
}

StoredAccount AccountStore::Create(StoredAccount account) {
    SqliteStatement insert(database_.get(), "INSERT INTO accounts (uniqueId) VALUES (?1)");
    insert.Bind(1, account.uniqueId).Run();
    account.gameId = std::to_string(kFirstGameId + sqlite3_last_insert_rowid(database_.get()));
    SqliteStatement setId(database_.get(), "UPDATE accounts SET gameId = ?1 WHERE uniqueId = ?2");
    setId.Bind(1, account.gameId).Bind(2, account.uniqueId).Run();
    Save(account);
    return account;
}

void AccountStore::Save(const StoredAccount& account) {
    SqliteStatement update(
        database_.get(),
        "UPDATE accounts SET uniqueId = ?1, name = ?2, headPic = ?3, email = ?4, userType = ?5,"
        " playerData = ?6, kxPlayer = ?7, version = ?8, firstRewardGiven = ?9"
        " WHERE gameId = ?10");
    update.Bind(1, account.uniqueId)
        .Bind(2, account.name)
        .Bind(3, account.headPic)
        .Bind(4, account.email)
        .Bind(5, std::int64_t{account.userType})
        .Bind(6, account.playerData)
        .Bind(7, account.kxPlayer)
        .Bind(8, account.version)
        .Bind(9, std::int64_t{account.firstRewardGiven ? 1 : 0})
        .Bind(10, account.gameId)
        .Run();
}

void AccountStore::Remove(std::string_view gameId) {
    SqliteStatement(database_.get(), "DELETE FROM accounts WHERE gameId = ?1").Bind(1, gameId).Run();
}

} // namespace bingo::server
