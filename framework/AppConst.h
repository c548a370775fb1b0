#pragma once

#include "framework/GameChannel.h"

#include <array>
#include <chrono>
#include <string>

namespace bingo {

// Process-wide settings: server addresses and ports, versions, store channel, modes and data folders.
// Start-up copies the start object's settings in; the addresses are settings of the build (loopback
// addresses here, so that the stand-in servers answer on this machine).
class AppConst {
public:
    static inline std::array<std::string, 3> ServersIps = {"127.0.0.1", "127.0.0.2", "127.0.0.3"};
    static inline std::string AppVersion = "1.1.0";
    static inline std::chrono::year_month_day BuildTime{std::chrono::year{2019}, std::chrono::month{7},
                                                        std::chrono::day{25}};
    static inline GameChannel Channel = GameChannel::None;
    static inline bool DebugMode = false;
    static inline std::string ServerIp = ServersIps[0];
    static inline int ServerPort = 5208;
    static inline std::string ResServerIp = "127.0.0.4";
    static inline int ResServerPort = 5866;
    static inline int WebServerPort = 5209;
    static inline bool UpdateMode = true;
    static inline bool BundleMode = false;
    static inline int TimerInterval = 1;
    static inline int GameFrameRate = 30;
    static inline std::string ExtName = ".bundle";
    static inline std::string AssetDir = "StreamingAssets";

    // The app's product name, read once at first use.
    [[nodiscard]] static const std::string& AppName();

    // Folders under the data root, each with a trailing slash; none of them creates the folder.
    [[nodiscard]] static std::string DataDir();
    [[nodiscard]] static std::string ResDir();
    [[nodiscard]] static std::string DownloadDir();
    [[nodiscard]] static std::string CacheDir();
    [[nodiscard]] static std::string TempDir();
};

} // namespace bingo
