#pragma once

#include "generated/bindings/GameReadingUICtrl_Base.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace bingo {

struct GameLevelConfig;

// The waiting room's centre part, on its child "Content/ReadingCenterPart": the card count, the bet and the
// two paid options of the coming round, charged the moment a card count is paid for and charged or refunded
// at each later change; a pending bet event mirrors what was paid so that the lobby can refund a round never
// played. It also shows the called numbers of a round already running in the room and opens the
// double-or-nothing games. The waiting room drives it through the public operations. Main thread only.
class GameReadingCenterCtrl : public ReadingCenterPartCtrl_Base {
public:
    static constexpr const char* kTypeName = "GameReadingCenterCtrl";
    static constexpr std::int32_t kMinBet = 1;
    static constexpr std::int32_t kMaxBet = 3;
    static constexpr std::int64_t kAutoDaubCoins = 1000;
    static constexpr const char* kUnlockKeyPrefix = "datakey_302";
    static constexpr double kUnlockWaitSeconds = 1.0;
    static constexpr double kUnlockShakeSeconds = 1.0;
    static constexpr double kUnlockFadeSeconds = 0.5;
    static constexpr double kCenterMoveSeconds = 0.3;

    // Called with the card count once it is paid (set by the waiting room).
    std::function<void(std::int32_t)> onPlayerSelectCard;

    // Counter to 0, ball strip rebuilt from the caller's called list.
    void InitCallNumber();
    // Counter or "too many" tip by the size of the caller's called list; the strip shows the number.
    void DoCallNumber(std::int32_t number);
    void ShowHiddenWaitTime(bool isShow);
    // Tip 0 offline or while the room waits for players, else 1 below 10 called numbers, else 2.
    void ShowTipSelectCardByType();
    // The top shows a room round the player did not start (online only); Center slides to make room.
    void UpdateTopPartState();
    void UpdatePowerCount();
    // Stores the paid card count for the round screen and saves the preferences; true.
    bool StartGame();

    [[nodiscard]] bool playerIsSelecedCard() const { return _playerIsSelecedCard; }
    // The card count paid for; 0 until paid.
    [[nodiscard]] std::int32_t nowRounderCardCount() const { return _nowRounderCardCount; }
    [[nodiscard]] std::int32_t nowRounderBetTime() const { return _nowRounderBetTime; }
    // The wait text, which the waiting room writes.
    [[nodiscard]] plat::Ref<plat::ui::Text> rounderSatartWaitTime() const { return _rounderSatartWaitTime; }
    // The change-room button, which the waiting room keeps disabled and re-enables.
    [[nodiscard]] plat::Ref<plat::ui::Button> changeHosuse() const { return _changeHosuse; }

protected:
    void Awake() override;
    void Start() override;

    void OnAutoDaubClick() override;
    void OnNumberHitClick() override;
    void OnBetAddClick() override;
    void OnBetReduceClick() override;
    void OnChangeHosuseClick() override;

private:
    void InitCardItems();
    // The card items: the list's children, at most one per entry of _indexToCardCounts.
    [[nodiscard]] int CardItemCount() const;
    // Item index's card count is open at the unlock level: at level 1, or from that player level on once
    // its unlock was shown; a first time starts the unlock animation and reports locked.
    bool CheckCardIsUnlock(int index, std::int32_t unlockLevel);
    [[nodiscard]] static std::string UnlockKey(int index);
    void PlayUnlockAnimation(int index);
    void FinishUnlock(int index);
    void InitMiniGameButtons();

    // The round's price in gems at the bet, for the card count picked.
    [[nodiscard]] std::int64_t PriceAt(std::int32_t bet) const;
    [[nodiscard]] std::int64_t Price() const;
    void UpdateCostValue();
    void UpdateOptionButtons();
    void OnCardSelect(const plat::Ref<plat::ui::Toggle>& toggle, int index);
    // Charge or refund of an option as it now stands, once a card count is paid for.
    void ChargeAutoDaub();
    void ChargeHintNumber();
    void ChangeBet(std::int32_t bet);
    // The one pending bet event: what was paid, refunded by the lobby if the round never runs.
    void SavePlayerCost();

    std::int32_t _nowRounderBetTime = kMinBet;
    bool _playerIsSelecedCard = false;
    std::int32_t _nowRounderCardCount = 0;
    std::array<std::int32_t, 4> _indexToCardCounts{1, 2, 4, 6};
    std::array<std::string, 3> _betTimeToString{"basic", "double", "triple"};
    // Null when the room has no configuration row: the card items then stay locked.
    std::shared_ptr<const GameLevelConfig> _levelConfig;
};

} // namespace bingo
