#pragma once

#include "generated/bindings/GameSetUICtrl_Base.h"

#include <functional>

namespace bingo {

// The settings dialog (template "GameSetUI"): music, sound and notification switches, the call speed, the
// switch between online and offline play, the privacy link, and support mail outside a round or the way
// back to the lobby in one. Switching the mode ends the screen stack: offline rebuilds it from the lobby,
// online from the login screen. Closing saves the preferences document and takes kCloseSeconds; further
// close requests meanwhile are ignored. Main thread only.
class GameSetUICtrl : public GameSetUICtrl_Base {
public:
    using FollowUp = std::function<void()>;

    static constexpr const char* kTypeName = "GameSetUICtrl";
    static constexpr double kCloseSeconds = 0.5;
    // The form outside a round: Support shown, Return to lobby hidden.
    static constexpr int normalSet = 1;
    // The form in a round: Return to lobby shown, Support hidden.
    static constexpr int gameMainSet = 2;

    // Opens the dialog in the form type once it is loaded; opened otherwise it keeps normalSet.
    static void Show(int type);

    // Closes the dialog once, running followUp (if any) when it has closed.
    void CloseUI(const FollowUp& followUp = {});

protected:
    void Awake() override;
    void Start() override;

    void OnSoundClick() override;
    void OnMusicClick() override;
    void OnNotificationClick() override;
    void OnConnectFacebookClick() override;
    void OnOnlineClick() override;
    void OnOfflineClick() override;
    void OnCloseClick() override;
    void OnCallSpeedSpeedSliderValueChanged(float value) override;
    void OnPPClick() override;
    void OnSupportClick() override;
    void OnReturnToLobbyClick() override;

private:
    void ShowGameMode(bool isOnline);
    void FinishClose();

    int _showType = normalSet;
    bool _isColose = false;
    FollowUp followUp_;
};

} // namespace bingo
