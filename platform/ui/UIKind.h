#pragma once

#include <optional>
#include <string_view>

namespace plat::ui {

// The kind of a bound node, as its binding marker names it: what the generated binding base finds on
// the node (a node reference, or the widget of that kind) and, for some kinds, which handler it wires.
enum class UIKind {
    UIRoot = 0,    // root of a bound tree
    Transform = 1, // plain node
    Image = 2,
    Button = 3,
    Text = 4,
    Toggle = 5,
    Slider = 6,
    InputField = 7,
    ScrollRect = 8, // scroll view
    RawImage = 9,
    Scrollbar = 10,
    Dropdown = 11,
    MultiItem = 12, // root of a repeated item or sub-panel, bound by its own item binder
};

[[nodiscard]] std::string_view ToString(UIKind kind);
// The kind of a name as ToString gives it, letter case included; none for any other text.
[[nodiscard]] std::optional<UIKind> ParseUIKind(std::string_view name);

} // namespace plat::ui
