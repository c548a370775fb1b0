// bingo-roundsim: plays bingo rounds headless through the game's round code with a simulated player and
// prints one JSON object per line and round. See RoundSimOptions::Usage.
#include "framework/AppConfigs.h"
#include "framework/MessageManger.h"
#include "framework/SingletonRegistry.h"
#include "platform/core/Application.h"
#include "platform/core/World.h"
#include "platform/io/AppPaths.h"
#include "tools/roundsim/RoundSimError.h"
#include "tools/roundsim/RoundSimOptions.h"
#include "tools/roundsim/RoundSimulator.h"
#include "tools/roundsim/ScratchDataRoot.h"
#include "tools/roundsim/WallClockPacer.h"

#include <cstdlib>
#include <iostream>
#include <string_view>
#include <vector>

namespace {

// Separates bad arguments from a round that fails while running, which exits with EXIT_FAILURE.
constexpr int kUsageError = 2;

} // namespace

int main(int argc, char** argv) {
    using bingo::tools::RoundSimError;
    using bingo::tools::RoundSimOptions;
    using bingo::tools::RoundSimulator;
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    RoundSimOptions options;
    try {
        options = RoundSimOptions::Parse(args);
    } catch (const RoundSimError& error) {
        std::cerr << "bingo-roundsim: " << error.what() << '\n' << RoundSimOptions::Usage();
        return kUsageError;
    }
    if (options.help) {
        std::cout << RoundSimOptions::Usage();
        return EXIT_SUCCESS;
    }
    try {
        bingo::AppConfigs::logLevel = bingo::MyLogLevel::Error;
        // Declared ahead of the simulator and the teardown below, so it is destroyed after them,
        // at the end of the try block.
        const bingo::tools::ScratchDataRoot dataRoot;
        plat::AppPaths::SetDataRoot(dataRoot.path());
        // Stays default-constructed without the server option. With it, the pacer's clock starts
        // here, at construction, before the simulator exists.
        RoundSimulator::FramePacer pacer;
        if (options.server) {
            pacer = bingo::tools::WallClockPacer(RoundSimulator::kFrameSeconds);
        }
        {
            // The inner scope destroys the simulator before the quit notice and before the
            // singletons it may use are torn down.
            RoundSimulator simulator(options, pacer);
            for (int round = 0; round < options.rounds; ++round) {
                // Flushing after each round lets a reading process take the line at once and keeps
                // finished rounds visible if a later one throws.
                std::cout << simulator.PlayRound() << '\n' << std::flush;
            }
        }
        plat::Application::NotifyQuitting();
        // The game's threads end before its data root goes.
        plat::World::Instance().Reset();
        bingo::SingletonRegistry::DestroyAll();
        bingo::MessageManger::ClearnMessage();
        return EXIT_SUCCESS;
    } catch (const RoundSimError& error) {
        std::cerr << "bingo-roundsim: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
