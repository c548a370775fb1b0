#pragma once

#include "platform/anim/Tween.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "toolkit/ChildWaveAnimation.h"

#include <tuple>

namespace bingo {

// A staggered jump of the children: each child's local y rises to height in moveUseTime and falls back
// to 0 in moveUseTime. With isAutoPlay the first wave starts when the component starts, after
// playDelay. Template properties: those of ChildWaveAnimation and "height".
class WaveAnimation final : public ChildWaveAnimation {
public:
    static constexpr const char* kTypeName = "WaveAnimation";
    static constexpr float kDefaultHeight = 10.0F;

    float height = kDefaultHeight;

    static constexpr auto Properties() {
        return std::tuple_cat(ChildWaveAnimation::Properties(),
                              std::tuple{plat::ui::Property("height", &WaveAnimation::height)});
    }

protected:
    void Awake() override;
    void Start() override;
    [[nodiscard]] plat::anim::TweenPtr MakeChildMove(const plat::Ref<plat::Node>& child) const override;
};

} // namespace bingo
