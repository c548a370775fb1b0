#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bingo {

// The parsed table description: every element named "table" anywhere in the XML document, in document
// order, each with its field elements in the order their values follow each other in the data.
class TableDescription {
public:
    // The attributes of one field element; an absent attribute reads as the empty text, except "count",
    // whose absence is kept apart from an empty value.
    struct Field {
        std::string name;
        std::string type;
        std::optional<std::string> count;
        std::string enumName;
    };

    struct Table {
        std::string name;
        std::vector<Field> fields;
    };

    // None when the text is not a well-formed XML document.
    [[nodiscard]] static std::optional<TableDescription> Parse(std::string_view xml);

    // The fields of the first table element of that name. None, with the warning
    // "cant load <name> xml config !!!!!!!", when the description has no such element.
    [[nodiscard]] const std::vector<Field>* FieldsOf(std::string_view tableName) const;

    [[nodiscard]] const std::vector<Table>& tables() const { return tables_; }

private:
    explicit TableDescription(std::vector<Table> tables);

    std::vector<Table> tables_;
};

} // namespace bingo
