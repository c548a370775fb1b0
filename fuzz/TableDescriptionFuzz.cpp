// Table descriptions: a description read from any text is written as XML again (by this harness) and reads
// back as the same tables with the same fields, attribute for attribute.
#include "data/config/TableDescription.h"
#include "fuzz/FuzzHarness.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

using bingo::TableDescription;
using bingo::fuzz::Expect;

// Attribute text as XML reads it back: markup characters as entities, and the carriage return too, which
// a parser would otherwise turn into a line feed.
std::string Escaped(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\r':
            escaped += "&#13;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string Attribute(std::string_view name, std::string_view value) {
    return " " + std::string(name) + "=\"" + Escaped(value) + "\"";
}

std::string ToXml(const TableDescription& description) {
    std::string xml = "<tables>";
    for (const auto& table : description.tables()) {
        xml += "<table" + Attribute("name", table.name) + ">";
        for (const auto& field : table.fields) {
            xml += "<field" + Attribute("name", field.name) + Attribute("type", field.type);
            if (field.count) {
                xml += Attribute("count", *field.count);
            }
            xml += Attribute("enumName", field.enumName) + "/>";
        }
        xml += "</table>";
    }
    return xml + "</tables>";
}

bool SameFields(const TableDescription::Field& a, const TableDescription::Field& b) {
    return a.name == b.name && a.type == b.type && a.count == b.count && a.enumName == b.enumName;
}

bool SameTables(const TableDescription& a, const TableDescription& b) {
    return std::ranges::equal(a.tables(), b.tables(), [](const auto& left, const auto& right) {
        return left.name == right.name && std::ranges::equal(left.fields, right.fields, SameFields);
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<TableDescription> description =
        TableDescription::Parse(bingo::fuzz::AsText({data, size}));
    if (!description) {
        return 0;
    }
    const std::optional<TableDescription> again = TableDescription::Parse(ToXml(*description));
    Expect(again.has_value(), "a description written again is not well-formed");
    Expect(SameTables(*description, *again), "a description changed when written again");
    return 0;
}
