#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bingo::tools {

// Checks one line of bingo-roundsim's output from the line alone: the calls follow the plan (offline at
// the call interval from Playing); every daub is allowed when it is made; claims match the lines their
// card's daubs complete and lead to their effects; the round's end meets the rule of its reason and the
// summary follows it in time; the tally, the break-egg bank and the power-ups agree with the events. Times
// are compared within three frames.
class TraceChecker {
public:
    static constexpr int kSlackFrames = 3;

    TraceChecker() = delete;

    // The faults found, each a sentence naming the event's time; empty for a sound round.
    [[nodiscard]] static std::vector<std::string> Check(std::string_view line);
};

} // namespace bingo::tools
