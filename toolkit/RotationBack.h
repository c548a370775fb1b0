#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/ui/Property.h"

#include <tuple>

namespace bingo {

// Turns its node about its own axes at rotatSpeed degrees per second. Template properties: "rotatSpeed".
class RotationBack final : public plat::Component {
public:
    static constexpr const char* kTypeName = "RotationBack";
    static constexpr plat::Vector3 kDefaultRotatSpeed{0.0F, 0.0F, 30.0F};

    plat::Vector3 rotatSpeed = kDefaultRotatSpeed;

    static constexpr auto Properties() {
        return std::tuple{plat::ui::Property("rotatSpeed", &RotationBack::rotatSpeed)};
    }

protected:
    void Update() override;
};

} // namespace bingo
