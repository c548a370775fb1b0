#pragma once

#include "toolkit/base/JsonValue.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bingo::tools {

// The record of one played round, written as one line of compact JSON: its fields in the order they were
// first set, the value of "events" being the events in the order they were added, each {"t", "e", ...}.
class RoundTrace {
public:
    using EventId = std::size_t;

    static constexpr std::string_view kEvents = "events";

    // Sets a field; one set again keeps its place. Setting "events" places the event list there.
    void Set(std::string key, JsonValue value);
    // Appends an event at game time t (seconds) of the kind, with its fields after "t" and "e".
    EventId Add(double t, std::string_view kind, const JsonObject& fields = {});
    // Adds or replaces a field of an event already added.
    void SetEventField(EventId event, std::string key, JsonValue value);

    [[nodiscard]] const std::vector<JsonObject>& events() const { return events_; }
    [[nodiscard]] std::string Line() const;

private:
    JsonObject fields_;
    std::vector<JsonObject> events_;
};

} // namespace bingo::tools
