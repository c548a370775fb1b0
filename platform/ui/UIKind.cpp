/*
 * Maps each UIKind to its name and back by scanning one table, so the two directions agree. A kind
 * outside the table gives an empty view.
 */
#include "platform/ui/UIKind.h"

#include <array>
#include <utility>

namespace plat::ui {
namespace {

// Raise the size only together with a new row: a spare entry would be UIRoot with an empty name,
// which ParseUIKind would accept.
constexpr std::array<std::pair<UIKind, std::string_view>, 13> kNames{{
    {UIKind::UIRoot, "UIRoot"},
    {UIKind::Transform, "Transform"},
    {UIKind::Image, "Image"},
    {UIKind::Button, "Button"},
    {UIKind::Text, "Text"},
    {UIKind::Toggle, "Toggle"},
    {UIKind::Slider, "Slider"},
    {UIKind::InputField, "InputField"},
    {UIKind::ScrollRect, "ScrollRect"},
    {UIKind::RawImage, "RawImage"},
    {UIKind::Scrollbar, "Scrollbar"},
    {UIKind::Dropdown, "Dropdown"},
    {UIKind::MultiItem, "MultiItem"},
}};

} // namespace

std::string_view ToString(UIKind kind) {
    for (const auto& [value, name] : kNames) {
        if (value == kind) {
            return name;
        }
    }
    return {};
}

std::optional<UIKind> ParseUIKind(std::string_view name) {
    for (const auto& [value, text] : kNames) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace plat::ui
