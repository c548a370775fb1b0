/*
 * Turns a JsonValue tree into text in one depth-first pass, appending everything to a single
 * string. The value's kind selects the routine that writes it, and arrays and objects come back to
 * the same entry point for each child, so the call stack grows with the nesting. The two styles
 * differ only in the separator, which is chosen once at construction.
 */
#include "toolkit/base/JsonWriter.h"

#include "toolkit/base/Overloaded.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace bingo {
namespace {

constexpr int kSignificantDigits = 15;
// Lies above the 0x20 limit for control characters, so it needs a test of its own to be escaped.
constexpr char kDeleteCharacter = '\x7f';
constexpr std::string_view kHexDigits = "0123456789abcdef";

// Enough for any 64-bit integer and any double at 15 significant digits with sign and exponent.
using NumberBuffer = std::array<char, 32>;

// Holds the output of one document. Take moves the text out, so it comes last, after the outermost
// Write has returned.
class TextWriter {
public:
    explicit TextWriter(JsonWriter::Style style)
        : separator_(style == JsonWriter::Style::Spaced ? ", " : ",") {}

    void Write(const JsonValue& value) {
        value.Visit(Overloaded{
            [&](std::nullptr_t) { out_ += "null"; },
            [&](bool flag) { out_ += flag ? "true" : "false"; },
            [&](std::int64_t number) { WriteInteger(number); },
            [&](double number) { WriteFloat(number); },
            [&](const std::string& text) { WriteText(text); },
            [&](const JsonArray& array) { WriteArray(array); },
            [&](const JsonObject& object) { WriteObject(object); },
        });
    }

    [[nodiscard]] std::string Take() { return std::move(out_); }

private:
    void WriteInteger(std::int64_t number) {
        NumberBuffer buffer{};
        // The error code goes unchecked because the buffer cannot be too short: the longest 64-bit
        // integer, -9223372036854775808, takes 20 characters.
        const auto result = std::to_chars(buffer.begin(), buffer.end(), number);
        out_.append(buffer.data(), result.ptr);
    }

    void WriteFloat(double number) {
        // std::to_chars would spell these as inf or nan, which JSON has no form for.
        if (!std::isfinite(number)) {
            out_ += "null";
            return;
        }
        // "-0" would read back as the integer 0 and lose the sign.
        if (number == 0.0 && std::signbit(number)) {
            out_ += "-0.0";
            return;
        }
        NumberBuffer buffer{};
        // The general format drops trailing zeros, so 2.0 becomes "2" and 0.30000000000000004,
        // rounded to 15 digits, becomes "0.3".
        const auto result = std::to_chars(buffer.begin(), buffer.end(), number, std::chars_format::general,
                                          kSignificantDigits);
        // Infinities and NaN have already returned above, so the only letter here can be the
        // exponent mark: 1e+17 becomes 1E+17.
        std::replace(buffer.begin(), result.ptr, 'e', 'E');
        out_.append(buffer.data(), result.ptr);
    }

    void WriteText(std::string_view text) {
        out_ += '"';
        for (const char c : text) {
            switch (c) {
            case '"':
                out_ += "\\\"";
                break;
            case '\\':
                out_ += "\\\\";
                break;
            case '\b':
                out_ += "\\b";
                break;
            case '\f':
                out_ += "\\f";
                break;
            case '\n':
                out_ += "\\n";
                break;
            case '\r':
                out_ += "\\r";
                break;
            case '\t':
                out_ += "\\t";
                break;
            default:
                WriteCharacter(c);
            }
        }
        out_ += '"';
    }

    void WriteCharacter(char c) {
        // Where char is signed, the bytes of non-ASCII text are negative; without this cast they
        // would compare below 0x20 and be escaped.
        const auto code = static_cast<unsigned char>(c);
        constexpr unsigned char kFirstPrintable = 0x20;
        if (code >= kFirstPrintable && c != kDeleteCharacter) {
            out_ += c;
            return;
        }
        constexpr unsigned kNibbleBits = 4;
        constexpr unsigned kNibbleMask = 0xf;
        out_ += "\\u00";
        out_ += kHexDigits[code >> kNibbleBits];
        out_ += kHexDigits[code & kNibbleMask];
    }

    void WriteArray(const JsonArray& array) {
        out_ += '[';
        for (std::size_t i = 0; i < array.size(); ++i) {
            if (i > 0) {
                out_ += separator_;
            }
            Write(array[i]);
        }
        out_ += ']';
    }

    void WriteObject(const JsonObject& object) {
        out_ += '{';
        bool first = true;
        for (const auto& [key, value] : object) {
            if (!first) {
                out_ += separator_;
            }
            first = false;
            // Keys need the same quoting and escaping as text values.
            WriteText(key);
            out_ += ':';
            Write(value);
        }
        out_ += '}';
    }

    // Refers to a string literal, so the view stays valid for the writer's whole life.
    std::string_view separator_;
    std::string out_;
};

} // namespace

std::string JsonWriter::Write(const JsonValue& value, Style style) {
    TextWriter writer(style);
    writer.Write(value);
    return writer.Take();
}

} // namespace bingo
