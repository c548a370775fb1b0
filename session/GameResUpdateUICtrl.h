#pragma once

#include "generated/bindings/GameResUpdateUICtrl_Base.h"
#include "platform/core/Ref.h"
#include "toolkit/base/JsonValue.h"

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace bingo {

// The login screen (template "GameResUpdateUI"), the game's first screen and the one it returns to when the
// account changes. It opens the player's storage, logs in automatically with the stored login record or
// as a guest 0.5 s after its start, checks the app version, registers (message 1) or logs in (message 2),
// syncs the player documents in the direction the server names (message 6 up), moves a guest's folders to
// another account when the server asks and confirms (message 31), stores the login record and opens the
// lobby. The bodies are split by concern: GameResUpdateUICtrl.cpp (the screen, the logins and the
// dialogs), GameResUpdateReplies.cpp (the replies and the sync) and GameResUpdateDataCopy.cpp (the copy).
// Main thread only.
class GameResUpdateUICtrl : public GameResUpdateUICtrl_Base {
public:
    static constexpr const char* kTypeName = "GameResUpdateUICtrl";
    static constexpr double kGuestLoginDelaySeconds = 0.5;
    static constexpr double kGuestButtonLockSeconds = 1.0;
    static constexpr double kOpenLobbySeconds = 3.8;
    // The profile kept for the data copy, in the timed cache.
    static constexpr const char* kCopyProfileKey = "datakey_12002";
    static constexpr double kCopyProfileSeconds = 3600.0;
    static constexpr const char* kBackgroundMusic = "background";

    // The open login screen; none while there is none.
    static inline plat::Ref<GameResUpdateUICtrl> instance;

    // False: the stored login record is not used for an automatic login.
    bool isAutoLogin = true;

    // Starts the automatic login; false when the record allows none (or its id names no safe folder).
    bool DoAutoLogin();
    void OnGustLoginClick() override;
    // The login record's unique id when a record is stored, else this device's id.
    [[nodiscard]] static std::string GetUniquedID();
    // Opens the account store and the record files under the id; false, logged, for an id that is no safe
    // folder name, which refuses the login.
    static bool InitDataManager(std::string_view uniqueId);
    // "0" and a random digit from 1 to 4: a built-in head picture.
    [[nodiscard]] static std::string RandLocalHeadPic();
    void OnPlayOffLineModeClick() override;
    void OnPrivatePolicyClick() override;
    void OnReceiveReisterMessage(int id, const std::string& text);
    void OnReciveLoginMessage(int id, const std::string& text);
    // Server to device (0) or device to server (1); any other direction does nothing.
    static void SyncPlayerData(int dir, const JsonObject* userData);
    static void Do_S2C_Aync(const JsonObject* clientData);
    static void Do_C2S_Aync();
    static void SaveLoginMessage();
    void DoDataCopy(const std::string& facebookUniqueId);
    void OnCopyDataGustToFB(int id, const std::string& text);
    void DoStartGame();
    void OpenDating();
    void ShowDisconnectError();
    void OnClickBack();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The login under way, which a Retry resumes once connected again.
    enum class LoginKind { None, Automatic, Guest };
    // The documents of a server-to-device sync, read whole before anything is replaced.
    struct ServerDocuments {
        std::string playerData;
        std::string kxPlayer;
        std::int64_t version = 0;
    };

    void RegistEvent();
    void RemoveEvents();
    void OnNetConnectStateChange(int id, const std::any& message);
    void OnConnectServerError(int id, const std::any& message);
    void UnlockGuestButton();

    // Connects, then runs the version step and the login's request.
    void ConnectAndLogin(LoginKind kind);
    void OnLoginConnected(LoginKind kind);
    void SendFirstRequest(LoginKind kind);
    void SendRegister(int userType, const std::string& uniqueId);
    void SendLogin();

    // Both documents read as objects and the version as an integer; none for a malformed reply.
    [[nodiscard]] static std::optional<ServerDocuments> ReadServerDocuments(const JsonObject* userData);
    static void ApplyServerDocuments(const ServerDocuments& documents);

    void OnRetry();
    void OnPlayOffline();

    // Replaces the folder of toId by the one of fromId in both stores' folders; false, logged, when a move
    // fails.
    static bool MoveAccountFolders(const std::string& fromId, const std::string& toId);
    void RefuseLogin(const std::string& reason);

    // A callback running the member while this screen still exists.
    [[nodiscard]] std::function<void()> WhileAlive(void (GameResUpdateUICtrl::*member)());

    bool _isOfflineMode = false;
    bool _isWaitReconnect = false;
    bool _canShowDisconnectTip = true;

    LoginKind interrupted_ = LoginKind::None;
    // The last request sent, sent again by a Retry while still connected.
    std::function<void()> lastRequest_;
    std::string guestUniqueId_;
    bool hasRegistered_ = false;
    bool isLoggedIn_ = false;
    bool isGameStarted_ = false;
};

} // namespace bingo
