#pragma once

#include "toolkit/base/JsonValue.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace bingo::tools::test {

// The events of a hand-written trace line, for a sound line that each case then breaks.
struct TraceLineEvents {
    void Add(double t, const char* kind, const JsonObject& more = {}) {
        JsonObject event{{"t", t}, {"e", kind}};
        for (const auto& [key, value] : more) {
            event.Set(key, value);
        }
        events.push_back(event);
    }
    // The first event of the kind (and the field value, when given).
    JsonObject& Find(const char* kind, const char* key = nullptr, const JsonValue& value = {}) {
        for (JsonObject& event : events) {
            if (Is(event, kind, key, value)) {
                return event;
            }
        }
        throw std::out_of_range(kind);
    }
    // Every event of the kind (and the field value, when given).
    void Remove(const char* kind, const char* key = nullptr, const JsonValue& value = {}) {
        std::erase_if(events, [&](const JsonObject& event) { return Is(event, kind, key, value); });
    }
    // Moves the events after `from` by `by` seconds.
    void Shift(double from, double by) {
        for (JsonObject& event : events) {
            if (const double t = Time(event); t > from) {
                event.Set("t", t + by);
            }
        }
    }
    // The events in time order, those of one time in the order they were added.
    [[nodiscard]] JsonArray Sorted() const {
        std::vector<JsonObject> sorted = events;
        std::ranges::stable_sort(sorted, {}, &Time);
        return JsonArray(sorted.begin(), sorted.end());
    }

    std::vector<JsonObject> events;

private:
    static double Time(const JsonObject& event) { return *event.Find("t")->If<double>(); }
    static bool Is(const JsonObject& event, const char* kind, const char* key, const JsonValue& value) {
        return *event.Find("e") == JsonValue(kind) && (key == nullptr || *event.Find(key) == value);
    }
};

// One line per fault, for a readable failure.
inline std::string FaultText(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& fault : faults) {
        text += fault + "\n";
    }
    return text;
}

} // namespace bingo::tools::test
