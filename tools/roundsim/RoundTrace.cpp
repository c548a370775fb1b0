/*
 * Gathers a round's fields and its events apart from each other and joins them only when the line
 * is written.
 */
#include "tools/roundsim/RoundTrace.h"

#include "toolkit/base/JsonWriter.h"

#include <utility>

namespace bingo::tools {

void RoundTrace::Set(std::string key, JsonValue value) {
    fields_.Set(std::move(key), std::move(value));
}

RoundTrace::EventId RoundTrace::Add(double t, std::string_view kind, const JsonObject& fields) {
    JsonObject event{{"t", t}, {"e", kind}};
    for (const auto& [key, value] : fields) {
        event.Set(key, value);
    }
    // Events are only ever appended, so the index answered here stays valid for SetEventField.
    events_.push_back(std::move(event));
    return events_.size() - 1;
}

void RoundTrace::SetEventField(EventId event, std::string key, JsonValue value) {
    events_.at(event).Set(std::move(key), std::move(value));
}

std::string RoundTrace::Line() const {
    JsonObject line;
    for (const auto& [key, value] : fields_) {
        // Only the place of this key counts: the value it was set with is dropped, and without the
        // key the events are left out.
        if (key == kEvents) {
            line.Set(key, JsonArray(events_.begin(), events_.end()));
        } else {
            line.Set(key, value);
        }
    }
    return JsonWriter::Write(line, JsonWriter::Style::Compact);
}

} // namespace bingo::tools
