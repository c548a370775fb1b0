#pragma once

#include "data/storage/AccountDataManager.h"
#include "framework/SDKManager.h"
#include "framework/SampleDataKey.h"
#include "platform/io/PreferenceStore.h"
#include "services/IAdsStrategy.h"
#include "session/GameResUpdateUICtrl.h"
#include "tests/support/ServerGame.h"
#include "toolkit/base/JsonValue.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <cmath>
#include <optional>
#include <string>

namespace bingo::test {

inline constexpr const char* kLoginScreen = "Canvas/UIRoot/GameResUpdateUI";
inline constexpr const char* kOfflineToggle =
    "Canvas/UIRoot/GameResUpdateUI/Content/LoginButton/PlayOffLineMode";
inline constexpr const char* kOfflineTick =
    "Canvas/UIRoot/GameResUpdateUI/Content/LoginButton/PlayOffLineMode/IsOn";
inline constexpr const char* kLobby = "Canvas/UIRoot/DaTingUI";
inline constexpr const char* kSpinner = "Canvas/UIRoot/TipManagerUI/WaitTip";
inline constexpr const char* kSpinnerText = "Canvas/UIRoot/TipManagerUI/WaitTip/Text";
inline constexpr const char* kConnectDialog = "Canvas/UIRoot/TipManagerUI/NetDisconnect";
inline constexpr const char* kConnectDialogText = "Canvas/UIRoot/TipManagerUI/NetDisconnect/Content/TipInfo";
inline constexpr const char* kRetry = "Canvas/UIRoot/TipManagerUI/NetDisconnect/Content/Retry";
inline constexpr const char* kPlayOffline = "Canvas/UIRoot/TipManagerUI/NetDisconnect/Content/PlayOffLine";
inline constexpr const char* kVersionPrompt = "Canvas/UIRoot/AppNewVersionTipUI";

// An ad network scripted by the test: an interstitial always loaded, and a rewarded video loaded while
// videoReady, whose play reports videoRewarded at once.
class ScriptedAds final : public IAdsStrategy {
public:
    void Init() override {}
    [[nodiscard]] bool InterAdIsLoad() override { return true; }
    void LoadInterAd() override {}
    void ShowInterAd(const Continuation& onOverAds) override { onOverAds(); }
    [[nodiscard]] bool VideoAdIsLoadOk() override { return videoReady; }
    void LoadVideoAD(const Continuation& /*callback*/) override { ++videoLoads; }
    void LoadVideoAddCallback(bool /*isOk*/) override {}
    void PlayVideoAD(const VideoOutcome& callBack) override {
        ++videoPlays;
        callBack(videoRewarded);
    }

    bool videoReady = false;
    bool videoRewarded = true;
    int videoLoads = 0;
    int videoPlays = 0;
};

// The login against the in-process server, with helpers to read what it stored and sent.
class LoginFixture : public ServerGame {
protected:
    [[nodiscard]] static std::string DeviceId() { return SDKManager::instance().GetMacAddr(); }

    // The stored login record; none when there is none.
    [[nodiscard]] static std::optional<JsonObject> Record() {
        const std::string text = plat::PreferenceStore::Shared().GetString(SampleDataKey::lastLoginInfoKey);
        return MiniJsonExtensions::DecodeJson(text);
    }
    static void StoreRecord(const std::string& uniqueId, const std::string& gameId) {
        const JsonObject record{{"uniqueId", uniqueId}, {"playerType", 1}, {"gameId", gameId}};
        plat::PreferenceStore::Shared().SetString(SampleDataKey::lastLoginInfoKey,
                                                  MiniJsonExtensions::ToJson(record));
    }
    [[nodiscard]] static int LoginCount() { return AccountDataManager::GetInt("datakey_202", 0); }

    // The body of the index-th message of the id the client sent.
    [[nodiscard]] std::optional<JsonObject> Sent(int id, std::size_t index = 0) const {
        const std::vector<std::string> texts = SentTexts(id);
        return index < texts.size() ? MiniJsonExtensions::DecodeJson(texts[index]) : std::nullopt;
    }

    [[nodiscard]] bool LobbyOpen() const { return ui_.Find(kLobby) && !ui_.Find(kLoginScreen); }

    // A first start on this data root, up to the lobby; the register and login replies are the server's.
    void FirstStart() {
        Launch();
        ASSERT_TRUE(PumpUntil([this] { return LobbyOpen(); }, kLobbyLimitSeconds));
    }

    static constexpr double kLobbyLimitSeconds = 8.0;
    // The first frame at or past the lobby's delay after the login.
    static inline const int kLobbyFrame =
        static_cast<int>(std::ceil(GameResUpdateUICtrl::kOpenLobbySeconds / kFrameSeconds));
};

} // namespace bingo::test
