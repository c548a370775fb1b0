#pragma once

#include "data/common/ByteBuffer.h"
#include "data/config/TableDescription.h"
#include "data/config/TableRowReader.h"
#include "data/config/TableTypeName.h"
#include "framework/GameAsset.h"

#include <algorithm>
#include <any>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bingo {

// The rows of a table, shared with the reader's cache: copy before changing.
template <class T>
using TableRows = std::shared_ptr<const std::vector<T>>;

template <class T>
using TableRowFilter = std::function<bool(const T&)>;

// Reader of the configuration tables: the description "Config" and one binary data asset per table, both in
// "GameData/ExcleTable/". A table is read into rows of its row class on its first query and kept for the rest
// of the process; a table that fails is not kept, so the next query reads it again. Main thread only.
class TableDataMannager {
public:
    static constexpr std::string_view kTableFolder = "GameData/ExcleTable/";
    static constexpr std::string_view kConfigAssetName = "Config";

    [[nodiscard]] static TableDataMannager& instance();
    // The table description's asset.
    [[nodiscard]] static const GameAsset& configFile();

    // Loads and parses the description; a missing or malformed one stays unloaded.
    void InitConfig();

    // The cached rows of table T; null when the table cannot be read.
    template <TableRow T>
    [[nodiscard]] TableRows<T> GetTableRowDatas() {
        return GetTableData<T>(kTableTypeName<T>);
    }
    // A new list of the rows the filter accepts, in table order; none when the table cannot be read or there
    // is no filter.
    template <TableRow T>
    [[nodiscard]] std::optional<std::vector<T>> GetTableRowDatas(const TableRowFilter<T>& find) {
        return GetTableRowDatas<T>(kTableTypeName<T>, find);
    }
    template <TableRow T>
    [[nodiscard]] std::optional<std::vector<T>> GetTableRowDatas(std::string_view tableName,
                                                                 const TableRowFilter<T>& find);
    // The first row the filter accepts; null when none does, the table cannot be read or there is no filter.
    // The row stays valid for as long as it is held.
    template <TableRow T>
    [[nodiscard]] std::shared_ptr<const T> GetTableOneRowData(const TableRowFilter<T>& find) {
        return GetTableOneRowData<T>(kTableTypeName<T>, find);
    }
    template <TableRow T>
    [[nodiscard]] std::shared_ptr<const T> GetTableOneRowData(std::string_view tableName,
                                                              const TableRowFilter<T>& find);
    // The cached rows of the named table, read as rows of T on first use; null when it cannot be read.
    template <TableRow T>
    [[nodiscard]] TableRows<T> GetTableData(std::string_view tableName);

private:
    TableDataMannager() = default;

    // The description, loaded now when it is not yet; none, logged, when it cannot be loaded.
    [[nodiscard]] const TableDescription* Description();
    // The bytes of a data asset of the table folder; none when it is missing.
    [[nodiscard]] static std::optional<std::vector<std::uint8_t>> LoadTableBytes(std::string_view assetName);
    // The rows kept under the name, or null; a kept list of another row class is an error (logged).
    template <TableRow T>
    [[nodiscard]] TableRows<T> FindRead(std::string_view tableName) const;
    template <TableRow T>
    [[nodiscard]] std::shared_ptr<std::vector<T>> ReadRows(std::string_view tableName,
                                                           const TableDescription& description,
                                                           std::vector<std::uint8_t> bytes) const;
    static void LogDataError(std::string_view tableName);
    static void LogRowClassMismatch(std::string_view tableName);

    std::map<std::string, std::any, std::less<>> readTableData; // table name -> TableRows<row class>
    std::optional<TableDescription> m_XmlTables;
};

template <TableRow T>
std::optional<std::vector<T>> TableDataMannager::GetTableRowDatas(std::string_view tableName,
                                                                  const TableRowFilter<T>& find) {
    if (!find) {
        return std::nullopt;
    }
    const auto rows = GetTableData<T>(tableName);
    if (!rows) {
        return std::nullopt;
    }
    std::vector<T> found;
    std::ranges::copy_if(*rows, std::back_inserter(found), find);
    return found;
}

template <TableRow T>
std::shared_ptr<const T> TableDataMannager::GetTableOneRowData(std::string_view tableName,
                                                               const TableRowFilter<T>& find) {
    if (!find) {
        return nullptr;
    }
    const auto rows = GetTableData<T>(tableName);
    if (!rows) {
        return nullptr;
    }
    const auto row = std::ranges::find_if(*rows, find);
    if (row == rows->end()) {
        return nullptr;
    }
    return std::shared_ptr<const T>(rows, &*row); // shares the cached list's lifetime
}

template <TableRow T>
TableRows<T> TableDataMannager::GetTableData(std::string_view tableName) {
    if (readTableData.contains(tableName)) {
        return FindRead<T>(tableName);
    }
    const auto* description = Description();
    if (description == nullptr || description->FieldsOf(tableName) == nullptr) {
        return nullptr;
    }
    auto bytes = LoadTableBytes(tableName);
    if (!bytes) {
        return nullptr;
    }
    TableRows<T> rows = ReadRows<T>(tableName, *description, std::move(*bytes));
    if (rows) {
        readTableData.emplace(tableName, rows);
    }
    return rows;
}

template <TableRow T>
TableRows<T> TableDataMannager::FindRead(std::string_view tableName) const {
    const auto kept = readTableData.find(tableName);
    if (const auto* rows = std::any_cast<TableRows<T>>(&kept->second)) {
        return *rows;
    }
    LogRowClassMismatch(tableName);
    return nullptr;
}

template <TableRow T>
std::shared_ptr<std::vector<T>> TableDataMannager::ReadRows(std::string_view tableName,
                                                            const TableDescription& description,
                                                            std::vector<std::uint8_t> bytes) const {
    ByteBuffer buffer(std::move(bytes));
    TableRowReader reader(buffer, description);
    auto rows = std::make_shared<std::vector<T>>();
    for (std::int32_t row = 1; buffer.readPos() < buffer.dataLength(); ++row) {
        const std::int32_t start = buffer.readPos();
        auto value = reader.ReadRow<T>(tableName, row);
        // A row that takes no bytes would be read again and again without end.
        if (!value || buffer.readPos() == start) {
            LogDataError(tableName);
            buffer.Close();
            return nullptr;
        }
        rows->push_back(std::move(*value));
    }
    buffer.Close();
    return rows;
}

} // namespace bingo
