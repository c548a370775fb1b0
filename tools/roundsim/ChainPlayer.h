#pragma once

#include "platform/core/Node.h"

#include <map>
#include <memory>
#include <string>

namespace bingo::tools {

class ChainRecorder;

// The player of the post-round chain: taps each screen's Continue `reaction` seconds after it shows
// (active, accepting input and not covered by anything drawn over it) and, when asked to open the box, the
// summary's box `reaction` after it can be tapped; each tap once, by pointer input at the button's centre,
// written as a press. Main thread, between frames.
class ChainPlayer {
public:
    struct Settings {
        double reaction = 1.0;
        bool openBox = false;
    };

    explicit ChainPlayer(Settings settings) : settings_(settings) {}

    // A new round: the buttons seen in the last one are forgotten.
    void NewRound() { buttons_.clear(); }

    // The taps due by game time now (seconds since the round screen opened). Throws RoundSimError when a
    // tap does not reach its button.
    void Act(double now, ChainRecorder& recorder);

private:
    // One button of a screen, from the moment it was first seen accepting input.
    struct Seen {
        double shownAt = 0.0;
        bool tapped = false;
    };

    void ActOn(const plat::Ref<plat::Node>& button, const char* buttonName, const std::string& screen,
               double now, ChainRecorder& recorder);

    Settings settings_;
    // Held, so that no later button takes the identity of one seen.
    std::map<std::shared_ptr<plat::Node>, Seen> buttons_;
};

} // namespace bingo::tools
