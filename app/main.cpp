// The `bingo` program: the start object in the first scene, then the frame loop.
#include "app/ProgramLoop.h"
#include "app/ProgramOptions.h"
#include "app/ScreenOpener.h"
#include "app/StartMain.h"
#include "framework/AppConst.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/device/PlatformProfile.h"
#include "platform/io/AppPaths.h"
#include "platform/ui/Canvas.h"

#include <cstdio>
#include <string_view>
#include <vector>

// Checks the whole command line before touching the world. A bad argument or profile gives status
// 2, apart from the loop's own status for a failed screenshot, which is 1.
int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    bingo::ProgramOptions options;
    if (const auto error = bingo::ProgramOptions::Parse(arguments, options)) {
        std::fprintf(stderr, "bingo: %s\n%s", error->c_str(), bingo::ProgramOptions::Usage().c_str());
        return 2;
    }
    // Reached only when every argument has parsed, so --help next to a wrong argument still ends
    // in the error above.
    if (options.help) {
        std::fputs(bingo::ProgramOptions::Usage().c_str(), stdout);
        return 0;
    }
    const auto profile = plat::PlatformProfile::Parse(options.profile);
    if (!profile) {
        std::fprintf(stderr, "bingo: unknown profile \"%s\"\n", options.profile.c_str());
        return 2;
    }
    // Profile, data root and ports are global state that has to stand before the start callbacks
    // run; StartMain asks for the profile in several steps.
    plat::PlatformProfile::Set(*profile);
    if (options.dataRoot) {
        plat::AppPaths::SetDataRoot(*options.dataRoot);
    }
    if (options.gamePort) {
        bingo::AppConst::ServerPort = *options.gamePort;
    }
    if (options.webPort) {
        bingo::AppConst::WebServerPort = *options.webPort;
    }

    // The first scene: the UI canvas and the start object.
    auto& world = plat::World::Instance();
    plat::ui::Canvas::CreateSceneCanvas();
    // Only adds the component; its start waits for the first frame, so with --frames 0 the
    // start-up does not run.
    world.CreateNode("StartMain")->AddComponent<bingo::StartMain>(options.settings);
    if (options.openScreen) {
        world.CreateNode("ScreenOpener")->AddComponent<bingo::ScreenOpener>(*options.openScreen);
    }
    return bingo::ProgramLoop::Run(options, world);
}
