/*
 * Opens the feedback mail and makes two web requests whose replies are handled in callbacks. The
 * version check turns the server's and the app's version texts into three-part codes and compares
 * them part by part. The install report fills a link template and leaves a mark in the preference
 * store once the server accepts, and that mark stops later calls.
 */
#include "framework/AppConfigs.h"
#include "framework/AppConst.h"
#include "framework/ProjectCommonFunction.h"
#include "framework/ProjectConstString.h"
#include "framework/SDKManager.h"
#include "framework/SampleDataKey.h"
#include "framework/Util.h"
#include "framework/WWWResouceMannager.h"
#include "platform/device/DeviceSettings.h"
#include "platform/device/PlatformProfile.h"
#include "platform/io/PreferenceStore.h"
#include "platform/net/UrlText.h"
#include "toolkit/base/CommonTools.h"
#include "toolkit/base/JsonError.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <memory>

namespace bingo {
namespace {

constexpr int kVersionParts = 3;
constexpr const char* kAndroidSystem = "Android";
constexpr const char* kOtherPhoneSystem = "IOS";

// A bool of a reply that may be absent or of another kind.
bool ReadBool(const std::optional<JsonObject>& reply, std::string_view key) {
    try {
        return MiniJsonExtensions::GetBool(reply, key, false);
    } catch (const JsonError&) {
        return false;
    }
}

void ReplaceAll(std::string& text, std::string_view placeholder, std::string_view value) {
    // The search resumes behind the inserted value, so a value that itself contains the
    // placeholder is not expanded again and cannot keep the loop running.
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
}

} // namespace

void ProjectCommonFunction::SendFeedback(std::string_view gameId) {
    SDKManager::instance().SendEmail(AppConfigs::supportAddress, AppConfigs::supportTitle(gameId), "");
}

void ProjectCommonFunction::CheckVesion(const VersionCallback& callback) {
    // Holds its own copy of the callback, so the request handler does not depend on the caller's
    // reference. An empty callback is tolerated here, which spares each exit below its own check.
    const auto answer = [callback](const std::string& version, bool isNewer, bool isForced) {
        if (callback) {
            callback(version, isNewer, isForced);
        }
    };
    WWWResouceMannager::instance().RequestWebServer(
        ProjectConstString::checkVersionUrl(),
        [answer](bool ok, const std::shared_ptr<const plat::net::HttpRequest>& request) {
            if (!ok || !request) {
                answer("", false, false);
                return;
            }
            const auto reply = MiniJsonExtensions::DecodeJson(request->text());
            const std::string version = MiniJsonExtensions::GetString(reply, "version").ValueOr("");
            const auto server = CommonTools::VesrionCode(version, kVersionParts);
            const auto app = CommonTools::VesrionCode(AppConst::AppVersion, kVersionParts);
            // Without two readable codes there is nothing to compare, so the caller gets the
            // server's text with both flags false.
            if (!server || !app) {
                answer(version, false, false);
                return;
            }
            // The first part that differs decides. App 1.2.9 against server 1.3.0: the first parts
            // are equal, then 2 < 3 reports a newer version and the last part is not looked at.
            for (std::size_t part = 0; part < static_cast<std::size_t>(kVersionParts); ++part) {
                if ((*app)[part] < (*server)[part]) {
                    // The force flag is read only on this path, so an update is not reported as
                    // forced unless it is also newer.
                    answer(version, true, ReadBool(reply, "forceUp"));
                    return;
                }
                // A higher app part ends the comparison: for app 2.0.0 against server 1.9.9, going
                // on to the second part would wrongly report an update.
                if ((*app)[part] > (*server)[part]) {
                    break;
                }
            }
            answer(version, false, false);
        });
}

void ProjectCommonFunction::SendInstallTrack(std::string_view ifa) {
    auto& preferences = plat::PreferenceStore::Shared();
    if (ifa.empty() || !plat::PlatformProfile::IsMobile() ||
        preferences.GetInt(SampleDataKey::InstallTrackey) == 1) {
        return;
    }
    std::string url = ProjectConstString::InstallTrackUrl();
    // The link is empty on channels without install tracking. Nothing is sent or marked then.
    if (url.empty()) {
        return;
    }
    using plat::net::UrlText;
    const bool android = plat::PlatformProfile::Current() == plat::Platform::Android;
    // The values are escaped before they go in, because they become part of the query; escaping
    // the finished link would also change its own separators.
    ReplaceAll(url, "{0}", UrlText::Escape(plat::DeviceSettings::PackageIdentifier()));
    ReplaceAll(url, "{1}", UrlText::Escape(ifa));
    ReplaceAll(url, "{2}", android ? kAndroidSystem : kOtherPhoneSystem);
    WWWResouceMannager::instance().RequestWebServer(
        url, [](bool ok, const std::shared_ptr<const plat::net::HttpRequest>& request) {
            // A failed request, an empty reply or a status that is not true leaves the mark unset,
            // so the next call sends the report again.
            if (!ok || !request || request->text().empty() ||
                !ReadBool(MiniJsonExtensions::DecodeJson(request->text()), "status")) {
                return;
            }
            auto& store = plat::PreferenceStore::Shared();
            store.SetInt(SampleDataKey::InstallTrackey, 1);
            if (!store.Save()) {
                Util::LogError("SendInstallTrack: the report mark was not saved");
            }
        });
}

} // namespace bingo
