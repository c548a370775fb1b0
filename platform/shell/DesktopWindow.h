#pragma once

#include "platform/render/RenderTarget.h"
#include "platform/render/SdlHandles.h"
#include "platform/shell/WindowGeometry.h"
#include "platform/shell/WindowSize.h"

#include <cstdint>
#include <memory>
#include <string>

#include <SDL.h>

namespace plat {

// The game's window: a resizable SDL window and the renderer that draws into it, accelerated where a
// driver exists, else software. Its output is in pixels, which on a high-density display are more than
// the window's points. Needs the video subsystem; throws std::runtime_error when the window or its
// renderer cannot be made, and std::invalid_argument for a size that is not positive. Main thread.
class DesktopWindow final : public render::RenderTarget {
public:
    DesktopWindow(const std::string& title, WindowSize size);

    [[nodiscard]] SDL_Renderer* sdlRenderer() const override { return renderer_.get(); }
    [[nodiscard]] int width() const override;
    [[nodiscard]] int height() const override;

    [[nodiscard]] WindowGeometry geometry() const;
    [[nodiscard]] std::uint32_t id() const;
    [[nodiscard]] SDL_Window* sdlWindow() const noexcept { return window_.get(); }

    // Shows what was drawn since the last call; what the renderer held is undefined afterwards.
    void Present();

private:
    struct WindowDeleter {
        void operator()(SDL_Window* window) const noexcept { SDL_DestroyWindow(window); }
    };

    [[nodiscard]] SDL_Point OutputSize() const;

    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    // Declared after the window: it is destroyed first.
    render::RendererHandle renderer_;
};

} // namespace plat
