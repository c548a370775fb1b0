#include "app/ProgramLoop.h"

#include "platform/core/Application.h"
#include "platform/core/Console.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/RealtimeDriver.h"

#include <csignal>

namespace bingo {
namespace {

extern "C" void RequestQuit(int /*signal*/) {
    plat::Application::Quit();
}

} // namespace

void ProgramLoop::Run(const ProgramOptions& options, plat::World& world) {
    if (!options.headless) {
        plat::Console::Log(kNoWindowNotice);
    }
    if (options.frames != ProgramOptions::kRunUntilQuit) {
        plat::HeadlessDriver(world).RunFrames(options.frames, kHeadlessFrameSeconds);
    } else {
        std::signal(SIGINT, RequestQuit);
        std::signal(SIGTERM, RequestQuit);
        plat::RealtimeDriver(world).Run();
    }
    plat::Application::NotifyQuitting();
}

} // namespace bingo
