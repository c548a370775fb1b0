#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/ui/Camera.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Property.h"
#include "platform/ui/UIEvent.h"

#include <tuple>

namespace bingo {

// While the node is dragged, reports the pointer as a world point one unit in front of the main camera.
// Property: "interactable" (true).
class PointerMoveListener final : public plat::Component, public plat::ui::IDragHandler {
public:
    static constexpr const char* kTypeName = "PointerMoveListener";

    using MyPoinerMoveEvent = plat::ui::UIEvent<plat::Vector3>;

    bool interactable = true;
    MyPoinerMoveEvent onPointerMove;

    void OnDrag(plat::ui::PointerEventData& eventData) override;

    // The last screen point converted: the pointer and a depth of one.
    [[nodiscard]] plat::Vector3 tempPos() const noexcept { return _tempPos; }

    static constexpr auto Properties() {
        return std::tuple{plat::ui::Property("interactable", &PointerMoveListener::interactable)};
    }

protected:
    void Start() override;

private:
    static constexpr float kDepthInFrontOfCamera = 1.0F;

    plat::Ref<plat::ui::Camera> _camera;
    plat::Vector3 _tempPos;
};

} // namespace bingo
