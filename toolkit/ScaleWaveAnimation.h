#pragma once

#include "platform/anim/Tween.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "toolkit/ChildWaveAnimation.h"

#include <tuple>

namespace bingo {

// A staggered scale pulse of the children: each child scales to `scale` in moveUseTime and back to the
// scale it had when the wave began in moveUseTime. With isAutoPlay the first wave starts when the
// component is created. Template properties: those of ChildWaveAnimation and "scale".
class ScaleWaveAnimation final : public ChildWaveAnimation {
public:
    static constexpr const char* kTypeName = "ScaleWaveAnimation";

    plat::Vector3 scale = plat::Vector3::one();

    static constexpr auto Properties() {
        return std::tuple_cat(ChildWaveAnimation::Properties(),
                              std::tuple{plat::ui::Property("scale", &ScaleWaveAnimation::scale)});
    }

protected:
    void Awake() override;
    [[nodiscard]] plat::anim::TweenPtr MakeChildMove(const plat::Ref<plat::Node>& child) const override;
};

} // namespace bingo
