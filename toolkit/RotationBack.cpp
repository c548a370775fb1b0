/*
 * Adds rotatSpeed times the frame's delta time to the local Euler angles, so the turn rate does
 * not depend on the frame rate: 30 on z adds 0.5 degrees in a frame of 1/60 second.
 */
#include "toolkit/RotationBack.h"

#include "platform/core/Node.h"
#include "platform/core/Time.h"

namespace bingo {

void RotationBack::Update() {
    const auto owner = node();
    owner->SetLocalEulerAngles(owner->localEulerAngles() + rotatSpeed * plat::Time::deltaTime());
}

} // namespace bingo
