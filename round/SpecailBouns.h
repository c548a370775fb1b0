#pragma once

#include "framework/ProjectCommonFunction.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <chrono>
#include <cstdint>
#include <string_view>

namespace bingo {

// The timed bonus button: every 4 hours after the last collection its "CollectButton" replaces the
// countdown of "TimeText", and a click pays the next reward of KXConfig::specilBoundsRewards. The time of
// the last collection is the account value "datakey_2" (local ticks as decimal text). Main thread only.
class SpecailBouns : public plat::Component {
public:
    static constexpr const char* kTypeName = "SpecailBouns";
    static constexpr std::string_view kLastCollectKey = "datakey_2";
    static constexpr std::string_view kIdleTimeText = "00:00:00";

    plat::Ref<plat::ui::Button> specilBoundCollectButton;
    plat::Ref<plat::ui::Text> spicilBounsTime;
    float intervarUpdate = 0.0F;
    bool isUpdateTime = true;
    ProjectCommonFunction::TimeSpan specilBounsInterval = std::chrono::hours(4);
    std::int32_t specilBounsReward = 500;
    std::string_view notifiContent = "Wonderful!! Your Bonus is ready to collect now!";

    // The last collection; now (stored and saved) when none is stored or the stored text is no ticks.
    [[nodiscard]] std::int64_t GetLastGetSpecilBounsTime();
    // Shows the button once the interval is over, else the countdown.
    void InitSpecilBounds();
    void OnClickCllocet();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void DoReward();
};

} // namespace bingo
