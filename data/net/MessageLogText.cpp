/*
 * Makes a message fit for the log by parsing it, rebuilding its JSON tree with the identity values
 * replaced, and writing that compactly. Redacted walks objects and lists and gives each text to
 * RedactedText, which calls Redacted again when the text itself holds an object or list. The
 * nestedTexts count grows only on that step into a text, not with ordinary nesting.
 */
#include "data/net/MessageLogText.h"

#include "toolkit/base/JsonReader.h"
#include "toolkit/base/JsonValue.h"
#include "toolkit/base/JsonWriter.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace bingo {
namespace {

// The message keys that hold a login identity, lower-cased: "UniqueId" (requests and replies), "uniqueId"
// (player records), "GustUniqueId" and "GustID" (the device address), "FBId" (the unique id a guest moves
// to).
constexpr std::array<std::string_view, 4> kIdentityKeys = {"uniqueid", "gustuniqueid", "gustid", "fbid"};

// Compares whole keys, ignoring the case of the key: "UNIQUEID" matches, "UniqueIds" does not. The
// cast is needed because std::tolower is undefined for negative char values.
bool NamesIdentity(std::string_view key) {
    return std::ranges::any_of(kIdentityKeys, [key](std::string_view identity) {
        return std::ranges::equal(key, identity, [](char letter, char lowered) {
            return std::tolower(static_cast<unsigned char>(letter)) == lowered;
        });
    });
}

// Bare numbers and quoted strings are turned down, so that a text such as "123" is logged as it
// stands.
std::optional<JsonValue> ParsedCollection(std::string_view text) {
    std::optional<JsonValue> value = JsonReader::Parse(text, JsonReader::TrailingText::Refuse);
    if (!value || (value->Kind() != JsonKind::Object && value->Kind() != JsonKind::Array)) {
        return std::nullopt;
    }
    return value;
}

JsonValue Redacted(const JsonValue& value, int nestedTexts);

// A text that holds a JSON object or list is redacted inside; any other text stays.
JsonValue RedactedText(const std::string& text, int nestedTexts) {
    const std::optional<JsonValue> nested = ParsedCollection(text);
    if (!nested) {
        return text;
    }
    // Bounds the recursion through texts: the message starts at 0, so four levels of texts are
    // opened and JSON in a fifth is hidden.
    if (nestedTexts >= MessageLogText::kMaxNestedTexts) {
        return MessageLogText::kHidden;
    }
    return JsonWriter::Write(Redacted(*nested, nestedTexts + 1), JsonWriter::Style::Compact);
}

JsonValue Redacted(const JsonValue& value, int nestedTexts) {
    if (const auto* object = value.If<JsonObject>()) {
        JsonObject redacted;
        // A value under an identity key is replaced whole, whatever its kind, without a look
        // inside.
        for (const auto& [key, entry] : *object) {
            redacted.Set(key, NamesIdentity(key) ? JsonValue(MessageLogText::kHidden)
                                                 : Redacted(entry, nestedTexts));
        }
        return redacted;
    }
    if (const auto* list = value.If<JsonArray>()) {
        JsonArray redacted;
        redacted.reserve(list->size());
        for (const JsonValue& element : *list) {
            redacted.push_back(Redacted(element, nestedTexts));
        }
        return redacted;
    }
    if (const auto* text = value.If<std::string>()) {
        return RedactedText(*text, nestedTexts);
    }
    return value;
}

} // namespace

std::string MessageLogText::Of(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    // Unlike in ParsedCollection, a lone number or string counts as JSON here.
    const std::optional<JsonValue> value = JsonReader::Parse(text, JsonReader::TrailingText::Refuse);
    if (!value) {
        return "(" + std::to_string(text.size()) + " bytes, not JSON)";
    }
    return JsonWriter::Write(Redacted(*value, 0), JsonWriter::Style::Compact);
}

} // namespace bingo
