/*
 * Wraps one SQLite statement from preparing through binding and stepping to reading its columns,
 * and finalizes it with the object. A failed prepare, bind or step becomes a std::runtime_error
 * carrying SQLite's own message. Columns are to be read after Step returned true and before the
 * next Step.
 */
#include "server/SqliteStatement.h"

#include <stdexcept>

#include <sqlite3.h>

namespace bingo::server {

namespace {

[[noreturn]] void Fail(sqlite3* database, std::string_view what) {
    // SQLite keeps this message per connection, so it must be read before another call on the same
    // connection replaces it.
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(database));
}

} // namespace

void SqliteStatement::Finalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteStatement::SqliteStatement(sqlite3* database, std::string_view sql) : database_(database) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(database, sql.data(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK) {
        Fail(database, "prepare");
    }
    statement_.reset(raw);
}

// Parameters are numbered from 1, unlike columns, which start at 0. Returning the statement lets
// calls be chained.
SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(statement_.get(), index, value) != SQLITE_OK) {
        Fail(database_, "bind");
    }
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's view may end before Step.
    if (sqlite3_bind_text(statement_.get(), index, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK) {
        Fail(database_, "bind");
    }
    return *this;
}

bool SqliteStatement::Step() {
    const int result = sqlite3_step(statement_.get());
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result != SQLITE_DONE) {
        Fail(database_, "step");
    }
    return false;
}

void SqliteStatement::Run() {
    while (Step()) {
    }
}

std::int64_t SqliteStatement::ColumnInt(int column) const {
    return sqlite3_column_int64(statement_.get(), column);
}

std::string SqliteStatement::ColumnText(int column) const {
    const unsigned char* text = sqlite3_column_text(statement_.get(), column);
    // A NULL column reads as an empty text, the same as a stored empty one.
    if (text == nullptr) {
        return {};
    }
    return {reinterpret_cast<const char*>(text),
            static_cast<std::size_t>(sqlite3_column_bytes(statement_.get(), column))};
}

} // namespace bingo::server
