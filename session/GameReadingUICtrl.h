#pragma once

#include "generated/bindings/GameReadingUICtrl_Base.h"
#include "platform/core/Ref.h"

#include <any>
#include <array>
#include <cstdint>
#include <string>

namespace bingo {

class GameReadingCenterCtrl;

// The waiting room (template "GameReadingUI"), between the lobby and a round. It follows the room's server
// round (its state, countdown, players, cards and bingos left), lets the centre part take the card and bet
// choice, and carries the player into the round screen: online when the server pushes the round start
// (message 25), offline after a local countdown. A player who paid nothing, or whom the server does not
// admit, stays and watches. Online and offline can be switched here; Home leaves the room for the lobby.
// Main thread only.
class GameReadingUICtrl : public GameReadingUICtrl_Base {
public:
    enum class NowWaitingSate { WaitGameStart = 0, WaitRounderOver = 1, WaitServerClearnData = 2 };

    static constexpr const char* kTypeName = "GameReadingUICtrl";
    static constexpr double kModeChangeSeconds = 0.5;
    static constexpr double kHalfWayStartSeconds = 0.5;
    static constexpr double kChangeRoomResetSeconds = 2.0;

    [[nodiscard]] NowWaitingSate nowWaitingState() const { return _nowWaitingState; }
    [[nodiscard]] float nowWaitTimeSecond() const { return _nowWaitTimeSecond; }
    [[nodiscard]] bool isUpdateRounderStartTime() const { return _isUpdateRounderStartTime; }

    // The centre part's callback once a card count is paid: online the server is told (message 28).
    void OnPlayerSelectCard(std::int32_t count);

    // Enters the round when the player can play, else goes on watching the room.
    void StartRounder();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnOfflineModeToggleClick() override;
    void OnHomeClick() override;
    void OnSetClick() override;
    void OnHelpClick() override;
    void OnTableClick() override;

private:
    void RegistEvent();
    void RemoveEvents();

    void OnPlayerOnlineStateChange(int id, const std::any& message);
    void OnRounderDataChange(int id, const std::any& message);
    void OnNetConnectStateChange(int id, const std::any& message);
    void OnPowerDataChange(int id, const std::any& message);
    void OnCallNumber(int id, const std::any& message);
    void GetRounderAllInfo(int id, const std::string& text);
    void StartGameMsg(int id, const std::string& text);
    void OnNotifiGameOver(int id, const std::string& text);
    void OnPlayerSelectCardFinish(int id, const std::string& text);
    void OnPlayerChangeRoom(int id, const std::string& text);

    void DoReInitUI();
    void InitData();
    void UpdateOnlineModeText();
    void UpdateWaitTimeText();
    void InitCallNumber();
    void DisableChangeRoom();
    void StartCountdown(float seconds);
    void CheckStartRounder();
    void ChangeModeLayout(bool isOnline);

    [[nodiscard]] bool CheckCanInGame() const;
    void DoStartNoInGameThing();
    void DoRonderStartInit();

    // The card count paid for in the centre part; 0 until paid.
    [[nodiscard]] std::int32_t PaidCardCount() const;
    static void SendSelectCard(std::int32_t count);
    static void SendAskRounderInfo();

    plat::Ref<GameReadingCenterCtrl> _centerCtrl;
    float _onlineModeOnlineHeight = 320.0F;
    float _onlineModeOfflineHeight = 219.0F;
    NowWaitingSate _nowWaitingState = NowWaitingSate::WaitGameStart;
    float _nowWaitTimeSecond = 0.0F;
    float _offlineStartRounderTime = 5.0F;
    bool _isUpdateRounderStartTime = false;
    bool _onlineCanInGame = true;
    std::array<std::string, 3> _waitingTipStrings{
        "New round will start in <size=45><color=#FFFF32FF>{0}</color></size> seconds",
        "Round over after <size=45><color=#FFFF32FF>{0}</color></size> bingos",
        "Server clearn data in <size=45><color=#FFFF32FF>{0}</color></size> seconds"};
};

} // namespace bingo
