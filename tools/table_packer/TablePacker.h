#pragma once

#include "data/config/TableDescription.h"
#include "tools/table_packer/TableSource.h"

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace bingo {
class ByteBuffer;
}

namespace bingo::tools {

// Turns the table sources into what the game reads: the XML table description "Config" and one binary data
// asset per table with rows, each value written with the binary buffer's encodings in description order.
class TablePacker {
public:
    // Throws TablePackError when two sources name the same table.
    explicit TablePacker(std::vector<TableSource> sources);

    // The description: one "table" element per source, in the order given.
    [[nodiscard]] std::string Description() const;
    // The data of every table with rows, by table name. Throws TablePackError for a row that does not match
    // its fields.
    [[nodiscard]] std::map<std::string, std::vector<std::uint8_t>> Data() const;

private:
    // Where a value is written, for the messages.
    struct Site {
        std::string_view table;
        std::size_t row;   // from 1
        std::string field; // the path of a nested field, "mapRewards.count"; empty for the row itself
    };

    void WriteRow(ByteBuffer& buffer, const TableSource& table, const nlohmann::json& row,
                  const Site& site) const;
    void WriteField(ByteBuffer& buffer, const TableDescription::Field& field, const nlohmann::json& value,
                    const Site& site) const;
    void WriteValue(ByteBuffer& buffer, const TableDescription::Field& field, const nlohmann::json& value,
                    const Site& site) const;
    [[nodiscard]] const TableSource& Table(std::string_view name) const;
    [[noreturn]] static void Fail(const Site& site, std::string_view problem);

    std::vector<TableSource> sources_;
};

} // namespace bingo::tools
