#pragma once

#include "platform/anim/Tween.h"
#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/ui/Property.h"

#include <tuple>
#include <vector>

namespace bingo {

// A staggered move of the direct children, repeated while playing: in a wave child i starts its move
// (i + 1) x waveSpeed after the wave's start, and the wave ends 2 x moveUseTime + n x waveSpeed + 1 s
// after the last start (n children). Each frame, while playing and the last wave has ended, the next one
// starts at once (playDelay <= 0) or after playDelay seconds. Nothing of a wave runs once the component
// is destroyed: the delay is a timer owned by the component and the tweens are linked to it. Template
// properties: "moveUseTime", "waveSpeed", "interval", "isAutoPlay", "playDelay", "isLoop".
class ChildWaveAnimation : public plat::Component {
public:
    static constexpr float kDefaultMoveUseTime = 0.3F;
    static constexpr float kDefaultWaveSpeed = 0.15F;
    // The pause that closes every wave.
    static constexpr float kWaveRestSeconds = 1.0F;

    float moveUseTime = kDefaultMoveUseTime;
    float waveSpeed = kDefaultWaveSpeed;
    // Kept for the templates; the waves do not read it.
    float interval = 1.0F;
    bool isAutoPlay = true;
    float playDelay = -1.0F;
    bool isLoop = true;

    // Plays; a wave starts at once when the last one has ended.
    void Play();
    // Ends playing; the running wave completes.
    void Stop();

    [[nodiscard]] bool isPlaying() const noexcept { return _isPlaying; }
    [[nodiscard]] bool isPlayFisish() const noexcept { return _isPlayFisish; }
    [[nodiscard]] const std::vector<plat::Ref<plat::Node>>& childs() const noexcept { return _childs; }

    static constexpr auto Properties() {
        return std::tuple{plat::ui::Property("moveUseTime", &ChildWaveAnimation::moveUseTime),
                          plat::ui::Property("waveSpeed", &ChildWaveAnimation::waveSpeed),
                          plat::ui::Property("interval", &ChildWaveAnimation::interval),
                          plat::ui::Property("isAutoPlay", &ChildWaveAnimation::isAutoPlay),
                          plat::ui::Property("playDelay", &ChildWaveAnimation::playDelay),
                          plat::ui::Property("isLoop", &ChildWaveAnimation::isLoop)};
    }

protected:
    ChildWaveAnimation() = default;

    // One child's move there and back.
    [[nodiscard]] virtual plat::anim::TweenPtr MakeChildMove(const plat::Ref<plat::Node>& child) const = 0;

    void ListChildren();
    void StartWave();
    // Starts the next wave at once or after playDelay.
    void ScheduleWave();
    void SetPlaying(bool playing) noexcept { _isPlaying = playing; }

    void Update() override;
    void OnDestroy() override { _isAbort = true; }

private:
    void FinishWave();

    std::vector<plat::Ref<plat::Node>> _childs;
    bool _isAbort = false;
    bool _isPlaying = true;
    bool _isPlayFisish = true;
};

} // namespace bingo
