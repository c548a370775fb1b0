#pragma once

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"

namespace plat::ui {
class CopyContext;
class TemplateProperties;
} // namespace plat::ui

namespace bingo {

// Copies another node's world position, world rotation and local scale onto its own node every frame,
// while following and the followed node exists. Template properties: "isFllow", "_followTran" (a path).
class FollowSceneObject final : public plat::Component {
public:
    // Follows followTran; an empty handle stops following.
    void SetFollowTran(const plat::Ref<plat::Node>& followTran);

    [[nodiscard]] bool isFllow() const noexcept { return isFllow_; }
    [[nodiscard]] const plat::Ref<plat::Node>& followTran() const noexcept { return _followTran; }

    void ReadProperties(const plat::ui::TemplateProperties& properties);
    void CopyProperties(const FollowSceneObject& source, const plat::ui::CopyContext& context);

protected:
    void Update() override;

private:
    bool isFllow_ = false;
    plat::Ref<plat::Node> _followTran;
};

} // namespace bingo
