#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bingo::tools {

// Checks the post-round part of one line of bingo-roundsim's output from the line alone: the summary's
// pay-out and its time, the player's presses, the box and its rewards, the chain's screens in order with
// their pays, the online messages, and every change of "player" from before to after against the events
// and the progress rules. Times are compared within TraceChecker::kSlackFrames frames.
class ChainChecker {
public:
    ChainChecker() = delete;

    // The faults found in the post-round part of one line of bingo-roundsim's output, each a sentence
    // naming the event's time or the field; empty for a sound round.
    [[nodiscard]] static std::vector<std::string> Check(std::string_view line);
};

} // namespace bingo::tools
