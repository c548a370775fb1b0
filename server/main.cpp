// `bingo-server`: the stand-in game, web and resource servers, until SIGINT or SIGTERM.
#include "platform/io/AppPaths.h"
#include "server/BingoServer.h"
#include "server/LevelTable.h"
#include "server/ServerCommandLine.h"
#include "server/SteadyServerClock.h"

#include <csignal>
#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

#include <signal.h>

namespace {

constexpr std::chrono::milliseconds kTickPeriod{5};
constexpr std::string_view kLevelsSource = "GameData/ExcleTable/Sources/GameLevelConfig.json";

// Blocks the stop signals in every thread, so that only the waiting main thread takes them.
sigset_t BlockStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

} // namespace

// Exits with 2 for a bad command line, 1 when loading or running the servers throws, and 0 after
// the help or a stop signal.
int main(int argc, char** argv) {
    using namespace bingo::server;
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    ServerCommandLine commandLine;
    if (const auto error = ServerCommandLine::Parse(arguments, commandLine)) {
        std::cerr << *error << "\n" << ServerCommandLine::Usage();
        return 2;
    }
    if (commandLine.help) {
        std::cout << ServerCommandLine::Usage();
        return 0;
    }
    // Must come before the server is created: threads inherit the signal mask of the thread that
    // starts them, and one without the block could take SIGINT and end the process before Stop
    // runs.
    const sigset_t stopSignals = BlockStopSignals();
    try {
        // The packaged path is worked out even when --levels named a file, since value_or
        // evaluates its argument either way.
        const std::filesystem::path levels =
            commandLine.levelsFile.value_or(plat::AppPaths::StreamingAssetsPath() / kLevelsSource);
        commandLine.settings.game.levels = LevelTable::Load(levels);

        BingoServer server(commandLine.settings, std::make_shared<SteadyServerClock>());
        server.Game().AnswerHeartbeats(commandLine.answerHeartbeats);
        server.Game().AskDataCopy(commandLine.askDataCopy);
        // The ports are taken from Start rather than from the settings because --port 0 leaves the
        // choice open until then.
        const BingoServer::Ports ports = server.Start();
        server.TickEvery(kTickPeriod);
        std::cout << "game port " << ports.game << "\nweb port " << ports.web << "\nresource port "
                  << ports.resource << std::endl;

        int signal = 0;
        // A stop signal that arrived during startup is still pending, as it was blocked, and ends
        // this wait at once.
        sigwait(&stopSignals, &signal);
        server.Stop();
        std::cout << "stopped" << std::endl;
    } catch (const std::exception& error) {
        std::cerr << "bingo-server: " << error.what() << std::endl;
        return 1;
    }
    return 0;
}
