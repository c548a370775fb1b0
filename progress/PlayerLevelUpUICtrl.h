#pragma once

#include "data/common/ItemType.h"
#include "data/config/PlayerLevelUpData.h"
#include "generated/bindings/PlayerLevelUpUICtrl_Base.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace bingo {

// The level-up screen (template "PlayerLevelUpUI"), the first screens of the post-round chain: one per
// pending level-up event. It rolls the new level's reward (coins and power-up units from the level row's
// ranges, gems = the level), shows it in a timed celebration, pays it and uploads the wallet, and removes
// its pending event only in that pay, so a level-up cut off before its pay is shown again after a restart.
// Continue hands its closing step to the chain (SummaryUICtrl::DoSummaryCountine). Main thread only.
class PlayerLevelUpUICtrl : public PlayerLevelUpUICtrl_Base {
public:
    static constexpr const char* kTypeName = "PlayerLevelUpUICtrl";
    static constexpr double kSoundSeconds = 1.0;
    static constexpr double kSlotSeconds = 0.5;
    static constexpr float kSlotStartScale = 3.0F;
    static constexpr double kSlotsRestSeconds = 0.1;
    static constexpr double kLevelTextMoveSeconds = 1.0;
    static constexpr double kRewardSoundSeconds = 0.5;
    // From the flight's start to the pay.
    static constexpr double kPaySeconds = 1.5;
    static constexpr float kFlyEndScale = 0.5F;
    static constexpr double kContinueFadeSeconds = 0.5;
    static constexpr double kCloseSeconds = 0.5;

    // Opens the screen for level; eventId is the pending level-up event (type 1) it shows, removed when
    // the reward is paid.
    static void Show(std::int32_t level, std::int32_t eventId);

    void OnShareButtonClick() override;
    void OnContinueButtonClick() override;

protected:
    void Awake() override;
    void Start() override;

private:
    // Rolls the amounts from the level row; kinds the row lacks give 0.
    void RollRewards();
    // Shows the slots of the row's kinds, the counts and the level text at the screen's centre.
    void FillScreen();
    void PlayCelebration();
    void FlyRewards();
    void PayRewards();
    void ShowContinue();
    // The chain's closing step: the close animation, then the close and next 0.5 s later.
    void CloseAndContinue(const std::function<void()>& next);
    [[nodiscard]] bool RowHas(ItemType type) const;

    std::int32_t _showLevel = 1;
    std::int32_t eventId_ = 0;
    std::shared_ptr<const PlayerLevelUpData> _levelUpdateData;
    std::int32_t _coinCount = 0;
    std::int32_t _diamonCount = 0;
    std::int32_t _powerCount = 0;
    static constexpr std::array<ItemType, 3> _rewardTypes{ItemType::Coin, ItemType::Diamond, ItemType::Power};
    bool isClosing_ = false;
};

} // namespace bingo
