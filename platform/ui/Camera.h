#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace plat::ui {

// An orthographic camera looking down -z from its node's position: the screen's height spans twice the
// orthographic size in world units, centred on the camera. Screen points are pixels (origin bottom left),
// their z the distance in front of the camera.
class Camera final : public Component {
public:
    static constexpr float kDefaultOrthographicSize = 5.0F;

    // The first camera on an active node; empty when there is none.
    [[nodiscard]] static Ref<Camera> main();

    [[nodiscard]] float orthographicSize() const noexcept { return orthographicSize_; }
    void SetOrthographicSize(float size) noexcept { orthographicSize_ = size; }

    // With a zero screen height, or a zero size, every screen point maps to the camera's position (plus z).
    [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 worldPoint) const;

private:
    // World units per pixel; zero when the screen or the view is empty.
    [[nodiscard]] float UnitsPerPixel() const;
    [[nodiscard]] Vector3 Origin() const;

    float orthographicSize_ = kDefaultOrthographicSize;
};

} // namespace plat::ui
