// The JSON reader against the acceptance of the parser it is built on: it reads exactly the texts that are
// JSON and nest no deeper than its limit, ignoring trailing text only when asked. What it reads is written
// by the JSON writer in both styles, and the written text reads back: equal when it holds no floats (floats
// are written to 15 digits), and in every case written again to the same text.
#include "fuzz/FuzzHarness.h"
#include "toolkit/base/JsonReader.h"
#include "toolkit/base/JsonWriter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace {

using bingo::JsonReader;
using bingo::JsonValue;
using bingo::JsonWriter;
using bingo::fuzz::Expect;

// Accepts every event and measures how deep objects and lists nest.
class DepthMeter final : public nlohmann::json_sax<nlohmann::json> {
public:
    [[nodiscard]] std::size_t maxDepth() const { return maxDepth_; }

    bool null() override { return true; }
    bool boolean(bool /*value*/) override { return true; }
    bool number_integer(number_integer_t /*value*/) override { return true; }
    bool number_unsigned(number_unsigned_t /*value*/) override { return true; }
    bool number_float(number_float_t /*value*/, const string_t& /*text*/) override { return true; }
    bool string(string_t& /*value*/) override { return true; }
    bool binary(binary_t& /*value*/) override { return true; }
    bool start_object(std::size_t /*elements*/) override { return Open(); }
    bool key(string_t& /*key*/) override { return true; }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t /*elements*/) override { return Open(); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t /*position*/, const std::string& /*lastToken*/,
                     const nlohmann::detail::exception& /*error*/) override {
        return false;
    }

private:
    bool Open() {
        maxDepth_ = std::max(maxDepth_, ++depth_);
        return true;
    }
    bool Close() {
        --depth_;
        return true;
    }

    std::size_t depth_ = 0;
    std::size_t maxDepth_ = 0;
};

bool HoldsFloat(const JsonValue& value) {
    if (value.Kind() == bingo::JsonKind::Float) {
        return true;
    }
    if (const auto* array = value.If<bingo::JsonArray>()) {
        return std::ranges::any_of(*array, HoldsFloat);
    }
    if (const auto* object = value.If<bingo::JsonObject>()) {
        return std::ranges::any_of(*object, [](const auto& entry) { return HoldsFloat(entry.second); });
    }
    return false;
}

void CheckWritten(const JsonValue& value, JsonWriter::Style style) {
    const std::string text = JsonWriter::Write(value, style);
    const std::optional<JsonValue> again = JsonReader::Parse(text, JsonReader::TrailingText::Refuse);
    Expect(again.has_value(), "written JSON does not read");
    Expect(HoldsFloat(value) || *again == value, "a value without floats changed on the way");
    Expect(JsonWriter::Write(*again, style) == text, "JSON read back is written as another text");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = bingo::fuzz::AsText({data, size});
    const std::optional<JsonValue> whole = JsonReader::Parse(text, JsonReader::TrailingText::Refuse);
    const std::optional<JsonValue> first = JsonReader::Parse(text, JsonReader::TrailingText::Ignore);

    DepthMeter meter;
    const bool accepted = nlohmann::json::sax_parse(text.begin(), text.end(), &meter,
                                                    nlohmann::json::input_format_t::json, true);
    Expect(whole.has_value() == (accepted && meter.maxDepth() <= JsonReader::kMaxDepth),
           "the reader and its parser disagree on a text");
    if (whole) {
        Expect(first == whole, "trailing text that is not there changed the value");
    }
    if (first) {
        CheckWritten(*first, JsonWriter::Style::Compact);
        CheckWritten(*first, JsonWriter::Style::Spaced);
    }
    return 0;
}
