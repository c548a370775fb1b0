#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/LocalDateTime.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/io/Sprite.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <ratio>
#include <span>
#include <string>
#include <string_view>

namespace bingo {

// Shared helpers of the screens: objects from templates, two-state buttons, colours, money and time
// texts, the cache-file ageing of head pictures, the feedback mail, the version check and the install
// report. The bodies live beside this header by concern: ProjectCommonObjects.cpp (copies and buttons),
// ProjectCommonTexts.cpp (colours, money, numbers and times), ProjectCommonFiles.cpp (cache files and
// file versions), ProjectCommonLinks.cpp (feedback, version check, install report) and
// ProjectCommonHeadPic.cpp (head pictures).
class ProjectCommonFunction {
public:
    // A span of time in ticks (100 ns), as the game stores spans.
    using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    // (server version text, a newer version exists, the update is forced)
    using VersionCallback = std::function<void(const std::string& version, bool isNewer, bool isForced)>;
    using HeadPicCallback = std::function<void(const plat::Ref<plat::Sprite>& sprite)>;
    using HeadPicLoader =
        std::function<void(const HeadPicCallback& callback, const std::string& headPicPath)>;

    // Preference-store keys of the access records start with this, so that a file name can never
    // overwrite another preference.
    static constexpr std::string_view kAccessRecordPrefix = "fileAccessTime_";
    static constexpr const char* kThousandsSeparator = ",";
    static constexpr int kThousandsGroup = 3;

    // A copy of the template under parent, moved to the world position, set active or not.
    static plat::Ref<plat::Node> CreateObj(const plat::Ref<plat::Node>& prefab,
                                           const plat::Ref<plat::Node>& parent, plat::Vector3 position,
                                           bool active);
    static plat::Ref<plat::Node> CreateObj(const plat::Ref<plat::Node>& prefab,
                                           const plat::Ref<plat::Node>& parent, bool active);
    // A copy of the template under parent at the position relative to it, set active or not.
    static plat::Ref<plat::Node> CreateLocalObj(const plat::Ref<plat::Node>& prefab,
                                                const plat::Ref<plat::Node>& parent,
                                                plat::Vector3 localPosition, bool active);
    // Of the button's children, "On" is shown exactly when isOn and "Off" exactly when not.
    static void UpdateButton(const plat::Ref<plat::Node>& button, bool isOn);
    static void UpdateButton(const plat::Ref<plat::Component>& button, bool isOn);
    // The child "IsOn" is shown exactly when isOn.
    static void UpdateTogleButton(const plat::Ref<plat::Node>& button, bool isOn);
    static void UpdateTogleButton(const plat::Ref<plat::Component>& button, bool isOn);
    // "#RRGGBB" or "#RRGGBBAA" in hexadecimal digits of either case; white for any other text.
    [[nodiscard]] static plat::Color HexStringToColor(std::string_view text);

    // The decimal digits of count with splitChar before every full group of splitCharCount digits from
    // the right (none at the start); plain decimal for splitCharCount <= 0. A negative count keeps its
    // sign in front: -1234 gives -1,234.
    [[nodiscard]] static std::string GetMonoyString(std::int64_t count,
                                                    std::string_view splitChar = kThousandsSeparator,
                                                    int splitCharCount = kThousandsGroup);
    // data / rate grouped, ".", and the rest with two digits at least: 12345 at 100 gives 123.45, 1205
    // gives 12.05, -1205 gives -12.05. Throws std::invalid_argument for a rate below 1.
    [[nodiscard]] static std::string GetMonoyIntString(std::int64_t data, std::int64_t rate);
    // "" when the fraction of data is below 0.1 to the power count; else the separator and count decimals
    // of data (".50").
    [[nodiscard]] static std::string GetMoneyFloatUnit(double data, int count);
    // Up to 1000 plain; to 1,000,000 thousands with fractionDigits decimals and "k"; above, millions and "M".
    [[nodiscard]] static std::string GetBigNumberString(std::int64_t number, int fractionDigits);
    // What is left of a period of length total that began at start: hours:minutes:seconds, each part with
    // two digits at least; "00:00:00" once the period is over.
    [[nodiscard]] static std::string GetSusPlusTime(TimeSpan total, const plat::LocalDateTime& start);
    // The span of the standard text form ("[-][d.]hh:mm[:ss[.fffffff]]" or "[-]d"); zero for empty,
    // malformed and out-of-range text (hours 0-23, minutes and seconds 0-59, at most 7 fraction digits).
    [[nodiscard]] static TimeSpan StringToTimeSpan(std::string_view text);
    // More than day days have passed since AppConst::BuildTime (local midnight).
    [[nodiscard]] static bool IsLaterBuildTime(int day);

    // Records the last use of a cache file (ticks). Ignored for an empty name or one with path characters.
    static void SetFileLastAccessTime(std::string_view name, std::int64_t ticks);
    // The recorded ticks; 0 (the earliest date) for an invalid name, no record or a broken record.
    [[nodiscard]] static std::int64_t GetFileLastAccessTime(std::string_view name);
    // Deletes every file directly in dir whose last recorded use is longer ago than interval, with its
    // record. Nothing when the folder is missing.
    static void DeleteTimeOutFile(const std::string& dir, std::chrono::nanoseconds interval);
    // A cache file name: not empty and free of "/", "\\" and "..".
    [[nodiscard]] static bool IsValidCacheFileName(std::string_view name);
    // Writes the bytes to dir + their MD5 + extend (making the folder) and answers the MD5 name; "" for no
    // data, an empty folder, an extension with path characters or a failed write.
    [[nodiscard]] static std::string WritFileDiskBuyMD5(std::optional<std::span<const std::byte>> data,
                                                        const std::string& dir, std::string_view extend);
    // The first 8 bytes of the file as a little-endian signed number; -1 when missing or shorter.
    [[nodiscard]] static std::int64_t GetFileVersion(const std::string& path);

    // Delivers the picture the path names to the callback, at most once, through the installed loader.
    // Without one (the picture loader is not built yet) it logs once and never calls back.
    static void LoadHeadPic(const HeadPicCallback& callback, const std::string& headPicPath);
    // Replaces the loader until the singletons are destroyed (SingletonRegistry::DestroyAll); an empty
    // loader puts the default back.
    static void SetHeadPicLoader(HeadPicLoader loader);

    // The feedback mail to the support address, with the player's game id in its subject.
    static void SendFeedback(std::string_view gameId);
    // Asks the web server for the newest version of the app on this channel.
    static void CheckVesion(const VersionCallback& callback);
    // The one-time install report with the advertising id, on phones only; sent again until the tracking
    // server accepts it.
    static void SendInstallTrack(std::string_view ifa);
};

} // namespace bingo
