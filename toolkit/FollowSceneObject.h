#pragma once

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/ui/Property.h"

#include <tuple>

namespace bingo {

// Copies another node's world position, world rotation and local scale onto its own node every frame,
// while following and the followed node exists. Template properties: "isFllow", "_followTran" (a path).
class FollowSceneObject final : public plat::Component {
public:
    static constexpr const char* kTypeName = "FollowSceneObject";

    // Follows followTran; an empty handle stops following.
    void SetFollowTran(const plat::Ref<plat::Node>& followTran);

    [[nodiscard]] bool isFllow() const noexcept { return isFllow_; }
    [[nodiscard]] const plat::Ref<plat::Node>& followTran() const noexcept { return _followTran; }

    static constexpr auto Properties() {
        return std::tuple{plat::ui::Property("_followTran", &FollowSceneObject::_followTran),
                          plat::ui::Property("isFllow", &FollowSceneObject::isFllow_)};
    }

protected:
    void Update() override;

private:
    bool isFllow_ = false;
    plat::Ref<plat::Node> _followTran;
};

} // namespace bingo
