#include "toolkit/FollowSceneObject.h"

#include "platform/ui/CopyContext.h"
#include "platform/ui/TemplateProperties.h"

namespace bingo {

void FollowSceneObject::SetFollowTran(const plat::Ref<plat::Node>& followTran) {
    _followTran = followTran;
    isFllow_ = static_cast<bool>(followTran);
}

void FollowSceneObject::Update() {
    if (!isFllow_ || !_followTran) {
        return;
    }
    const auto owner = node();
    owner->SetPosition(_followTran->position());
    owner->SetEulerAngles(_followTran->eulerAngles());
    owner->SetLocalScale(_followTran->localScale());
}

void FollowSceneObject::ReadProperties(const plat::ui::TemplateProperties& properties) {
    _followTran = properties.NodeAt("_followTran");
    isFllow_ = properties.Bool("isFllow", isFllow_);
}

void FollowSceneObject::CopyProperties(const FollowSceneObject& source,
                                       const plat::ui::CopyContext& context) {
    _followTran = context.Map(source._followTran);
    isFllow_ = source.isFllow_;
}

} // namespace bingo
