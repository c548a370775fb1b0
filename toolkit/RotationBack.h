#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace plat::ui {
class CopyContext;
class TemplateProperties;
} // namespace plat::ui

namespace bingo {

// Turns its node about its own axes at rotatSpeed degrees per second. Template properties: "rotatSpeed".
class RotationBack final : public plat::Component {
public:
    static constexpr plat::Vector3 kDefaultRotatSpeed{0.0F, 0.0F, 30.0F};

    plat::Vector3 rotatSpeed = kDefaultRotatSpeed;

    void ReadProperties(const plat::ui::TemplateProperties& properties);
    void CopyProperties(const RotationBack& source, const plat::ui::CopyContext& context);

protected:
    void Update() override;
};

} // namespace bingo
