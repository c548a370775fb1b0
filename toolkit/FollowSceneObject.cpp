/*
 * Mirrors a followed node's transform in Update, with SetFollowTran setting node and flag
 * together.
 */
#include "toolkit/FollowSceneObject.h"

namespace bingo {

void FollowSceneObject::SetFollowTran(const plat::Ref<plat::Node>& followTran) {
    _followTran = followTran;
    isFllow_ = static_cast<bool>(followTran);
}

void FollowSceneObject::Update() {
    // The flag is also a template property, so it can disagree with the handle; both must hold.
    if (!isFllow_ || !_followTran) {
        return;
    }
    const auto owner = node();
    owner->SetPosition(_followTran->position());
    owner->SetEulerAngles(_followTran->eulerAngles());
    owner->SetLocalScale(_followTran->localScale());
}

} // namespace bingo
