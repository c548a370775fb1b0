#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace bingo {

// Shared helpers of the screens and the cache folders.
class ProjectCommonFunction {
public:
    // Preference-store keys of the access records start with this, so that a file name can never
    // overwrite another preference.
    static constexpr std::string_view kAccessRecordPrefix = "fileAccessTime_";

    // Records the last use of a cache file (ticks). Ignored for an empty name or one with path characters.
    static void SetFileLastAccessTime(std::string_view name, std::int64_t ticks);
    // The recorded ticks; 0 (the earliest date) for an invalid name, no record or a broken record.
    [[nodiscard]] static std::int64_t GetFileLastAccessTime(std::string_view name);
    // Deletes every file directly in dir whose last recorded use is longer ago than interval, with its
    // record. Nothing when the folder is missing.
    static void DeleteTimeOutFile(const std::string& dir, std::chrono::nanoseconds interval);

    // A cache file name: not empty and free of "/", "\\" and "..".
    [[nodiscard]] static bool IsValidCacheFileName(std::string_view name);
};

} // namespace bingo
