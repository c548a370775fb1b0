/*
 * Holds the login flow back until the version check is done, and sends the register and login
 * requests. CheckVesion runs its callback at once when no newer version is reported, else only
 * after the version prompt calls back, so the next login step belongs in that callback. Both
 * requests build a JSON object and hand its text to NetworkManager under their own message id;
 * neither returns a result to the caller.
 */
#include "data/net/NetMessage.h"
#include "data/net/NetworkManager.h"
#include "framework/AppConst.h"
#include "framework/GameChannel.h"
#include "framework/ProjectCommonFunction.h"
#include "framework/SDKManager.h"
#include "framework/TipUIManagerCtrl.h"
#include "platform/device/DeviceSettings.h"
#include "platform/device/PlatformProfile.h"
#include "round/KXCommonFunction.h"
#include "round/RoundHooks.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <string>

namespace bingo {
namespace {

constexpr const char* kLoginWaitText = "logining...";

} // namespace

void KXCommonFunction::CheckVesion(const Callback& callback) {
    // Both lambdas hold their own copy of the callback, as either may run after this call has
    // returned and the caller's reference is gone.
    ProjectCommonFunction::CheckVesion([callback](const std::string& version, bool isNewer, bool isForced) {
        if (!isNewer) {
            if (callback) {
                callback();
            }
            return;
        }
        // The wait display is off while the prompt is up and comes back with the login text before
        // the callback continues.
        TipUIManagerCtrl::instance().ShowWait(false);
        RoundHooks::newVersion().Show(version, isForced, [callback] {
            TipUIManagerCtrl::instance().ShowWait(true, kLoginWaitText);
            if (callback) {
                callback();
            }
        });
    });
}

void KXCommonFunction::SendReisterMessage(int useType, std::string_view uniqueId, std::string_view name,
                                          std::string_view headpic, std::string_view eamil) {
    // The views are copied into strings, so the body does not depend on the caller's buffers.
    const JsonObject body{{"UniqueId", std::string(uniqueId)},
                          {"GustUniqueId", SDKManager::instance().GetMacAddr()},
                          {"Name", std::string(name)},
                          {"HeadPic", std::string(headpic)},
                          {"Email", std::string(eamil)},
                          {"Platform", std::string(plat::PlatformProfile::RunningPlatformName())},
                          {"GameName", plat::DeviceSettings::ProductName()},
                          {"Channel", std::string(ToString(AppConst::Channel))},
                          {"UserType", useType}};
    NetworkManager::instance().SendStringMessage(NetMessage::Register, MiniJsonExtensions::ToJson(body));
}

void KXCommonFunction::SendLoginMessage(std::string_view uniqueId, std::string_view gameId,
                                        std::int64_t dataVersion) {
    const JsonObject body{
        {"UniqueId", std::string(uniqueId)}, {"GameId", std::string(gameId)}, {"Version", dataVersion}};
    NetworkManager::instance().SendStringMessage(NetMessage::Login, MiniJsonExtensions::ToJson(body));
}

} // namespace bingo
