#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Property.h"

#include <tuple>

namespace bingo {

// Keeps the reference width in view on screens narrower than the reference aspect: whenever the screen
// size changes, the camera's orthographic size becomes its size at start times
// (reference aspect / screen aspect), or exactly its size at start on screens at least as wide. An empty
// screen or reference leaves the camera as it is. Template properties: "m_RefenceWidth",
// "m_RefenceHeight".
class CameraTest final : public plat::Component {
public:
    static constexpr const char* kTypeName = "CameraTest";
    static constexpr float kDefaultRefenceWidth = 1334.0F;
    static constexpr float kDefaultRefenceHeight = 750.0F;

    float m_RefenceWidth = kDefaultRefenceWidth;
    float m_RefenceHeight = kDefaultRefenceHeight;

    [[nodiscard]] const plat::Ref<plat::ui::Camera>& camera() const noexcept { return m_Camera; }

    static constexpr auto Properties() {
        return std::tuple{plat::ui::Property("m_RefenceWidth", &CameraTest::m_RefenceWidth),
                          plat::ui::Property("m_RefenceHeight", &CameraTest::m_RefenceHeight)};
    }

protected:
    void Start() override;
    void Update() override;

private:
    void FitCamera(float screenWidth, float screenHeight) const;

    float m_OldScreenWidth = 0.0F;
    float m_OldScreenHeight = 0.0F;
    plat::Ref<plat::ui::Camera> m_Camera;
    float m_CameraOldorthographicSize = 0.0F;
};

} // namespace bingo
