#pragma once

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/ui/UIRaycaster.h"

#include <vector>

namespace bingo {

class BingoPanelCtrl;

// The round screen's tap input for the cards: a press of the primary pointer and its release closer than
// 5 % of the screen width become a tap on the card under the pointer. A press released farther away (a
// swipe between card pages) is no tap.
class BingoPanelEventManager : public plat::Component {
public:
    static constexpr const char* kTypeName = "BingoPanelEventManager";
    static constexpr float kClickMissRangeOfScreenWidth = 0.05F;
    static constexpr float kDefaultClickMissRange = 10.0F;

    // Hit-tests the UI at the screen point and hands the point, in the canvas's world, to the card under the
    // first hit; nothing without a hit or a card.
    void ExecuteClick(plat::Vector2 pos);
    // The nearest card controller at or above the hit object, testing an object only while it has a
    // parent, so that the topmost object is never tested.
    [[nodiscard]] static plat::Ref<BingoPanelCtrl> GetClickPanel(const plat::Ref<plat::Node>& hit);

    [[nodiscard]] float clickMissRange() const { return _clickMissRange; }

protected:
    void Start() override;
    void Update() override;

private:
    plat::Vector3 _preesDownPos = plat::Vector3::one();
    plat::Vector3 _preesUpPos = plat::Vector3::one();
    bool _waitPreesUp = false;
    float _clickMissRange = kDefaultClickMissRange;
    std::vector<plat::ui::RaycastResult> _rayCastResults;
};

} // namespace bingo
