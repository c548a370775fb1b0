#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Property.h"
#include "platform/ui/RectTransform.h"

#include <tuple>
#include <vector>

namespace bingo {

// Records every rectangle under its node (itself and inactive ones included) with its size when it
// starts, and the last scale asked for. It changes no rectangle. Template properties: "_nowScale".
class UIObjScaleCtrl final : public plat::Component {
public:
    static constexpr const char* kTypeName = "UIObjScaleCtrl";

    // Stores the scale.
    void DoScale(float scale);

    [[nodiscard]] float nowScale() const noexcept { return _nowScale; }
    [[nodiscard]] const std::vector<plat::Ref<plat::ui::RectTransform>>& childObjects() const noexcept {
        return _childObjects;
    }
    [[nodiscard]] const std::vector<plat::Vector2>& childsStartSize() const noexcept {
        return _childsStartSize;
    }

    static constexpr auto Properties() {
        return std::tuple{plat::ui::Property("_nowScale", &UIObjScaleCtrl::_nowScale)};
    }

protected:
    void Start() override;

private:
    std::vector<plat::Ref<plat::ui::RectTransform>> _childObjects;
    std::vector<plat::Vector2> _childsStartSize;
    float _nowScale = 1.0F;
};

} // namespace bingo
