// The `bingo` program: the start object in the first scene, then the frame loop.
#include "app/ProgramOptions.h"
#include "app/StartMain.h"
#include "platform/core/Application.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Node.h"
#include "platform/core/RealtimeDriver.h"
#include "platform/core/World.h"
#include "platform/device/PlatformProfile.h"
#include "platform/io/AppPaths.h"
#include "platform/ui/Canvas.h"

#include <csignal>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

constexpr double kHeadlessFrameSeconds = 1.0 / 30.0;

extern "C" void RequestQuit(int /*signal*/) {
    plat::Application::Quit();
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    bingo::ProgramOptions options;
    if (const auto error = bingo::ProgramOptions::Parse(arguments, options)) {
        std::fprintf(stderr, "bingo: %s\n%s", error->c_str(), bingo::ProgramOptions::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(bingo::ProgramOptions::Usage().c_str(), stdout);
        return 0;
    }
    const auto profile = plat::PlatformProfile::Parse(options.profile);
    if (!profile) {
        std::fprintf(stderr, "bingo: unknown profile \"%s\"\n", options.profile.c_str());
        return 2;
    }
    plat::PlatformProfile::Set(*profile);
    if (options.dataRoot) {
        plat::AppPaths::SetDataRoot(*options.dataRoot);
    }

    // The first scene: the UI canvas and the start object.
    auto& world = plat::World::Instance();
    plat::ui::Canvas::CreateSceneCanvas();
    world.CreateNode("StartMain")->AddComponent<bingo::StartMain>(options.settings);

    // Until the window exists, --headless and a windowed run differ only in the clock: a count of frames
    // runs on the manual clock, otherwise frames run in real time until quit.
    if (options.frames != bingo::ProgramOptions::kRunUntilQuit) {
        plat::HeadlessDriver(world).RunFrames(options.frames, kHeadlessFrameSeconds);
        return 0;
    }
    std::signal(SIGINT, RequestQuit);
    std::signal(SIGTERM, RequestQuit);
    plat::RealtimeDriver(world).Run();
    return 0;
}
