/*
 * Runs the world frame by frame until a count is reached or the app quits, then takes the optional
 * screenshot and tears the scene down. Run picks the headless or the windowed path, and the
 * windowed one falls back to the headless one when the shell's constructor throws. Both hand
 * RunFrames a pair of before and after steps, which is where drawing hooks in, and RunFrames alone
 * chooses the driver. The picture is captured only once RunFrames has returned.
 */
#include "app/ProgramLoop.h"

#include "platform/core/Application.h"
#include "platform/core/Console.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/RealtimeDriver.h"
#include "platform/core/World.h"
#include "platform/io/FileSystem.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenCapture.h"
#include "platform/shell/DesktopShell.h"
#include "platform/ui/Input.h"

#include <csignal>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bingo {
namespace {

using FrameSteps = plat::RealtimeDriver::FrameSteps;

extern "C" void RequestQuit(int /*signal*/) {
    plat::Application::Quit();
}

// The steps with a quit requested after the frames' count, for a counted run in real time.
FrameSteps QuitAfterFrames(const FrameSteps& steps, int frames) {
    // The count sits behind a shared pointer, so that copies of the callable count down the same
    // number; it also lets the lambda, whose captures are const, change it.
    auto remaining = std::make_shared<int>(frames);
    return {steps.before, [steps, remaining] {
                // The wrapped step runs before the count is checked, so the last frame still gets
                // it. With frames = 2 the count goes from 2 to 1 after the first frame and from 1
                // to 0 after the second, which asks for the quit.
                steps.RunAfter();
                if (--*remaining <= 0) {
                    plat::Application::Quit();
                }
            }};
}

void RunFrames(const ProgramOptions& options, plat::World& world, const FrameSteps& steps) {
    if (options.frames != ProgramOptions::kRunUntilQuit && options.realtime) {
        // QuitAfterFrames can ask for a quit only after a frame has run, so a count of 0 has to
        // return before the driver starts.
        if (options.frames == 0) {
            return;
        }
        plat::RealtimeDriver(world, QuitAfterFrames(steps, options.frames)).Run();
        return;
    }
    if (options.frames != ProgramOptions::kRunUntilQuit) {
        plat::HeadlessDriver driver(world);
        // One frame per call, so that the steps surround each of them. With 1/30 s a frame, 90
        // frames make 3 s of game time.
        for (int frame = 0; frame < options.frames; ++frame) {
            steps.RunBefore();
            driver.RunFrames(1, ProgramLoop::kHeadlessFrameSeconds);
            steps.RunAfter();
        }
        return;
    }
    // Only an open-ended run gets here; a counted run leaves the process's handling of these
    // signals as it was.
    std::signal(SIGINT, RequestQuit);
    std::signal(SIGTERM, RequestQuit);
    plat::RealtimeDriver(world, steps).Run();
}

bool WriteScreenshot(const std::shared_ptr<plat::Texture>& picture,
                     const ProgramOptions::Screenshot& screenshot) {
    // Left empty when there is no picture, so the test below reports a missing picture and a
    // failed write the same way.
    std::optional<std::vector<std::uint8_t>> encoded;
    if (picture) {
        encoded = screenshot.jpeg ? plat::render::ScreenCapture::EncodeJpeg(*picture)
                                  : plat::render::ScreenCapture::EncodePng(*picture);
    }
    const std::string name = screenshot.file.string();
    if (!encoded || !plat::FileSystem::WriteAtomically(screenshot.file, *encoded).IsOk()) {
        plat::Console::Error("The screenshot " + name + " could not be written");
        return false;
    }
    plat::Console::Log("Screenshot written to " + name);
    return true;
}

int RunHeadless(const ProgramOptions& options, plat::World& world) {
    plat::ui::Input::SetScreenSize(
        {static_cast<float>(options.window.width), static_cast<float>(options.window.height)});
    if (!options.screenshot) {
        // Without a screenshot no target or renderer is made, and the frames run with empty steps.
        RunFrames(options, world, {});
        return 0;
    }
    plat::render::OffscreenTarget target(options.window.width, options.window.height);
    plat::render::Renderer renderer(target);
    RunFrames(options, world, {{}, [&renderer] { renderer.DrawFrame(); }});
    return WriteScreenshot(plat::render::ScreenCapture::Capture(target), *options.screenshot)
               ? 0
               : ProgramLoop::kScreenshotFailed;
}

int RunWindowed(const ProgramOptions& options, plat::World& world) {
    // Declared outside the try so that only the opening is guarded: an exception from the frames
    // themselves does not start a second, headless run.
    std::unique_ptr<plat::DesktopShell> shell;
    try {
        shell = std::make_unique<plat::DesktopShell>(options.window, world);
    } catch (const std::exception& error) {
        plat::Console::Warning(std::string(ProgramLoop::kNoWindowNotice) + error.what());
        return RunHeadless(options, world);
    }
    RunFrames(options, world, shell->frameSteps());
    if (!options.screenshot) {
        return 0;
    }
    return WriteScreenshot(shell->CaptureFrame(), *options.screenshot) ? 0 : ProgramLoop::kScreenshotFailed;
}

} // namespace

int ProgramLoop::Run(const ProgramOptions& options, plat::World& world) {
    const int status = options.headless ? RunHeadless(options, world) : RunWindowed(options, world);
    // The notice goes out while the scene's nodes still exist. A failed screenshot skips neither
    // this nor the teardown, since its status is only returned at the end.
    plat::Application::NotifyQuitting();
    // The scene goes as the app ends, its destroy callbacks run: a screen still open lets go of the
    // listeners its widgets hold on its controller.
    for (const plat::Ref<plat::Node>& root : world.rootNodes()) {
        world.DestroyImmediate(root);
    }
    return status;
}

} // namespace bingo
