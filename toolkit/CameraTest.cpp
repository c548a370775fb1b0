/*
 * Polls the screen size every frame and refits the camera only when it differs from the last size
 * seen. FitCamera scales the size recorded in Start, not the current one, so repeated changes do
 * not build up.
 */
#include "toolkit/CameraTest.h"

#include "platform/core/Node.h"
#include "platform/ui/Input.h"

namespace bingo {

void CameraTest::Start() {
    m_Camera = node()->GetComponent<plat::ui::Camera>();
    if (m_Camera) {
        m_CameraOldorthographicSize = m_Camera->orthographicSize();
    }
}

void CameraTest::Update() {
    const plat::Vector2 screen = plat::ui::Input::screenSize();
    if (screen.x == m_OldScreenWidth && screen.y == m_OldScreenHeight) {
        return;
    }
    // Remembered even when FitCamera then does nothing, so a later change of the reference size
    // shows only after the next screen change.
    m_OldScreenWidth = screen.x;
    m_OldScreenHeight = screen.y;
    FitCamera(screen.x, screen.y);
}

void CameraTest::FitCamera(float screenWidth, float screenHeight) const {
    if (!m_Camera || screenWidth <= 0.0F || screenHeight <= 0.0F || m_RefenceWidth <= 0.0F ||
        m_RefenceHeight <= 0.0F) {
        return;
    }
    const float screenAspect = screenWidth / screenHeight;
    const float referenceAspect = m_RefenceWidth / m_RefenceHeight;
    // With the default 1334 x 750 reference (about 1.779), a 1024 x 768 screen (1.333) gives a
    // factor of about 1.334, and a 2000 x 1000 screen gives 1.
    const float factor = screenAspect > referenceAspect ? 1.0F : referenceAspect / screenAspect;
    m_Camera->SetOrthographicSize(m_CameraOldorthographicSize * factor);
}

} // namespace bingo
