#pragma once

#include "app/ProgramOptions.h"

#include <string_view>

namespace plat {
class World;
}

namespace bingo {

// The `bingo` program's frame loop once the first scene stands. No window exists yet, so a run without
// --headless says so and runs headless as well: a count of frames runs on the manual clock, otherwise
// frames run in real time until the app quits (SIGINT and SIGTERM ask it to). When the loop ends the
// engine hears that the app quits, so that its modules keep what must outlive the process (the preference
// store saves).
class ProgramLoop {
public:
    static constexpr std::string_view kNoWindowNotice = "No window exists yet; running headless";
    static constexpr double kHeadlessFrameSeconds = 1.0 / 30.0;

    static void Run(const ProgramOptions& options, plat::World& world);
};

} // namespace bingo
