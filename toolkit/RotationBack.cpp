#include "toolkit/RotationBack.h"

#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/ui/CopyContext.h"
#include "platform/ui/TemplateProperties.h"

namespace bingo {

void RotationBack::Update() {
    const auto owner = node();
    owner->SetLocalEulerAngles(owner->localEulerAngles() + rotatSpeed * plat::Time::deltaTime());
}

void RotationBack::ReadProperties(const plat::ui::TemplateProperties& properties) {
    rotatSpeed = properties.Vec3("rotatSpeed", rotatSpeed);
}

void RotationBack::CopyProperties(const RotationBack& source, const plat::ui::CopyContext& /*context*/) {
    rotatSpeed = source.rotatSpeed;
}

} // namespace bingo
