#pragma once

struct sqlite3;

namespace bingo::server {

// One write transaction, begun at construction: what runs before Commit is stored together or, when the
// transaction ends without it, not at all.
class SqliteTransaction {
public:
    // Takes the database's write lock at once. Throws std::runtime_error.
    explicit SqliteTransaction(sqlite3* database);
    // Rolls back unless committed.
    ~SqliteTransaction();

    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    // Throws std::runtime_error; the transaction then rolls back.
    void Commit();

private:
    sqlite3* database_;
    bool open_ = true;
};

} // namespace bingo::server
