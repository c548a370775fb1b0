#pragma once

#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/World.h"
#include "platform/shell/DesktopShell.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/HeadlessWorld.h"

#include <memory>
#include <string>
#include <utility>

#include <SDL.h>

namespace plat::test {

inline constexpr double kFrame = 1.0 / 30.0;

// The shell on SDL's dummy video driver, in a window of 800x600 points: not the canvas design size, so
// the canvas is scaled and letterboxed and every pointer position goes through the mapping. Events are
// pushed into SDL's queue, as the window system would, and reach the engine through the shell's pump.
class ShellFixture : public HeadlessWorld {
protected:
    static constexpr WindowSize kWindow{800, 600};

    ShellFixture() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        shell = std::make_unique<DesktopShell>(kWindow);
        ui::Canvas::CreateSceneCanvas();
        root = world.FindNode(ui::Canvas::kUIRootName);
    }

    // A frame as a driver runs it with the shell: the events pushed since the last one, the frame, the
    // drawing.
    void Frame() {
        shell->BeforeFrame();
        driver_.RunFrames(1, kFrame);
        shell->AfterFrame();
    }

    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    static void PushMouse(Uint32 type, SDL_Point pixel) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = pixel.x;
            event.motion.y = pixel.y;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = pixel.x;
            event.button.y = pixel.y;
        }
        Push(event);
    }

    void PushWindowEvent(SDL_WindowEventID id) const {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = shell->window().id();
        event.window.event = static_cast<Uint8>(id);
        Push(event);
    }

    static void PushKey(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        event.key.repeat = repeat ? 1 : 0;
        Push(event);
    }

    // Moves there, presses the left button and releases it, a frame after each step.
    void ClickAt(SDL_Point pixel) {
        PushMouse(SDL_MOUSEMOTION, pixel);
        PushMouse(SDL_MOUSEBUTTONDOWN, pixel);
        Frame();
        PushMouse(SDL_MOUSEBUTTONUP, pixel);
        Frame();
    }

    // The window pixel at the centre of where the last frame drew the node's graphic.
    [[nodiscard]] SDL_Point PixelOf(const Ref<Node>& node) const {
        for (const auto& drawn : shell->renderer().drawnGraphics()) {
            if (drawn.node == node) {
                return {drawn.pixels.x + drawn.pixels.w / 2, drawn.pixels.y + drawn.pixels.h / 2};
            }
        }
        ADD_FAILURE() << "the last frame did not draw " << node->name();
        return {-1, -1};
    }

    // An image of that size at that offset from the parent's centre.
    Ref<Node> MakeBox(std::string name, const Ref<Node>& parent, Vector2 position, Vector2 size) {
        Ref<Node> node = world.CreateNode(std::move(name), parent);
        node->AddComponent<ui::RectTransform>()->Apply(
            {{0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, size, position});
        node->AddComponent<ui::Image>();
        return node;
    }

    World& world = World::Instance();
    std::unique_ptr<DesktopShell> shell;
    Ref<Node> root;
};

} // namespace plat::test
