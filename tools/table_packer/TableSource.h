#pragma once

#include "data/config/TableDescription.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bingo::tools {

// One table as its designers write it: a JSON object with the table's name, its field elements in data
// order (the attributes of the description: "name", "type", optional "count" and "enumName") and, for a
// table that has data of its own, its rows as objects keyed by field name. Tables that only describe
// nested rows have no "rows".
//
//     {"table": "ToolsItem",
//      "fields": [{"name": "type", "type": "string"}, {"name": "count", "type": "int"}]}
//
// Enumeration values may be written by name when the field gives its "enumName".
class TableSource {
public:
    // Throws TablePackError when the text is not such an object.
    [[nodiscard]] static TableSource Parse(std::string_view json, std::string_view origin);

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] const std::vector<TableDescription::Field>& fields() const { return fields_; }
    // None for a table of nested rows only.
    [[nodiscard]] const std::optional<nlohmann::json>& rows() const { return rows_; }

private:
    TableSource(std::string name, std::vector<TableDescription::Field> fields,
                std::optional<nlohmann::json> rows);

    std::string name_;
    std::vector<TableDescription::Field> fields_;
    std::optional<nlohmann::json> rows_;
};

} // namespace bingo::tools
