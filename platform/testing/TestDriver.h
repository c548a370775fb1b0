#pragma once

#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace plat::ui {

// Operates the UI the way a player does, for tests. Paths are node names separated by "/": from a root
// of the scene ("Canvas/UIRoot/QuitUI/Content/Close") for a driver made without a root, else from the
// given root ("Content/Close"). An action on a widget that is inactive, disabled or not interactable does
// nothing and answers false; a path that names no node, or a node without the widget, throws
// std::invalid_argument (a fault of the test). Main thread, between frames.
class TestDriver {
public:
    TestDriver() = default;
    explicit TestDriver(Ref<Node> root) : root_(std::move(root)) {}

    // Empty when the path names no node.
    [[nodiscard]] Ref<Node> Find(std::string_view path) const;

    // The T on the node at the path.
    template <class T>
    [[nodiscard]] Ref<T> Get(std::string_view path) const {
        auto component = Require(path)->template GetComponent<T>();
        if (!component) {
            throw std::invalid_argument("TestDriver: the node \"" + std::string(path) +
                                        "\" has no such widget");
        }
        return component;
    }

    // Taps the button at the path as a finger does: runs a frame (so that the screen shows the current
    // state: new components started, animation poses applied), presses the pointer (plat::ui::Input) at
    // the screen point of the centre of the node's rectangle, runs a frame, releases it there and runs
    // another, so that the raycaster and the event system deliver the click. The three frames are of zero
    // length: everything that runs per frame gets its step, but the game clock stays where the test put
    // it. True when the button's listeners ran; a button covered by another raycast target, without a
    // raycast target of its own (or of a child), or not accepting input answers false. A node without a
    // rect transform throws std::invalid_argument.
    bool Click(std::string_view path);
    // Clicks the button at the path without hit testing, for unit tests of a lone widget; true when its
    // listeners ran.
    bool ClickDirect(std::string_view path);
    // Switches the toggle at the path; true when the player could operate it.
    bool SetToggle(std::string_view path, bool isOn);
    // Drags the slider at the path to the value; true when the player could operate it.
    bool SetSlider(std::string_view path, float value);
    // Types the text into the input field at the path and ends the edit; true when the player could.
    bool EndEdit(std::string_view path, std::string_view text);
    // Scrolls the scroll view at the path to the normalized position; true when it is active and enabled.
    bool Scroll(std::string_view path, Vector2 normalizedPosition);

    // The text of the label at the path.
    [[nodiscard]] std::string Text(std::string_view path) const;
    // Whether the node at the path is active in the hierarchy; false when there is no such node.
    [[nodiscard]] bool IsActive(std::string_view path) const;

private:
    [[nodiscard]] Ref<Node> Require(std::string_view path) const;

    Ref<Node> root_;
};

} // namespace plat::ui
