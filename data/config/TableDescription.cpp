/*
 * Turns XML text into a flat list of tables and looks them up by name. Parse loads the text with
 * tinyxml2 and walks its elements recursively, and ReadTable copies the attributes of each table
 * element into strings of its own. Nothing in the result therefore refers to the XML document,
 * which is gone once Parse returns. FieldsOf then searches that list.
 */
#include "data/config/TableDescription.h"

#include "framework/Util.h"

#include <algorithm>
#include <string>
#include <utility>

#include <tinyxml2.h>

namespace bingo {
namespace {

constexpr std::string_view kTableElement = "table";

std::string AttributeText(const tinyxml2::XMLElement& element, const char* name) {
    const char* value = element.Attribute(name);
    return value != nullptr ? std::string(value) : std::string();
}

// Takes each child element as a field, whatever its tag is. A table nested in another is thus a
// field of the outer one and is also collected as a table of its own.
TableDescription::Table ReadTable(const tinyxml2::XMLElement& element) {
    TableDescription::Table table{AttributeText(element, "name"), {}};
    for (const auto* child = element.FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        // Kept optional because TableRowReader::ParseCount tells the cases apart: an absent count
        // means 1, an empty one is an error.
        const char* count = child->Attribute("count");
        table.fields.push_back({AttributeText(*child, "name"), AttributeText(*child, "type"),
                                count != nullptr ? std::optional<std::string>(count) : std::nullopt,
                                AttributeText(*child, "enumName")});
    }
    return table;
}

// Pre-order walk, so that the tables keep their document order wherever they are nested.
void CollectTables(const tinyxml2::XMLElement& element, std::vector<TableDescription::Table>& tables) {
    // Compares the text and not the pointers, since one side is a string_view.
    if (element.Name() == kTableElement) {
        tables.push_back(ReadTable(element));
    }
    for (const auto* child = element.FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        CollectTables(*child, tables);
    }
}

} // namespace

TableDescription::TableDescription(std::vector<Table> tables) : tables_(std::move(tables)) {}

std::optional<TableDescription> TableDescription::Parse(std::string_view xml) {
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        Util::LogException("Table description: " + std::string(document.ErrorStr()));
        return std::nullopt;
    }
    std::vector<Table> tables;
    for (const auto* element = document.FirstChildElement(); element != nullptr;
         element = element->NextSiblingElement()) {
        CollectTables(*element, tables);
    }
    return TableDescription(std::move(tables));
}

const std::vector<TableDescription::Field>* TableDescription::FieldsOf(std::string_view tableName) const {
    // The result points into tables_, so it must not be used after this description is gone.
    const auto table = std::ranges::find(tables_, tableName, &Table::name);
    if (table == tables_.end()) {
        Util::LogWarning("cant load " + std::string(tableName) + " xml config !!!!!!!");
        return nullptr;
    }
    return &table->fields;
}

} // namespace bingo
