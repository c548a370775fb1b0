#pragma once

#include "framework/SingleObject.h"
#include "platform/core/Delegate.h"
#include "platform/device/AndroidJavaClass.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace bingo {

// The bridge to the maker's Android class of device services ("com.qirrel.qirrelgame.SDKManager"): calls
// go out as static calls on the bound class; answers come back as JSON messages {"tag", "code", "data"}
// that the bridge delivers, on the main thread, to the one handler registered for their tag. Off Android
// (or when binding failed) the calls give the desktop answers. Main thread only.
class SDKManager : public SingleObject<SDKManager> {
public:
    using EventHandler = plat::Delegate<void(int code, const std::string& data)>;
    using PhotoCallback = plat::Delegate<void()>;

    static constexpr std::string_view kJavaClassName = "com.qirrel.qirrelgame.SDKManager";
    static constexpr std::string_view kTakePhotoTag = "takephoto";
    static constexpr int kSuccessCode = 1;
    // Preference key of the id made for a desktop without a hardware address.
    static constexpr const char* kGeneratedDeviceIdKey = "generatedDeviceId";

    // Nothing to do: the bridge binds itself when it is made.
    void Init() {}

    // The feedback mail. On Android through the bound class (a warning without one); elsewhere nothing.
    void SendEmail(std::string_view emailto, std::string_view title, std::string_view content);
    // Saves the preferences, then quits through the bound class on Android, or through the engine.
    void QuitGame();
    // A photo into fileName (type 2: the camera); callback runs when the phone reports success (tag
    // "takephoto", code 1). Nothing without a bound class. A later request replaces the callback.
    void TakePhoto(int type, std::string_view fileName, const PhotoCallback& callback);
    // The device id: off phones the first real hardware address of the machine, else an id made once and
    // kept in the preferences; on Android the bound class's answer; empty on Android without one.
    [[nodiscard]] std::string GetMacAddr();
    [[nodiscard]] bool CloseActivity(std::string_view name);
    [[nodiscard]] std::string GetSystemLanguage();
    void Vibrate(float time);
    void CopyToClipBoard(std::string_view data);
    void GetDevicedAdId();
    void ShareText(std::string_view title, std::string_view text);
    void SharePic(std::string_view picPath, std::string_view title, std::string_view text);
    [[nodiscard]] static bool IsInstallApp(std::string_view /*packageName*/) { return false; }

    // The one handler of a tag; an empty handler is ignored, another one replaces the earlier.
    void AddEvent(const std::string& tag, const EventHandler& callback);
    void RemoveEvent(const std::string& tag);
    [[nodiscard]] bool HasEvent(std::string_view tag) const { return sdkEvents.contains(tag); }

    // A message of the Android side: routed by its "tag" text to the tag's handler with its "code" and
    // "data". Only the tag and the code are logged, never the data.
    void AndroidToGame(const std::string& json);

    [[nodiscard]] bool isBound() const { return sdkManager.has_value(); }

    // The desktop's device id: the hardware address when there is one, else an id made once and kept in
    // the preference store (so that desktops without one do not all share the empty id).
    [[nodiscard]] static std::string DesktopDeviceId(const std::optional<std::string>& hardwareAddress);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void InitSdkManager();
    void OnTakePhotoResult(int code, const std::string& data);
    [[nodiscard]] bool BoundOnAndroid() const;

    std::optional<plat::AndroidJavaClass> sdkManager;
    std::map<std::string, EventHandler, std::less<>> sdkEvents;
    PhotoCallback onTakePhoto;
};

} // namespace bingo
