#pragma once

#include "platform/core/RealtimeDriver.h"
#include "platform/io/Texture.h"
#include "platform/render/Renderer.h"
#include "platform/shell/DesktopWindow.h"
#include "platform/shell/EventPump.h"

#include <memory>

namespace plat {

class World;

// The game on the desktop: SDL's video subsystem, the window titled with the product name
// (DeviceSettings::ProductName), its renderer and event pump, and the sound device opened with it
// (SDL_mixer, or the recording device when none opens). BeforeFrame and AfterFrame go around every frame
// of a driver. Throws std::runtime_error when no window opens (no display, no video driver); SDL's
// invisible drivers (offscreen, dummy) are taken only when SDL_VIDEODRIVER names them. Main thread.
class DesktopShell {
public:
    DesktopShell(WindowSize size, World& world);
    explicit DesktopShell(WindowSize size = {});

    // Feeds the events that came since the last frame.
    void BeforeFrame();
    // Draws the frame that just ran and shows it.
    void AfterFrame();
    // The two, for the real-time driver.
    [[nodiscard]] RealtimeDriver::FrameSteps frameSteps();

    // The picture of the last frame: the current state drawn again and read back before it is shown (a
    // shown frame cannot be read). None when the renderer cannot read its pixels.
    [[nodiscard]] std::shared_ptr<Texture> CaptureFrame();

    [[nodiscard]] DesktopWindow& window() noexcept { return window_; }
    [[nodiscard]] render::Renderer& renderer() noexcept { return renderer_; }

private:
    // SDL's video and event subsystems, held for the shell's life.
    class VideoSubsystem {
    public:
        VideoSubsystem();
        ~VideoSubsystem();
        VideoSubsystem(const VideoSubsystem&) = delete;
        VideoSubsystem& operator=(const VideoSubsystem&) = delete;
    };

    VideoSubsystem video_;
    DesktopWindow window_;
    render::Renderer renderer_;
    EventPump pump_;
};

} // namespace plat
