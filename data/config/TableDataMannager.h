#pragma once

namespace bingo {

// Reader of the configuration tables: rows by row class, read on first query.
class TableDataMannager {
public:
    [[nodiscard]] static TableDataMannager& instance();

    // Loads the table description.
    void InitConfig();

private:
    TableDataMannager() = default;
};

} // namespace bingo
