/*
 * Turns table sources into two outputs: an XML description of their fields and, for each source
 * that has rows, a block of bytes. The bytes carry no field names or types, so a reader needs the
 * description to make sense of them. Data sends each row through WriteRow, WriteField and
 * WriteValue, and WriteValue calls WriteRow again for a nested table. A Site travels along to say
 * where the packer is; the lower steps throw ValueProblem without it, and WriteRow turns that into
 * a TablePackError that names the place.
 */
#include "tools/table_packer/TablePacker.h"

#include "data/common/ByteBuffer.h"
#include "data/config/SampleCodeTools.h"
#include "data/config/TableTypeRegistry.h"
#include "tools/table_packer/TablePackError.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <set>
#include <stdexcept>
#include <utility>

#include <tinyxml2.h>

namespace bingo::tools {
namespace {

// A list's length is written as 16 bits, which sets this limit.
constexpr std::size_t kMaxArrayLength = std::numeric_limits<std::uint16_t>::max();

// A value that does not match its field; placed in its table, row and field by the caller.
class ValueProblem : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parent "reward" and field "id" give "reward.id"; a top-level field has an empty parent and keeps
// its bare name.
std::string FieldPath(std::string_view parent, std::string_view field) {
    return parent.empty() ? std::string(field) : std::string(parent) + "." + std::string(field);
}

// The reader's rule: absent or "1" is one value, any other decimal number an array.
bool IsArray(const TableDescription::Field& field) {
    if (!field.count) {
        return false;
    }
    std::int32_t count = 0;
    const std::string& text = *field.count;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // The second test refuses trailing characters: "3x" parses as 3 but stops before the end. An
    // empty text fails the first test.
    if (error != std::errc() || end != text.data() + text.size()) {
        throw ValueProblem("count \"" + text + "\" is not a decimal number");
    }
    // "0" makes an array too. The number only selects the form; it is not compared with the length
    // of the list in a row.
    return count != 1;
}

// A number written as 5.0 is refused, because JSON holds it as floating point.
std::int32_t ToInt(const nlohmann::json& value) {
    if (!value.is_number_integer()) {
        throw ValueProblem("an integer is expected, not " + value.dump());
    }
    // Read as 64 bits first, so that 2147483648 reaches the range check instead of wrapping to a
    // negative number.
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max()) {
        throw ValueProblem(value.dump() + " does not fit 32 bits");
    }
    return static_cast<std::int32_t>(number);
}

} // namespace

TablePacker::TablePacker(std::vector<TableSource> sources) : sources_(std::move(sources)) {
    std::set<std::string_view> names;
    // Walks the member, since the parameter has been moved from. Names must be unique because
    // nested types are looked up by name.
    for (const auto& source : sources_) {
        if (!names.insert(source.name()).second) {
            throw TablePackError("two sources describe the table " + source.name());
        }
    }
}

std::string TablePacker::Description() const {
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration("xml version=\"1.0\" encoding=\"utf-8\""));
    auto* tables = document.NewElement("tables");
    document.InsertEndChild(tables);
    for (const auto& source : sources_) {
        auto* table = document.NewElement("table");
        table->SetAttribute("name", source.name().c_str());
        for (const auto& field : source.fields()) {
            auto* element = document.NewElement("field");
            element->SetAttribute("name", field.name.c_str());
            element->SetAttribute("type", field.type.c_str());
            // Copied as text and left out when absent, so the XML keeps "1" and no count apart
            // although both pack as a single value.
            if (field.count) {
                element->SetAttribute("count", field.count->c_str());
            }
            if (!field.enumName.empty()) {
                element->SetAttribute("enumName", field.enumName.c_str());
            }
            table->InsertEndChild(element);
        }
        tables->InsertEndChild(table);
    }
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    // CStrSize counts the terminating null, which must not end up in the string.
    return std::string(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
}

std::map<std::string, std::vector<std::uint8_t>> TablePacker::Data() const {
    std::map<std::string, std::vector<std::uint8_t>> data;
    for (const auto& source : sources_) {
        // A source without rows, such as one that only describes a nested type, gets no entry; one
        // with an empty row list still does.
        if (!source.rows()) {
            continue;
        }
        ByteBuffer buffer;
        std::size_t row = 0;
        for (const auto& values : *source.rows()) {
            // Incremented before use, so messages count rows from 1.
            WriteRow(buffer, source, values, Site{source.name(), ++row, {}});
        }
        data.emplace(source.name(), buffer.ToBytes());
    }
    return data;
}

void TablePacker::WriteRow(ByteBuffer& buffer, const TableSource& table, const nlohmann::json& row,
                           const Site& site) const {
    if (!row.is_object()) {
        Fail(site, "a row of " + table.name() + " must be an object, not " + row.dump());
    }
    // Unknown keys are looked for before missing fields, so a misspelt "nmae" is reported itself
    // rather than as a missing "name".
    for (const auto& [key, value] : row.items()) {
        if (std::ranges::find(table.fields(), key, &TableDescription::Field::name) == table.fields().end()) {
            Fail(Site{site.table, site.row, FieldPath(site.field, key)}, "no such field in " + table.name());
        }
    }
    // The table's field order, not the key order in the JSON, decides the byte layout. Each field
    // must be present; there are no defaults.
    for (const auto& field : table.fields()) {
        const Site fieldSite{site.table, site.row, FieldPath(site.field, field.name)};
        const auto value = row.find(field.name);
        if (value == row.end()) {
            Fail(fieldSite, "missing in a row of " + table.name());
        }
        try {
            // A fault inside a nested row is already a TablePackError, which this catch does not
            // match, so it keeps its deeper field path.
            WriteField(buffer, field, *value, fieldSite);
        } catch (const ValueProblem& problem) {
            Fail(fieldSite, problem.what());
        }
    }
}

void TablePacker::WriteField(ByteBuffer& buffer, const TableDescription::Field& field,
                             const nlohmann::json& value, const Site& site) const {
    if (!IsArray(field)) {
        WriteValue(buffer, field, value, site);
        return;
    }
    if (!value.is_array()) {
        throw ValueProblem("a list is expected, not " + value.dump());
    }
    // Must come before the cast below, which would turn a length of 65536 into 0.
    if (value.size() > kMaxArrayLength) {
        throw ValueProblem("a list holds at most 65535 elements");
    }
    // The list [7, 8] becomes the length 2, then 7, then 8; an empty list is just the length 0.
    buffer.WriteShort(static_cast<std::uint16_t>(value.size()));
    for (const auto& element : value) {
        WriteValue(buffer, field, element, site);
    }
}

void TablePacker::WriteValue(ByteBuffer& buffer, const TableDescription::Field& field,
                             const nlohmann::json& value, const Site& site) const {
    if (field.type == "int") {
        buffer.WriteInt(ToInt(value));
    } else if (field.type == "float") {
        if (!value.is_number()) {
            throw ValueProblem("a number is expected, not " + value.dump());
        }
        // Whole numbers are accepted too, so 3 is written as 3.0.
        buffer.WriteFloat(value.get<float>());
    } else if (field.type == "string") {
        if (!value.is_string()) {
            throw ValueProblem("a text is expected, not " + value.dump());
        }
        if (!buffer.WriteString(value.get<std::string>())) {
            throw ValueProblem("a text holds at most 65535 bytes");
        }
    } else if (field.type == "enum") {
        // An enumeration value may be given by number, which is written as it stands, or by name,
        // which is looked up.
        if (!value.is_string()) {
            buffer.WriteInt(ToInt(value));
            return;
        }
        const auto number = TableTypeRegistry::EnumNumber(field.enumName, value.get<std::string>());
        if (!number) {
            throw ValueProblem(value.dump() + " names no value of the enumeration \"" + field.enumName +
                               "\"");
        }
        buffer.WriteInt(*number);
    } else if (SampleCodeTools::IsBaseType(field.type)) {
        // Reached by base types that no branch above handles; refusing them here keeps them from
        // being looked up as table names.
        throw ValueProblem("the game reads no values of type " + field.type);
    } else {
        // The nested fields go inline, with no length or marker. The site keeps the outer table
        // and row, and only its field path grows.
        WriteRow(buffer, Table(field.type), value, site);
    }
}

// Throws ValueProblem because the place is unknown here; WriteRow adds it. The reference points
// into sources_, so it lives as long as the packer.
const TableSource& TablePacker::Table(std::string_view name) const {
    const auto table = std::ranges::find(sources_, name, &TableSource::name);
    if (table == sources_.end()) {
        throw ValueProblem("no source describes the nested table " + std::string(name));
    }
    return *table;
}

// Always throws. WriteRow relies on that: after a missing field is reported, it must not go on to
// dereference the end iterator.
void TablePacker::Fail(const Site& site, std::string_view problem) {
    throw TablePackError(std::string(site.table) + " row " + std::to_string(site.row) + " field " +
                         site.field + ": " + std::string(problem));
}

} // namespace bingo::tools
