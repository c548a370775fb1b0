#pragma once

#include "framework/GameChannel.h"

#include <string>

namespace bingo {

// Folder texts of the game's data and cache, and the web links of the store, terms and privacy pages by
// store channel (AppConst::Channel at the time of the call). Hosts outside the game's own servers are
// settings.
class ProjectConstString {
public:
    // File name of the photo taken for a custom head picture.
    static constexpr const char* GameTempTextureName = "temp.jpg";
    static constexpr const char* GameSpritePath = "Sprite/PixTextrue/";
    static constexpr const char* PlayerDIYLevelType = "PlayerDIY";
    static inline std::string sysHeadPicPath = "Sprite/HeadPic/";

    // The package of the app in the stores, and of the maker's other bingo app.
    static constexpr const char* kStorePackage = "com.tarnwick.zirivuvuded";
    static constexpr const char* kOtherAppPackage = "com.morvane.bingovelt";

    // Hosts of the outside servers and pages.
    static inline std::string trackingServerHost = "tracking.qirrelgame.example";
    static inline int trackingServerPort = 6568;
    static inline std::string makerSiteHost = "www.qirrelgame.example";
    static inline std::string publisherSiteHost = "www.morvane.example";
    static inline std::string appIconHost = "icons.qirrelgame.example";
    static inline std::string amazonStoreWebHost = "store.channel-a.example";
    static inline std::string googleStoreWebHost = "store.channel-g.example";

    // Folder of the log file.
    [[nodiscard]] static std::string logPath();
    // Folder of the photo for a custom head picture.
    [[nodiscard]] static std::string gameTempTextureDir();
    // Folder of downloaded head pictures, named by the server's picture name.
    [[nodiscard]] static std::string headPicLocalCacheDir();

    // The version check of the web server: "/info/ApkLastVersion?chanel=" and the channel's name.
    [[nodiscard]] static std::string checkVersionUrl();
    // The install report, with the placeholders {0} app id, {1} advertising id, {2} system; empty on
    // channels other than Amazon and Google.
    [[nodiscard]] static std::string InstallTrackUrl();
    [[nodiscard]] static std::string AppMarkHttpUrl();
    [[nodiscard]] static std::string AppMarkAppUrl();
    [[nodiscard]] static std::string RecommonAppMarkUrl();
    [[nodiscard]] static std::string TermHttpUrl();
    [[nodiscard]] static std::string PrivacyPolicyUrl();
    [[nodiscard]] static std::string appIconUrl();
    [[nodiscard]] static std::string uploadGameFileUrl();
    [[nodiscard]] static std::string downloadGameFileUrl();

private:
    [[nodiscard]] static bool IsStoreChannel(GameChannel channel);
};

} // namespace bingo
