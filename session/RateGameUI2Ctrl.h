#pragma once

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace bingo {

// The rate prompt (template "RateGameUI2"), from the lobby's pop-up queue. No records the refusal and
// closes; Yes records the consent, opens the app's store page and stays. When the app regains the focus
// while the prompt is open, kRewardDelaySeconds later a consenting player gets the reward dialog of the
// effects overlay, whose confirm pays ProjectConfig::rateGameReward coins, and the prompt closes. The
// answer lives in PlayerData::rateGameSate and is saved with the profile's next save. Taps while it closes
// do nothing. Main thread only.
class RateGameUI2Ctrl : public plat::Component {
public:
    static constexpr const char* kTypeName = "RateGameUI2Ctrl";
    static constexpr double kCloseSeconds = 0.5;
    static constexpr double kRewardDelaySeconds = 0.5;
    static constexpr int kAgreed = 1;
    static constexpr int kRefused = 2;

protected:
    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    void OnYesClick();
    void OnNoClick();
    void OfferReward();
    static void PayReward();
    // Once: later requests while it closes do nothing.
    void Close();

    plat::Ref<plat::Node> _ontent;
    plat::Ref<plat::ui::Button> yesButton_;
    plat::Ref<plat::ui::Button> noButton_;
};

} // namespace bingo
