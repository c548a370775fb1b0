#include "server/SqliteTransaction.h"

#include "server/SqliteStatement.h"

#include <sqlite3.h>

namespace bingo::server {

SqliteTransaction::SqliteTransaction(sqlite3* database) : database_(database) {
    SqliteStatement(database_, "BEGIN IMMEDIATE").Run();
}

SqliteTransaction::~SqliteTransaction() {
    if (open_) {
        // A failed statement may have ended the transaction already; then there is nothing left to undo.
        sqlite3_exec(database_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void SqliteTransaction::Commit() {
    SqliteStatement(database_, "COMMIT").Run();
    open_ = false;
}

} // namespace bingo::server
