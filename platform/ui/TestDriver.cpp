/*
 * Drives the interface from code by node path, acting on a control only if it would currently take
 * input. A path starts at root_ when one is set, and otherwise its first segment picks a root node
 * of the World. The actions report a control that refuses input by returning false, which is
 * distinct from Require's exception for a missing node.
 */
#include "platform/ui/TestDriver.h"

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace plat::ui {
namespace {

constexpr char kSeparator = '/';

} // namespace

Ref<Node> TestDriver::Find(std::string_view path) const {
    if (root_) {
        return path.empty() ? root_ : root_->Find(path);
    }
    const std::size_t end = path.find(kSeparator);
    const std::string_view rootName = path.substr(0, end);
    // "Menu/Play/Icon" splits into "Menu" and "Play/Icon"; "Menu" alone leaves rest empty and
    // gives the root node itself.
    const std::string_view rest = end == std::string_view::npos ? std::string_view{} : path.substr(end + 1);
    for (const auto& root : World::Instance().rootNodes()) {
        if (root->name() == rootName) {
            // The first root of that name decides, even if the rest is not found below it.
            return rest.empty() ? root : root->Find(rest);
        }
    }
    return {};
}

Ref<Node> TestDriver::Require(std::string_view path) const {
    auto node = Find(path);
    if (!node) {
        throw std::invalid_argument("TestDriver: no node at \"" + std::string(path) + "\"");
    }
    return node;
}

bool TestDriver::Click(std::string_view path) {
    return Get<Button>(path)->Press();
}

bool TestDriver::SetToggle(std::string_view path, bool isOn) {
    const auto toggle = Get<Toggle>(path);
    if (!toggle->AcceptsPlayerInput()) {
        return false;
    }
    toggle->SetIsOn(isOn);
    return true;
}

bool TestDriver::SetSlider(std::string_view path, float value) {
    const auto slider = Get<Slider>(path);
    if (!slider->AcceptsPlayerInput()) {
        return false;
    }
    slider->SetValue(value);
    return true;
}

bool TestDriver::EndEdit(std::string_view path, std::string_view text) {
    const auto field = Get<InputField>(path);
    if (!field->AcceptsPlayerInput()) {
        return false;
    }
    field->SetText(std::string(text));
    // Ends the edit after the text is set, so that it finishes with the new text.
    field->EndEdit();
    return true;
}

bool TestDriver::Scroll(std::string_view path, Vector2 normalizedPosition) {
    const auto scroll = Get<ScrollRect>(path);
    if (!scroll->isActiveAndEnabled()) {
        return false;
    }
    scroll->SetNormalizedPosition(normalizedPosition);
    return true;
}

std::string TestDriver::Text(std::string_view path) const {
    // The ui:: prefix is needed because the method's own name hides the class here.
    return Get<ui::Text>(path)->text();
}

bool TestDriver::IsActive(std::string_view path) const {
    // Uses Find, not Require, so a missing node counts as inactive.
    const auto node = Find(path);
    return node && node->activeInHierarchy();
}

} // namespace plat::ui
