#pragma once

#include "app/ProgramOptions.h"

#include <string_view>

namespace plat {
class World;
}

namespace bingo {

// The `bingo` program's frame loop once the first scene stands. Without --headless the game runs in a
// window (plat::DesktopShell): events are fed before every frame, and the frame is drawn and shown after
// it; when no window opens (no display) it says so and runs headless. A count of frames runs on the manual
// clock, so that a counted run draws the same frames in a window and offscreen (with --realtime on the
// real-time driver, as in play); otherwise frames run in real time until the app quits (the window's close
// button, SIGINT and SIGTERM ask it to). A headless run with --screenshot draws every frame offscreen at the
// --window size. The screenshot is the last frame's picture. When the loop ends the engine hears that the
// app quits, so that its modules keep what must outlive the process (the preference store saves).
class ProgramLoop {
public:
    static constexpr std::string_view kNoWindowNotice = "No window opens; running headless: ";
    static constexpr double kHeadlessFrameSeconds = 1.0 / 30.0;
    static constexpr int kScreenshotFailed = 1;

    // The program's exit status: 0, or kScreenshotFailed when the screenshot could not be written.
    [[nodiscard]] static int Run(const ProgramOptions& options, plat::World& world);
};

} // namespace bingo
