#pragma once

#include "platform/core/Component.h"
#include "platform/core/Delegate.h"
#include "platform/core/Ref.h"
#include "platform/io/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Property.h"

#include <tuple>
#include <vector>

namespace bingo {

// A looping spin through the frames that stops on a chosen frame once 90% of the given time has
// passed, then calls back once. The spin moves `step` frames every startSpeed seconds; once its time is
// over it moves one frame at a time (in the step's direction) until the stop frame comes up, so that any
// step reaches it. Template properties: "sprites", "startSpeed", "step".
class FixStopSpriteAnimation final : public plat::Component {
public:
    static constexpr const char* kTypeName = "FixStopSpriteAnimation";

    using Callback = plat::Delegate<void()>;

    static constexpr float kDefaultStartSpeed = 0.05F;
    // The share of the given time the spin lasts at least.
    static constexpr float kSpinTimeShare = 0.9F;

    std::vector<plat::Ref<plat::Sprite>> sprites;
    float startSpeed = kDefaultStartSpeed;
    int step = 1;

    // Spins and stops on stopIndex after at least 0.9 x useTime. Without frames, or with a stop index that
    // names no frame (logged as a warning), the callback runs at once, since a caller waits on it.
    void StartPlay(int stopIndex, float useTime, Callback callback);

    [[nodiscard]] bool isPlayIng() const noexcept { return isPlayIng_; }
    [[nodiscard]] int nowIndex() const noexcept { return nowIndex_; }
    [[nodiscard]] int stopIndex() const noexcept { return stopIndex_; }

    static constexpr auto Properties() {
        return std::tuple{plat::ui::Property("sprites", &FixStopSpriteAnimation::sprites),
                          plat::ui::Property("startSpeed", &FixStopSpriteAnimation::startSpeed),
                          plat::ui::Property("step", &FixStopSpriteAnimation::step)};
    }

protected:
    void Start() override;
    void Update() override;

private:
    [[nodiscard]] int frameCount() const noexcept { return static_cast<int>(sprites.size()); }
    // When the stop frame is not among the frames (or they were taken away during the spin): warns, ends
    // the spin calling back, and returns true.
    [[nodiscard]] bool EndIfStopFrameIsMissing();
    // Moves the index by move frames, wrapping past either end.
    void StepFrame(int move);
    // Ends the spin and calls back.
    void Finish();
    void ShowFrame(int index) const;

    plat::Ref<plat::ui::Image> image_;
    int nowIndex_ = 0;
    int stopIndex_ = 0;
    bool isPlayIng_ = false;
    float nowTimes_ = 0.0F;
    float nowUseTime_ = 0.0F;
    float totalUseTime_ = 0.0F;
    Callback finishCallback_;
};

} // namespace bingo
