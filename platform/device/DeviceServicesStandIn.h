#pragma once

#include "platform/device/JavaCall.h"
#include "platform/device/JavaClassStandIn.h"

#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Stand-in for the maker's device-services class "com.qirrel.qirrelgame.SDKManager". It records every
// static call with its arguments (e-mails, shares, clipboard texts and vibrations are only recorded),
// answers "GetMacaddr" with a stable device id, "CloseActivity" with true and "GetSystemyLanguage" with
// the culture name, ends the frame loop on "QuitGame", and for "TakePhoto" (type, file) writes a photo to
// the file and sends {"tag":"takephoto","code":1,"data":""} to the game for a later frame (code 0, and
// no file, when the photo is scripted to fail or cannot be written). Main thread only.
class DeviceServicesStandIn final : public JavaClassStandIn {
public:
    static constexpr std::string_view kClassName = "com.qirrel.qirrelgame.SDKManager";
    static constexpr std::string_view kDefaultDeviceId = "A1B2C3D4E5F6";
    static constexpr std::string_view kPhotoTag = "takephoto";
    static constexpr int kSuccessCode = 1;
    static constexpr int kFailureCode = 0;

    JavaResult CallStatic(std::string_view method, const std::vector<JavaArgument>& arguments) override;

    [[nodiscard]] const std::vector<JavaCall>& calls() const { return calls_; }
    // The recorded calls of one method, in order.
    [[nodiscard]] std::vector<JavaCall> CallsOf(std::string_view method) const;
    void ClearCalls() { calls_.clear(); }

    [[nodiscard]] const std::string& deviceId() const { return deviceId_; }
    void SetDeviceId(std::string id) { deviceId_ = std::move(id); }

    // Whether the next photos succeed (the user takes one) or fail (the user cancels).
    void SetPhotoSucceeds(bool succeeds) { photoSucceeds_ = succeeds; }

private:
    [[nodiscard]] int TakePhoto(const std::string& file) const;

    std::vector<JavaCall> calls_;
    std::string deviceId_{kDefaultDeviceId};
    bool photoSucceeds_ = true;
};

} // namespace plat
