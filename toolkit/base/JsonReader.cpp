/*
 * Turns JSON text into a JsonValue by listening to the events of the nlohmann SAX parser, without
 * building that library's own document. Containers that have started but not ended wait on a
 * stack; scalars and finished containers go through Add into the innermost one. When the stack is
 * empty, the value added is the result. An event handler that returns false stops the parse, and
 * Parse then gives no value.
 */
#include "toolkit/base/JsonReader.h"

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace bingo {
namespace {

// Builds a JsonValue from the parser's events, keeping the order of object entries.
class ValueBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
    // Moves the result out, so it is meant to be called once, after a successful parse.
    [[nodiscard]] std::optional<JsonValue> TakeResult() { return std::move(result_); }

    bool null() override { return Add(nullptr); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(number_integer_t value) override { return Add(value); }
    bool number_unsigned(number_unsigned_t value) override { return Add(value); }
    bool number_float(number_float_t value, const string_t& /*text*/) override { return Add(value); }
    bool string(string_t& value) override { return Add(std::move(value)); }
    bool binary(binary_t& /*value*/) override { return false; } // JSON text has no binary values
    bool start_object(std::size_t /*elements*/) override { return Open(Entries{}); }
    // The key waits in its object until the value is complete. If that value is itself a
    // container, the key stays with the parent while the child is open.
    bool key(string_t& key) override {
        open_.back().key = std::move(key);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t /*elements*/) override { return Open(JsonArray{}); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t /*position*/, const std::string& /*lastToken*/,
                     const nlohmann::detail::exception& /*error*/) override {
        return false;
    }

private:
    using Entries = std::vector<JsonObject::Entry>;
    // A list's values, or an object's entries as read: its repeated keys are resolved when it closes.
    using Items = std::variant<JsonArray, Entries>;

    struct OpenContainer {
        Items items;
        std::string key; // of the next entry, for objects
    };

    // The outermost container counts as one level, so 512 nested containers are accepted and the
    // 513th stops the parse.
    bool Open(Items items) {
        if (open_.size() >= JsonReader::kMaxDepth) {
            return false;
        }
        open_.push_back({std::move(items), {}});
        return true;
    }

    bool Close() {
        // The container must leave the stack before Add runs, or it would be added to itself
        // instead of its parent. For {"a":[1]} the closing list is popped, then stored under "a"
        // in the object below it.
        Items items = std::move(open_.back().items);
        open_.pop_back();
        if (auto* entries = std::get_if<Entries>(&items)) {
            return Add(JsonObject(std::move(*entries)));
        }
        return Add(std::move(std::get<JsonArray>(items)));
    }

    bool Add(JsonValue value) {
        if (open_.empty()) {
            result_ = std::move(value);
        } else if (auto* entries = std::get_if<Entries>(&open_.back().items)) {
            entries->emplace_back(std::move(open_.back().key), std::move(value));
        } else {
            std::get<JsonArray>(open_.back().items).push_back(std::move(value));
        }
        return true;
    }

    // Outermost container first; the last one receives the next value.
    std::vector<OpenContainer> open_;
    std::optional<JsonValue> result_;
};

} // namespace

std::optional<JsonValue> JsonReader::Parse(std::string_view text, TrailingText trailing) {
    ValueBuilder builder;
    try {
        // The last argument is the parser's strict flag: "1 2" gives 1 with Ignore and no value
        // with Refuse.
        if (!nlohmann::json::sax_parse(text.begin(), text.end(), &builder,
                                       nlohmann::json::input_format_t::json,
                                       trailing == TrailingText::Refuse)) {
            return std::nullopt;
        }
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    return builder.TakeResult();
}

} // namespace bingo
