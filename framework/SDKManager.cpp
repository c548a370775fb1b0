/*
 * Carries device requests to a bound Android class and routes the answers back by tag. Awake binds
 * the class and installs the message receiver, Start registers the photo handler, and OnDestroy
 * detaches both. Requests go out as static calls whose method names are plain strings that must
 * match the Java side. Answers that come later enter through AndroidToGame, which looks up the
 * handler in sdkEvents and calls it with code and data.
 */
#include "framework/SDKManager.h"

#include "framework/Util.h"
#include "platform/core/Application.h"
#include "platform/device/AndroidBridge.h"
#include "platform/device/DeviceSettings.h"
#include "platform/device/NetworkInterfaces.h"
#include "platform/device/PlatformProfile.h"
#include "platform/io/PreferenceStore.h"
#include "toolkit/base/JsonError.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <cstdint>
#include <exception>
#include <random>

namespace bingo {
namespace {

// Each byte becomes two hexadecimal digits, so six bytes give the twelve of an id.
constexpr int kGeneratedIdBytes = 6;
constexpr unsigned kByteMask = 0xFF;

bool OnAndroid() {
    return plat::PlatformProfile::Current() == plat::Platform::Android;
}

// Twelve random hexadecimal digits, shaped like a hardware address.
std::string MakeDeviceId() {
    constexpr char kDigits[] = "0123456789ABCDEF";
    constexpr unsigned kNibbleBits = 4;
    constexpr unsigned kNibbleMask = 0x0F;
    std::random_device source;
    std::string id;
    for (int i = 0; i < kGeneratedIdBytes; ++i) {
        // The mask keeps the value within 0 to 255, so both digit indexes stay within 0 to 15. A
        // byte of 0xA7 is written as "A7".
        const unsigned byte = source() & kByteMask;
        id.push_back(kDigits[byte >> kNibbleBits]);
        id.push_back(kDigits[byte & kNibbleMask]);
    }
    return id;
}

} // namespace

void SDKManager::Awake() {
    InitSdkManager();
    // The receiver calls into this manager, so it must not outlive it; OnDestroy replaces it with
    // an empty one.
    plat::AndroidBridge::SetReceiver(
        [bridge = plat::Delegate<void(const std::string&)>::Bind<&SDKManager::AndroidToGame>(*this)](
            const std::string& message) { bridge(message); });
}

void SDKManager::Start() {
    AddEvent(std::string(kTakePhotoTag), EventHandler::Bind<&SDKManager::OnTakePhotoResult>(*this));
}

void SDKManager::OnDestroy() {
    // Detached before the handlers are cleared, so no further message is delivered to this manager
    // while it goes away.
    plat::AndroidBridge::SetReceiver({});
    // The handlers hold their targets, this manager among them.
    sdkEvents.clear();
}

// The binding counts only when SetStrictMode has also gone through: an exception from either step
// empties sdkManager again, and the calls then take their unbound paths.
void SDKManager::InitSdkManager() {
    try {
        sdkManager.emplace(std::string(kJavaClassName));
        Util::LogWarning("Android java class is init finish");
        sdkManager->CallStatic("SetStrictMode");
    } catch (const std::exception& failure) {
        sdkManager.reset();
        Util::Log(std::string("SDKManager: no Android class bound: ") + failure.what());
    }
}

// Both parts are needed before a call that has another answer elsewhere: the platform decides
// which answer applies, and the optional must hold a class before it is dereferenced.
bool SDKManager::BoundOnAndroid() const {
    return OnAndroid() && sdkManager.has_value();
}

void SDKManager::SendEmail(std::string_view emailto, std::string_view title, std::string_view content) {
    if (!OnAndroid()) {
        return;
    }
    if (!sdkManager) {
        Util::LogWarning("android email class dont init");
        return;
    }
    Util::Log("call send Email for android");
    sdkManager->CallStatic("SendEmail", emailto, title, content);
}

void SDKManager::QuitGame() {
    // Saving comes first because nothing after the quit call can be relied on to run. A failed
    // save is logged and does not stop the quit.
    if (!plat::PreferenceStore::Shared().Save()) {
        Util::LogError("QuitGame: the preferences were not saved");
    }
    if (BoundOnAndroid()) {
        sdkManager->CallStatic("QuitGame");
    } else {
        plat::Application::Quit();
    }
}

void SDKManager::TakePhoto(int type, std::string_view fileName, const PhotoCallback& callback) {
    if (!sdkManager) {
        return;
    }
    // Stored before the request goes out, so that the answer finds it. Without a bound class the
    // method has already returned and the earlier callback stays.
    onTakePhoto = callback;
    if (OnAndroid()) {
        sdkManager->CallStatic("TakePhoto", type, fileName);
    }
}

// A missing address and an empty one are treated alike. The stored id is reused when there is one,
// so a desktop keeps its id between runs once it has been saved.
std::string SDKManager::DesktopDeviceId(const std::optional<std::string>& hardwareAddress) {
    if (hardwareAddress && !hardwareAddress->empty()) {
        return *hardwareAddress;
    }
    auto& preferences = plat::PreferenceStore::Shared();
    std::string id = preferences.GetString(kGeneratedDeviceIdKey);
    if (id.empty()) {
        id = MakeDeviceId();
        preferences.SetString(kGeneratedDeviceIdKey, id);
        // A failed save still returns the new id; only its survival into the next run is in doubt.
        if (!preferences.Save()) {
            Util::LogError("GetMacAddr: the new device id was not saved");
        }
    }
    return id;
}

// A mobile platform other than Android, like Android without a bound class, gets the empty text
// and not a generated id.
std::string SDKManager::GetMacAddr() {
    if (!plat::PlatformProfile::IsMobile()) {
        return DesktopDeviceId(plat::NetworkInterfaces::FirstHardwareAddress());
    }
    if (BoundOnAndroid()) {
        return sdkManager->CallStatic<std::string>("GetMacaddr");
    }
    return {};
}

bool SDKManager::CloseActivity(std::string_view name) {
    // Without a bound class on Android the answer is true, as if the activity had been closed.
    return BoundOnAndroid() ? sdkManager->CallStatic<bool>("CloseActivity", name) : true;
}

std::string SDKManager::GetSystemLanguage() {
    return BoundOnAndroid() ? sdkManager->CallStatic<std::string>("GetSystemyLanguage")
                            : plat::DeviceSettings::CultureName();
}

void SDKManager::Vibrate(float time) {
    // Tests only the binding, not the platform, as ShareText and SharePic do.
    if (sdkManager) {
        sdkManager->CallStatic("Vibrator", time);
    }
}

void SDKManager::CopyToClipBoard(std::string_view data) {
    if (BoundOnAndroid()) {
        sdkManager->CallStatic("CopyToClipBoard", data);
    }
}

void SDKManager::GetDevicedAdId() {
    if (BoundOnAndroid()) {
        sdkManager->CallStatic("GetGoogleAdId");
    }
}

void SDKManager::ShareText(std::string_view title, std::string_view text) {
    if (sdkManager) {
        sdkManager->CallStatic("ShareText", title, text);
    }
}

void SDKManager::SharePic(std::string_view picPath, std::string_view title, std::string_view text) {
    if (sdkManager) {
        sdkManager->CallStatic("SharePic", picPath, title, text);
    }
}

void SDKManager::AddEvent(const std::string& tag, const EventHandler& callback) {
    // Empty handlers are kept out of the map, so AndroidToGame can call whatever it finds there
    // without a test. RemoveEvent is the way to unregister a tag.
    if (callback) {
        sdkEvents.insert_or_assign(tag, callback);
    }
}

void SDKManager::RemoveEvent(const std::string& tag) {
    sdkEvents.erase(tag);
}

// A message is dropped with a warning when it is empty, has no tag text, has no handler for its
// tag, or has a code that is not a number. {"tag":"takephoto","code":1} reaches OnTakePhotoResult
// with code 1 and empty data.
void SDKManager::AndroidToGame(const std::string& json) {
    if (json.empty()) {
        Util::LogWarning("AndroidToGame: an empty message");
        return;
    }
    const auto message = MiniJsonExtensions::DecodeJson(json);
    const NullableText tag = MiniJsonExtensions::GetString(message, "tag");
    if (!message || tag.IsNull()) {
        Util::LogWarning("AndroidToGame: a message without a tag text");
        return;
    }
    const auto handler = sdkEvents.find(tag.Value());
    if (handler == sdkEvents.end()) {
        Util::LogWarning("AndroidToGame tag:" + tag.Value() + " has no handler");
        return;
    }
    int code = 0;
    // The code is read before the handler is called, so a malformed one drops the message and the
    // handler never sees a made-up value.
    try {
        code = MiniJsonExtensions::GetInt(message, "code");
    } catch (const JsonError&) {
        Util::LogWarning("AndroidToGame tag:" + tag.Value() + " with a code that is not a number");
        return;
    }
    Util::LogWarning("AndroidToGame tag:" + tag.Value() + " code:" + std::to_string(code));
    const std::string data = MiniJsonExtensions::GetString(message, "data").ValueOr("");
    // A copy: the handler may replace itself.
    const EventHandler callback = handler->second;
    callback(code, data);
}

void SDKManager::OnTakePhotoResult(int code, const std::string& /*data*/) {
    // Other codes are ignored without telling the requester. The callback stays stored after a
    // success, so it runs again on a further success message until TakePhoto replaces it.
    if (code == kSuccessCode) {
        onTakePhoto.InvokeIfSet();
    }
}

} // namespace bingo
