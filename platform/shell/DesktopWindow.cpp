/*
 * Creates an SDL window with a renderer attached and reports its size in points and in pixels.
 * Construction yields both or throws. The size queries ask SDL on each call, so nothing stored
 * here has to follow a resize.
 */
#include "platform/shell/DesktopWindow.h"

#include <stdexcept>

namespace plat {
namespace {

// SDL takes an index of -1 as the first driver that supports the requested flags.
constexpr int kFirstDriver = -1;

// Throws only when the software attempt fails too.
render::RendererHandle MakeRenderer(SDL_Window* window) {
    render::RendererHandle renderer{SDL_CreateRenderer(window, kFirstDriver, SDL_RENDERER_ACCELERATED)};
    if (!renderer) {
        renderer.reset(SDL_CreateRenderer(window, kFirstDriver, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer) {
        throw std::runtime_error(std::string("DesktopWindow: no renderer: ") + SDL_GetError());
    }
    return renderer;
}

} // namespace

DesktopWindow::DesktopWindow(const std::string& title, WindowSize size) {
    if (size.width <= 0 || size.height <= 0) {
        throw std::invalid_argument("DesktopWindow: the size must be positive");
    }
    window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                   size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) {
        throw std::runtime_error(std::string("DesktopWindow: no window: ") + SDL_GetError());
    }
    // If this throws, window_ is already a complete member and destroys the window.
    renderer_ = MakeRenderer(window_.get());
}

int DesktopWindow::width() const {
    return OutputSize().x;
}

int DesktopWindow::height() const {
    return OutputSize().y;
}

// Points come from the window and pixels from the renderer: at two pixels per point, 1134 x 750
// points go with 2268 x 1500 pixels.
WindowGeometry DesktopWindow::geometry() const {
    int pointWidth = 0;
    int pointHeight = 0;
    SDL_GetWindowSize(window_.get(), &pointWidth, &pointHeight);
    const SDL_Point pixels = OutputSize();
    return {{static_cast<float>(pointWidth), static_cast<float>(pointHeight)},
            {static_cast<float>(pixels.x), static_cast<float>(pixels.y)}};
}

std::uint32_t DesktopWindow::id() const {
    return SDL_GetWindowID(window_.get());
}

void DesktopWindow::Present() {
    SDL_RenderPresent(renderer_.get());
}

SDL_Point DesktopWindow::OutputSize() const {
    SDL_Point size{0, 0};
    SDL_GetRendererOutputSize(renderer_.get(), &size.x, &size.y);
    return size;
}

} // namespace plat
