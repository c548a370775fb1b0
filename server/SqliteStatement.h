#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace bingo::server {

// One prepared statement. Values are only ever bound as parameters, never spliced into the text.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* database, std::string_view sql);

    SqliteStatement& Bind(int index, std::int64_t value);
    SqliteStatement& Bind(int index, std::string_view value);

    // True while a row is ready; false once the statement is done. Throws std::runtime_error on failure.
    bool Step();
    // Runs a statement that yields no rows.
    void Run();

    [[nodiscard]] std::int64_t ColumnInt(int column) const;
    [[nodiscard]] std::string ColumnText(int column) const;

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };

    sqlite3* database_;
    std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
};

} // namespace bingo::server
