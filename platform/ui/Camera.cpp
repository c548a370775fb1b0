/*
 * Converts between screen pixels and world units for an orthographic view, reading
 * Input::screenSize anew on each call. One scale serves both axes, so the width in view follows
 * from the window's shape.
 */
#include "platform/ui/Camera.h"

#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/ui/Input.h"

namespace plat::ui {

Ref<Camera> Camera::main() {
    return World::Instance().FindComponentOfType<Camera>();
}

// At size 5 and a height of 1000 pixels this is 2 * 5 / 1000 = 0.01, so 100 pixels span 1 unit.
float Camera::UnitsPerPixel() const {
    const float height = Input::screenSize().y;
    if (height <= 0.0F) {
        return 0.0F;
    }
    return 2.0F * orthographicSize_ / height;
}

Vector3 Camera::Origin() const {
    const Ref<Node> owner = node();
    return owner ? owner->position() : Vector3::zero();
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    const Vector2 screen = Input::screenSize();
    const float scale = UnitsPerPixel();
    const Vector3 origin = Origin();
    // The view looks down -z, so a greater depth gives a smaller world z.
    return {origin.x + (screenPoint.x - screen.x / 2.0F) * scale,
            origin.y + (screenPoint.y - screen.y / 2.0F) * scale, origin.z - screenPoint.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    const Vector2 screen = Input::screenSize();
    const float scale = UnitsPerPixel();
    const Vector3 origin = Origin();
    // A zero scale cannot be divided by; the point then lands on the screen's centre.
    if (scale == 0.0F) {
        return {screen.x / 2.0F, screen.y / 2.0F, origin.z - worldPoint.z};
    }
    return {screen.x / 2.0F + (worldPoint.x - origin.x) / scale,
            screen.y / 2.0F + (worldPoint.y - origin.y) / scale, origin.z - worldPoint.z};
}

} // namespace plat::ui
