/*
 * Takes the base values of table fields from the byte buffer and words the messages for fields
 * that fail. The templates in the header drive it: ParseCount decides between a single value and
 * an array, ReadLength takes the length in front of an array, and ReadBaseValue takes the value or
 * its elements. The buffer is shared by the whole row and its nested rows, so these calls must
 * follow the order of the data. Failures come back as an empty optional; exceptions thrown while
 * reading stop here.
 */
#include "data/config/TableRowReader.h"

#include "framework/Util.h"

#include <charconv>
#include <exception>

namespace bingo {
namespace {

constexpr std::string_view kWhitespace = " \t\r\n";

// Calls readOne once per element, in data order. An exception from it passes through to
// ReadBaseValue, which drops the elements read so far.
template <class Element>
std::vector<Element> ReadElements(std::uint16_t length, auto&& readOne) {
    std::vector<Element> elements;
    elements.reserve(length);
    for (std::uint16_t index = 0; index < length; ++index) {
        elements.push_back(readOne());
    }
    return elements;
}

// Gives the shortest text that reads back as the same float, so 0.1f is logged as 0.1. to_chars
// writes no terminator, hence the string is built up to result.ptr.
std::string FloatText(float value) {
    char text[32];
    const auto result = std::to_chars(std::begin(text), std::end(text), value);
    return std::string(text, result.ptr);
}

std::string ListText(const auto& elements, auto&& elementText) {
    std::string text = "[";
    for (const auto& element : elements) {
        if (text.size() > 1) {
            text += ',';
        }
        text += elementText(element);
    }
    return text + "]";
}

} // namespace

TableRowReader::TableRowReader(ByteBuffer& buffer, const TableDescription& description)
    : buffer_(buffer), description_(description) {}

std::optional<std::uint16_t> TableRowReader::ReadLength() {
    try {
        return buffer_.ReadShort();
    } catch (const std::exception& error) {
        Util::LogException(error);
        return std::nullopt;
    }
}

// The length decides the shape: without one a single value is read, with one exactly that many
// elements. A length of 0 therefore gives an empty list, which is a value, while an empty optional
// makes ReadMember log the field and fail.
std::optional<TableRowReader::Value> TableRowReader::ReadBaseValue(const TableDescription::Field& described,
                                                                   std::optional<std::uint16_t> length) {
    const auto readInt = [this] { return buffer_.ReadInt(); };
    const auto readFloat = [this] { return buffer_.ReadFloat(); };
    const auto readString = [this] { return buffer_.ReadString(); };
    try {
        if (described.type == "int") {
            return length ? Value(ReadElements<std::int32_t>(*length, readInt)) : Value(readInt());
        }
        if (described.type == "float") {
            return length ? Value(ReadElements<float>(*length, readFloat)) : Value(readFloat());
        }
        if (described.type == "string") {
            return length ? Value(ReadElements<std::string>(*length, readString)) : Value(readString());
        }
        if (described.type == "enum") {
            // A single enum needs no enumName: it is read as a plain number, and Assign casts it
            // to the member's enumeration.
            if (!length) {
                return Value(readInt());
            }
            if (described.enumName.empty()) {
                return std::nullopt;
            }
            // Checked before any element is read. The name is kept in the EnumList, because Assign
            // accepts the numbers only for a member whose element enumeration has that same table
            // name.
            if (!TableTypeRegistry::IsEnum(described.enumName)) {
                Util::LogException("no enumeration named " + described.enumName +
                                   " for field:" + described.name);
                return std::nullopt;
            }
            return Value(EnumList{described.enumName, ReadElements<std::int32_t>(*length, readInt)});
        }
    } catch (const std::exception& error) {
        // Falls through to the return below, so data that ends early is reported to the caller
        // like an unreadable type.
        Util::LogException(error);
    }
    return std::nullopt; // "double", "char", "byte", "short" and "long" are known words without a reader
}

// ReadField only compares the result with 1: 1 means a single value, while any other number, 0
// included, means an array whose real length stands in the data. For example, " +3 " is trimmed to
// "+3", loses its sign and gives 3, so the field is an array, though not necessarily of 3
// elements.
std::optional<std::int32_t> TableRowReader::ParseCount(const std::optional<std::string>& count) {
    if (!count) {
        return 1;
    }
    std::string_view text = *count;
    const auto first = text.find_first_not_of(kWhitespace);
    // An empty or blank count is an error, unlike an absent one.
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    text = text.substr(first, text.find_last_not_of(kWhitespace) - first + 1);
    // from_chars does not accept a leading plus sign.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "3x" fails although it starts with a number; "3000000000"
    // fails because it does not fit 32 bits.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

void TableRowReader::LogBadCount(const FieldSite& site) {
    Util::LogException("read field count error  field:" + site.described.name + " whit class:" +
                       std::string(site.className) + " count:" + site.described.count.value_or(""));
}

void TableRowReader::LogMissingField(const FieldSite& site) {
    Util::LogException("dont find field:" + site.described.name +
                       " whit class:" + std::string(site.className));
}

void TableRowReader::LogNoValue(const FieldSite& site) {
    Util::LogException("read field date error  field:" + site.described.name +
                       " whit class:" + std::string(site.className) + " at row:" + std::to_string(site.row));
}

void TableRowReader::LogTooDeep(const FieldSite& site) {
    Util::LogException("read field nesting deeper than " + std::to_string(kMaxNestingDepth) +
                       "  field:" + site.described.name + " whit class:" + std::string(site.className));
}

void TableRowReader::LogTypeError(const FieldSite& site, std::string_view valueText,
                                  std::string_view valueType) {
    Util::LogException("read field date type error  [field:" + site.described.name +
                       "] with [class:" + std::string(site.className) +
                       "] at [row:" + std::to_string(site.row) + "] [column:" + std::to_string(site.column) +
                       "] [value:" + std::string(valueText) + "] [valueType:" + std::string(valueType) +
                       "] [fieldType:" + site.described.type + "]");
}

// Called after Assign has refused the value. Assign moves from it only on success, so the text
// logged here is still complete.
void TableRowReader::LogTypeError(const FieldSite& site, const Value& value) {
    const auto describe = [](const auto& held) -> std::pair<std::string, std::string> {
        using Held = std::remove_cvref_t<decltype(held)>;
        const auto intText = [](std::int32_t number) { return std::to_string(number); };
        if constexpr (std::same_as<Held, std::int32_t>) {
            return {intText(held), "Int32"};
        } else if constexpr (std::same_as<Held, float>) {
            return {FloatText(held), "Single"};
        } else if constexpr (std::same_as<Held, std::string>) {
            return {held, "String"};
        } else if constexpr (std::same_as<Held, std::vector<std::int32_t>>) {
            return {ListText(held, intText), "Int32[]"};
        } else if constexpr (std::same_as<Held, std::vector<float>>) {
            return {ListText(held, FloatText), "Single[]"};
        } else if constexpr (std::same_as<Held, std::vector<std::string>>) {
            return {ListText(held, [](const std::string& text) { return text; }), "String[]"};
        } else {
            // The one alternative left is EnumList, shown by its numbers and the name from the
            // description, such as [1,2] and ItemType[].
            return {ListText(held.numbers, intText), held.enumName + "[]"};
        }
    };
    const auto [text, type] = std::visit(describe, value);
    LogTypeError(site, text, type);
}

} // namespace bingo
