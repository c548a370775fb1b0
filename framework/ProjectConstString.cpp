/*
 * Builds folder texts and web links from the app settings and the host names in the class. Nothing
 * is cached, so each call reads the current channel, hosts and ports. Links that a channel does
 * not have come back as empty text, which callers must test for before opening or requesting them.
 */
#include "framework/ProjectConstString.h"

#include "framework/AppConst.h"
#include "platform/net/UrlText.h"

namespace bingo {
namespace {

constexpr const char* kHttp = "http://";
constexpr const char* kHttps = "https://";

std::string ResourceServer() {
    return kHttp + AppConst::ResServerIp + ":" + std::to_string(AppConst::ResServerPort);
}

} // namespace

std::string ProjectConstString::logPath() {
    // The name is appended directly, here and in the two folders below, so the base folder must
    // already end with a separator.
    return AppConst::TempDir() + "Log/";
}

std::string ProjectConstString::gameTempTextureDir() {
    return AppConst::TempDir() + "GameTempTexturePath/";
}

std::string ProjectConstString::headPicLocalCacheDir() {
    return AppConst::CacheDir() + "HeadPicCache/";
}

bool ProjectConstString::IsStoreChannel(GameChannel channel) {
    return channel == GameChannel::Amazon || channel == GameChannel::Google;
}

std::string ProjectConstString::checkVersionUrl() {
    // The channel name is escaped because it becomes a query value.
    return kHttp + AppConst::ServerIp + ":" + std::to_string(AppConst::WebServerPort) +
           "/info/ApkLastVersion?chanel=" + plat::net::UrlText::Escape(ToString(AppConst::Channel));
}

std::string ProjectConstString::InstallTrackUrl() {
    if (!IsStoreChannel(AppConst::Channel)) {
        return {};
    }
    // The placeholders stay in the text for ProjectCommonFunction::SendInstallTrack, which
    // replaces them by the same numbers. Changing one side needs the same change on the other.
    return kHttp + trackingServerHost + ":" + std::to_string(trackingServerPort) +
           "/Tracking/Postback?appId={0}&ifa={1}&os={2}";
}

std::string ProjectConstString::AppMarkHttpUrl() {
    // The two stores differ in scheme, path and parameter name, so each has its own link.
    switch (AppConst::Channel) {
    case GameChannel::Amazon:
        return kHttp + amazonStoreWebHost + "/gp/mas/dl/android?p=" + kStorePackage;
    case GameChannel::Google:
        return kHttps + googleStoreWebHost + "/store/apps/details?id=" + kStorePackage;
    default:
        return {};
    }
}

std::string ProjectConstString::AppMarkAppUrl() {
    if (!IsStoreChannel(AppConst::Channel)) {
        return {};
    }
    // The first piece is made a std::string because two character pointers cannot be joined with
    // +. The space in the search words is already escaped.
    return std::string("market://details?id=") + kStorePackage + "&q=bingo%20games";
}

std::string ProjectConstString::RecommonAppMarkUrl() {
    // The link uses the Amazon store's own scheme, so Google gets empty text here, unlike in
    // AppMarkAppUrl.
    if (AppConst::Channel != GameChannel::Amazon) {
        return {};
    }
    return std::string("amzn://apps/android?p=") + kOtherAppPackage + "&s=bingo%20games";
}

std::string ProjectConstString::TermHttpUrl() {
    // The terms page lies on a different host for each store, while both share one privacy page.
    switch (AppConst::Channel) {
    case GameChannel::Amazon:
        return kHttp + publisherSiteHost + "/terms.html";
    case GameChannel::Google:
        return kHttp + makerSiteHost + "/web/term/terms.html";
    default:
        return {};
    }
}

std::string ProjectConstString::PrivacyPolicyUrl() {
    if (!IsStoreChannel(AppConst::Channel)) {
        return {};
    }
    return kHttp + makerSiteHost + "/web/term/privacy.html";
}

std::string ProjectConstString::appIconUrl() {
    // Escaping keeps an app name with spaces or other special characters valid as a path segment.
    return kHttp + appIconHost + "/AppIcon/" + plat::net::UrlText::Escape(AppConst::AppName()) + ".png";
}

std::string ProjectConstString::uploadGameFileUrl() {
    return ResourceServer() + "/upLoadGameFile";
}

std::string ProjectConstString::downloadGameFileUrl() {
    // Ends with a slash, unlike the upload link, so a file name can be appended directly.
    return ResourceServer() + "/downloadGameFile/";
}

} // namespace bingo
