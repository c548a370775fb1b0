/*
 * Ties the window, its renderer and the event pump into two steps around a frame: events are
 * pumped before it, and the result is drawn and presented after it. A capture draws again without
 * presenting, so the pixels can still be read back.
 */
#include "platform/shell/DesktopShell.h"

#include "platform/audio/AudioDevice.h"
#include "platform/core/Console.h"
#include "platform/core/World.h"
#include "platform/device/DeviceSettings.h"
#include "platform/render/ScreenCapture.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include <SDL.h>

namespace plat {
namespace {

void Describe(const DesktopWindow& window) {
    SDL_RendererInfo info{};
    const char* renderer = SDL_GetRendererInfo(window.sdlRenderer(), &info) == 0 ? info.name : "unknown";
    Console::Log(std::string("Window on the ") + SDL_GetCurrentVideoDriver() +
                 " video driver, drawn by the " + renderer + " renderer");
}

void OpenSound() {
    // Unlike missing video, missing sound does not stop the start.
    if (!AudioDevice::OpenOutput()) {
        Console::Warning("No audio device opened; the game runs silent");
    }
}

} // namespace

DesktopShell::VideoSubsystem::VideoSubsystem() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("DesktopShell: no video: ") + SDL_GetError());
    }
    // Without a display SDL falls back to a driver whose windows nobody sees: only one asked for by name
    // (SDL_VIDEODRIVER, as tests do) is taken.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && SDL_GetHint(SDL_HINT_VIDEODRIVER) == nullptr) {
        // A constructor that throws never reaches its destructor, so the subsystems are released
        // here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("DesktopShell: no display");
    }
}

DesktopShell::VideoSubsystem::~VideoSubsystem() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Members are built in declaration order, so video_, though absent from this list, is up before
// the window is made. Destruction runs backwards, and the subsystem quits after the window is
// gone.
DesktopShell::DesktopShell(WindowSize size, World& world)
    : window_(DeviceSettings::ProductName(), size), renderer_(window_), pump_(window_, world) {
    Describe(window_);
    OpenSound();
}

DesktopShell::DesktopShell(WindowSize size) : DesktopShell(size, World::Instance()) {}

void DesktopShell::BeforeFrame() {
    pump_.Pump();
}

void DesktopShell::AfterFrame() {
    renderer_.DrawFrame();
    window_.Present();
}

// Both steps capture this, so the shell must stay alive and in place while a driver holds them.
RealtimeDriver::FrameSteps DesktopShell::frameSteps() {
    return {[this] { BeforeFrame(); }, [this] { AfterFrame(); }};
}

std::shared_ptr<Texture> DesktopShell::CaptureFrame() {
    renderer_.DrawFrame();
    return render::ScreenCapture::Capture(window_);
}

} // namespace plat
