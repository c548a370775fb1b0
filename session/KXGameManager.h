#pragma once

#include "data/common/ToolsItemDetail.h"
#include "framework/SingleSysObj.h"

#include <any>
#include <optional>
#include <string>

namespace bingo {

// The session manager: starts the per-login services when the lobby first opens in a login, keeps the
// session across lost connections (reconnect and the server's check, message 19), follows the room replies
// (24) and round counters (27), asks once per account for the first-login reward (34), and ends the session
// on an account change (bus 11) or a login of the account elsewhere (22). Main thread only.
class KXGameManager : public SingleSysObj<KXGameManager> {
public:
    static constexpr const char* kForceOfflineTip = "Your account login on other device!!!";
    static constexpr const char* kReconnectWaitText = "Reconnect Server...";

    // Bus 11 and server 22, for the life of the process.
    void Init() override;
    // Once per login: the per-login services, the handlers, then DoStartThing. Called by every lobby opening.
    void OutInit();
    void AddEvent();
    void RemoveEvent();
    void DoStartThing();
    // Undoes OutInit; nothing unless it ran.
    void Destroy();
    // Offline play from the lobby: every screen closed, the lobby opened again.
    void OnClickOffline();
    // The account change: the per-login part undone, the documents saved and dropped, the stores closed.
    void OnChangeAcount();

    [[nodiscard]] bool isInit() const { return _isInit; }
    [[nodiscard]] bool nowIsWaitReconnect() const { return _nowIsWaitReconnect; }

private:
    void OnChangeAcountMessage(int id, const std::any& message);
    void OnForceOfflinePlayer(int id, const std::string& data);
    // The logout steps once the forced-logout tip is dismissed (or could not show).
    void DoForceLogout();

    void OnNetConnectStateChange(int id, const std::any& message);
    void OnConnectServerError(int id, const std::any& message);
    void OnPlayerFriendListUpdated(int id, const std::any& message);
    // Flags a reconnect and connects again, without a spinner.
    void StartReconnect();
    void ShowDisconnectError();
    void OnRetryReconnect();

    void OnReconnectServer(int id, const std::string& data);
    void PlayerInOutRoomMsg(int id, const std::string& data);
    void OnRounderDataChange(int id, const std::string& data);

    void DoGetFirstLoginReward();
    void OnGetFirstLoginReward(int id, const std::string& data);
    // Adds the reward to the wallet or the power-up stock, without saving.
    static void CreditReward(const ToolsItemDetail& reward);

    bool _isInit = false;
    bool _nowIsWaitReconnect = false;
    // From an accepted push 22 until the account change: no reconnect may take the account back.
    bool loggingOut_ = false;
    // The first-login reward asked for in this login, credited on the server's confirmation.
    std::optional<ToolsItemDetail> askedReward_;
};

} // namespace bingo
