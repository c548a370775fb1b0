/*
 * Turns a node path into a widget and operates it, either through the pointer and whole frames or
 * by calling the widget directly. Actions resolve their path with Get, which throws when the node
 * or widget is not there. Click goes the long way, through Input and World::RunFrame, so hit
 * testing decides whether the button gets the tap. The other actions depend on the widget's own
 * state and act on it at once, without running a frame.
 */
#include "platform/testing/TestDriver.h"

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIRaycaster.h"

namespace plat::ui {
namespace {

constexpr char kSeparator = '/';
// The frames of a tap take no game time.
constexpr double kTapFrameSeconds = 0.0;

// The screen point of the centre of the rectangle.
Vector2 ScreenCentre(const RectTransform& rect) {
    const Ref<Node> node = rect.node();
    const Vector2 centre = rect.rect().center();
    return UIRaycaster::CanvasWorldToScreen(node, node->TransformPoint({centre.x, centre.y, 0.0F}));
}

} // namespace

// Given a root, the whole path is looked up below it. Without one, "Canvas/UIRoot/QuitUI" splits
// into the root name "Canvas" and the rest "UIRoot/QuitUI". The first root of that name decides:
// if the rest is not found below it, later roots of the same name are not tried.
Ref<Node> TestDriver::Find(std::string_view path) const {
    if (root_) {
        return path.empty() ? root_ : root_->Find(path);
    }
    const std::size_t end = path.find(kSeparator);
    const std::string_view rootName = path.substr(0, end);
    const std::string_view rest = end == std::string_view::npos ? std::string_view{} : path.substr(end + 1);
    for (const auto& root : World::Instance().rootNodes()) {
        if (root->name() == rootName) {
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
    const auto button = Get<Button>(path);
    const auto rect = button->node()->GetComponent<RectTransform>();
    if (!rect) {
        throw std::invalid_argument("TestDriver: the node \"" + std::string(path) + "\" has no rectangle");
    }
    // The finger aims at the button where the screen shows it: what changed since the last frame (new
    // components, animation poses) is put on screen first.
    World::Instance().RunFrame(kTapFrameSeconds);
    const Vector2 point = ScreenCentre(*rect);
    int clicks = 0;
    // Counts from inside the event, so the result says whether the click really got through. The
    // listener holds a reference to the local clicks and must be off the button before Click
    // returns.
    const UIEvent<>::Listener counter([&clicks] { ++clicks; });
    button->onClick().AddListener(counter);
    Input::PressPointer(point);
    // Press and release each get a frame of their own, so the press is processed before the
    // release arrives.
    World::Instance().RunFrame(kTapFrameSeconds);
    Input::ReleasePointer(point);
    World::Instance().RunFrame(kTapFrameSeconds);
    // A button destroyed by its click has dropped its listeners already.
    if (button) {
        button->onClick().RemoveListener(counter);
    }
    return clicks > 0;
}

bool TestDriver::ClickDirect(std::string_view path) {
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
    field->EndEdit();
    return true;
}

bool TestDriver::Scroll(std::string_view path, Vector2 normalizedPosition) {
    const auto scroll = Get<ScrollRect>(path);
    // Only active and enabled is asked here, not AcceptsPlayerInput as for the toggle, slider and
    // input field.
    if (!scroll->isActiveAndEnabled()) {
        return false;
    }
    scroll->SetNormalizedPosition(normalizedPosition);
    return true;
}

std::string TestDriver::Text(std::string_view path) const {
    return Get<ui::Text>(path)->text();
}

// Uses Find, not Require, so a missing node does not throw.
bool TestDriver::IsActive(std::string_view path) const {
    const auto node = Find(path);
    return node && node->activeInHierarchy();
}

} // namespace plat::ui
