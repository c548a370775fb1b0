/*
 * Turns one JSON text into a table source, checking its shape strictly on the way. Parse handles
 * the outer object and passes each entry of "fields" to ReadField, which relies on the two text
 * helpers for the single attributes. Failures in the text's form or shape surface as
 * TablePackError, prefixed with the origin the caller gave. Rows are only checked to be a list
 * here; their contents are not compared with the fields.
 */
#include "tools/table_packer/TableSource.h"

#include "tools/table_packer/TablePackError.h"

#include <utility>

namespace bingo::tools {
namespace {

std::string RequiredText(const nlohmann::json& object, const char* key, std::string_view where) {
    const auto value = object.find(key);
    if (value == object.end() || !value->is_string()) {
        throw TablePackError(std::string(where) + ": \"" + key + "\" must be a text");
    }
    return value->get<std::string>();
}

std::optional<std::string> OptionalText(const nlohmann::json& object, const char* key,
                                        std::string_view where) {
    // Only a missing key counts as none: "count": null is present, so it goes on to RequiredText
    // and is refused.
    if (!object.contains(key)) {
        return std::nullopt;
    }
    return RequiredText(object, key, where);
}

TableDescription::Field ReadField(const nlohmann::json& field, std::string_view where) {
    if (!field.is_object()) {
        throw TablePackError(std::string(where) + ": a field must be an object");
    }
    // A misspelt optional attribute such as "enumname" would otherwise go unnoticed, since
    // OptionalText would just report "enumName" as missing.
    for (const auto& [key, value] : field.items()) {
        if (key != "name" && key != "type" && key != "count" && key != "enumName") {
            throw TablePackError(std::string(where) + ": unknown field attribute \"" + key + "\"");
        }
    }
    // The values follow the member order of Field. A missing count stays empty as an optional,
    // while a missing enumName becomes an empty text.
    return {RequiredText(field, "name", where), RequiredText(field, "type", where),
            OptionalText(field, "count", where), OptionalText(field, "enumName", where).value_or("")};
}

} // namespace

TableSource::TableSource(std::string name, std::vector<TableDescription::Field> fields,
                         std::optional<nlohmann::json> rows)
    : name_(std::move(name)), fields_(std::move(fields)), rows_(std::move(rows)) {}

TableSource TableSource::Parse(std::string_view json, std::string_view origin) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(json);
    } catch (const nlohmann::json::parse_error& error) {
        throw TablePackError(std::string(origin) + ": " + error.what());
    }
    if (!document.is_object()) {
        throw TablePackError(std::string(origin) + ": a table source must be an object");
    }
    for (const auto& [key, value] : document.items()) {
        if (key != "table" && key != "fields" && key != "rows") {
            throw TablePackError(std::string(origin) + ": unknown key \"" + key + "\"");
        }
    }
    std::string name = RequiredText(document, "table", origin);
    const auto fields = document.find("fields");
    if (fields == document.end() || !fields->is_array()) {
        throw TablePackError(std::string(origin) + ": \"fields\" must be a list");
    }
    std::vector<TableDescription::Field> described;
    for (const auto& field : *fields) {
        described.push_back(ReadField(field, origin));
    }
    std::optional<nlohmann::json> rows;
    // Missing rows and "rows": [] stay distinct: the first leaves the optional empty, the second
    // stores an empty list.
    if (const auto found = document.find("rows"); found != document.end()) {
        if (!found->is_array()) {
            throw TablePackError(std::string(origin) + ": \"rows\" must be a list");
        }
        rows = *found;
    }
    return TableSource(std::move(name), std::move(described), std::move(rows));
}

} // namespace bingo::tools
