#pragma once

#include "platform/core/Component.h"
#include "platform/core/Delegate.h"
#include "platform/core/Ref.h"
#include "platform/io/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Property.h"
#include "platform/ui/UIEvent.h"

#include <array>
#include <cstdint>
#include <map>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace bingo {

// Frame-by-frame pictures on the image of its node. A run shows one frame every `speech` seconds; what
// follows the last frame depends on playType. With autoPalyDealy > 0 every start waits that long first,
// and with noPlayIsHidden the image is hidden while no run plays. Frame events fire when a frame is
// shown, keyed by the 1-based frame number. Waits and the first frame of a run count from the frame after
// they begin, so each lasts its whole time. Template properties: "sprites", "speech", "playType"
// (Onece, Loop, LoopPingPong), "isNeedSetNativeSize", "isAtuoPlay", "autoPalyDealy", "noPlayIsHidden",
// "nowIndex", "step". Frame events and the finish callback are bound by code and not copied.
class SpriteAnimaiton final : public plat::Component {
public:
    static constexpr const char* kTypeName = "SpriteAnimaiton";

    enum class PlayType { Onece = 0, Loop = 1, LoopPingPong = 2 };

    static constexpr std::array<std::pair<std::string_view, PlayType>, 3> kPlayTypeNames{{
        {"Onece", PlayType::Onece},
        {"Loop", PlayType::Loop},
        {"LoopPingPong", PlayType::LoopPingPong},
    }};

    using FrameEvent = plat::ui::UIEvent<>;
    using Callback = plat::Delegate<void()>;

    static constexpr float kDefaultSpeech = 0.1F;
    static constexpr int kKeepIndex = -1;

    std::vector<plat::Ref<plat::Sprite>> sprites;
    float speech = kDefaultSpeech;
    PlayType playType = PlayType::Onece;
    bool isNeedSetNativeSize = false;
    bool isAtuoPlay = false;
    float autoPalyDealy = -1.0F;
    bool noPlayIsHidden = true;
    std::map<int, FrameEvent> frameEvents;
    int nowIndex = 0;
    int step = 1;
    Callback finishCallback;

    // Starts a run from index (kKeepIndex keeps the current frame), after the start wait when there is
    // one. The index is brought into the frames first; without frames nothing plays.
    void Play(int index = kKeepIndex);
    // Stops the per-frame work; with isRest and a resetIndex inside the frames that picture is shown.
    void Stop(bool isRest, int resetIndex);
    // One run forward from the first frame, without or with a finish callback.
    void OlderPlay();
    void OlderPlay(Callback callback);
    // One run backward from the last frame.
    void ReversePlay(Callback callback);

    [[nodiscard]] bool isPlayIng() const noexcept { return isPlayIng_; }
    [[nodiscard]] bool isCheckDealy() const noexcept { return isCheckDealy_; }
    [[nodiscard]] const plat::Ref<plat::ui::Image>& image() const noexcept { return image_; }

    static constexpr auto Properties() {
        using plat::ui::Property;
        return std::tuple{Property("sprites", &SpriteAnimaiton::sprites),
                          Property("speech", &SpriteAnimaiton::speech),
                          Property("playType", &SpriteAnimaiton::playType, kPlayTypeNames),
                          Property("isNeedSetNativeSize", &SpriteAnimaiton::isNeedSetNativeSize),
                          Property("isAtuoPlay", &SpriteAnimaiton::isAtuoPlay),
                          Property("autoPalyDealy", &SpriteAnimaiton::autoPalyDealy),
                          Property("noPlayIsHidden", &SpriteAnimaiton::noPlayIsHidden),
                          Property("nowIndex", &SpriteAnimaiton::nowIndex),
                          Property("step", &SpriteAnimaiton::step)};
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    [[nodiscard]] int frameCount() const noexcept { return static_cast<int>(sprites.size()); }
    [[nodiscard]] bool IsFrame(int index) const noexcept { return index >= 0 && index < frameCount(); }
    [[nodiscard]] bool CountsThisFrame() const;
    void StartRun();
    void StepFrame();
    // Wraps (Loop) or turns (LoopPingPong) an index that left the frames; true when it did.
    [[nodiscard]] bool WrapIndex();
    [[nodiscard]] bool TurnIndex();
    // Ends the run and starts the next pass, as Loop and LoopPingPong do at their ends.
    void Restart();
    void FinishOnce();
    void ShowFrame(int index);
    void FireFrameEvent(int index) const;
    void SetImageVisible(bool visible) const;

    plat::Ref<plat::ui::Image> image_;
    bool isPlayIng_ = false;
    float nowTimes_ = 0.0F;
    bool canPlay_ = true;
    bool isCheckDealy_ = false;
    float nowDealyTime_ = 0.0F;
    // The frame in which the last run or wait began.
    std::int64_t startFrame_ = 0;
};

} // namespace bingo
