/*
 * Turns a node into a screen point and either taps there or asks the raycaster what lies on top.
 * Both go through CentreOf, so a check and the tap after it use the same point as long as the node
 * has not moved.
 */
#include "tools/roundsim/PointerTap.h"

#include "platform/core/World.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIRaycaster.h"

namespace bingo::tools {
namespace {

constexpr double kTapFrameSeconds = 0.0;

} // namespace

std::optional<plat::Vector2> PointerTap::CentreOf(const plat::Ref<plat::Node>& node) {
    const auto rect =
        node ? node->GetComponent<plat::ui::RectTransform>() : plat::Ref<plat::ui::RectTransform>();
    if (!rect) {
        return std::nullopt;
    }
    const plat::Vector2 centre = rect->rect().center();
    return plat::ui::UIRaycaster::CanvasWorldToScreen(node, node->TransformPoint({centre.x, centre.y, 0.0F}));
}

bool PointerTap::At(const plat::Ref<plat::Node>& node) {
    const std::optional<plat::Vector2> point = CentreOf(node);
    if (!point) {
        return false;
    }
    plat::World& world = plat::World::Instance();
    plat::ui::Input::PressPointer(*point);
    // The press gets a frame of its own, so that it is handled before the release. The point is
    // worked out once, so the release lands where the press did even if the node moves in between.
    world.RunFrame(kTapFrameSeconds);
    plat::ui::Input::ReleasePointer(*point);
    world.RunFrame(kTapFrameSeconds);
    return true;
}

bool PointerTap::Reaches(const plat::Ref<plat::Node>& node) {
    const std::optional<plat::Vector2> point = CentreOf(node);
    for (plat::Ref<plat::Node> hit = point ? plat::ui::UIRaycaster::RaycastTop(*point)
                                           : plat::Ref<plat::Node>();
         hit; hit = hit->parent()) {
        if (hit == node) {
            return true;
        }
    }
    return false;
}

std::string PointerTap::TopmostAt(const plat::Ref<plat::Node>& node) {
    const std::optional<plat::Vector2> point = CentreOf(node);
    std::string path;
    for (plat::Ref<plat::Node> hit = point ? plat::ui::UIRaycaster::RaycastTop(*point)
                                           : plat::Ref<plat::Node>();
         hit; hit = hit->parent()) {
        // Built from the hit upwards, each parent going in front: Label in Button in Panel gives
        // "Panel/Button/Label".
        path = path.empty() ? hit->name() : hit->name() + "/" + path;
    }
    return path;
}

} // namespace bingo::tools
