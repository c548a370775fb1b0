#pragma once

#include "data/common/ToolsItem.h"
#include "data/config/GameLevelConfig.h"
#include "generated/bindings/DaTingUICtrl_Base.h"
#include "platform/core/Ref.h"

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bingo {

class LevelSelectCtrl;

// The lobby (template "DaTingUI"), the home screen between rounds. Each opening leaves any room, starts
// the per-login services, refunds a bet paid for a round that never ran, shows an interstitial under the
// cover "Mask", asks for privacy acceptance and then offers the start-up pop-ups one after another (rate
// prompt, free spin, friends). A room card enters its room offline at once, online once the server has
// seated the player; a rewarded video pays a small reward, at most ProjectConfig::watchVideoCanTimes
// times in a kVideoWindowSeconds window. Timers and close actions are owned by the lobby. Main thread only.
class DatingUICtrl : public DaTingUICtrl_Base {
public:
    static constexpr const char* kTypeName = "DatingUICtrl";
    // Videos watched in the current window; the window is the key's age.
    static constexpr const char* kVideoCountKey = "datakey_12000";
    static constexpr std::int64_t kVideoWindowSeconds = 1800;
    // A pending event of this type is a bet paid for a round that never ran: {"b": gems, "a": auto-daub
    // bought, "h": number hint bought}.
    static constexpr std::int32_t kBetBackEventType = 2;
    static constexpr std::int32_t kBetBackAutoDaubCoins = 1000;
    static constexpr double kCheckThingsDelaySeconds = 0.5;
    static constexpr double kJoinRoomWaitSeconds = 15.0;
    static constexpr const char* kJoinRoomWaitText = "Loading rooms data...";
    static constexpr const char* kRefundTitle = "Refund";
    static constexpr const char* kRefundTip = "Have been returned to your account!";
    // The start-up pop-ups, in the order they open.
    static constexpr int kRateThing = 1;
    static constexpr int kDailySpinThing = 2;
    static constexpr int kFriendsThing = 3;

    void InitUI();
    void InitAd();
    // Offers the refund of the first pending bet; the event stays pending until the player confirms it.
    void CheckAndBetBack();
    void SetVideoReward();
    [[nodiscard]] bool CheckCanWatchVideo() const;
    void DoWatchVideoReward(const ToolsItem& item);
    [[nodiscard]] static bool CheckLevelIsOpen(const GameLevelConfig& config);
    void OnSelectLevel(const GameLevelConfig& config);
    void OpenReadingUI();
    void PlayerInOutRoomMsg(int id, const std::string& text);
    void GetRounderAllInfo(int id, const std::string& text);
    void CheckThings();
    [[nodiscard]] static bool CheckNeedOpenRateUI();
    void ExecuteThingList();
    void OnPlayerReceiveMessage(int id, const std::any& message);
    void OnTournamentTimeUpdate(std::int64_t time);
    void OnClickBack();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnOtherPartCardsClick() override;
    void OnOtherPartSpinClick() override;
    void OnOtherPartTaskClick() override;
    void OnOtherBreakEggClick() override;
    void OnToumanentClick() override;

private:
    void RegistEvent();
    void RemoveEvent();
    void OnOtherPartEarnClick();
    void OnOtherPartFriendsClick();
    void OnVideoOver(bool rewarded);
    void HideNewMessageTip();
    void OnPrivacyAccepted();
    [[nodiscard]] std::weak_ptr<DatingUICtrl> WeakSelf();

    plat::Ref<LevelSelectCtrl> _levelCtrl;
    std::vector<int> _dothingList;
    bool _isWaitJoinRoom = false;
    std::shared_ptr<OtherPartEarn_IC> otherPartEarn_IC;
    ToolsItem currentRewardItem;
};

} // namespace bingo
