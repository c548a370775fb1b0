/*
 * String constants for the evName of a NotiData; that field is a std::string, so a constant needs
 * an explicit conversion, as in std::string(NotiConst::StartUp).
 */
#pragma once

#include <string_view>

namespace bingo {

// Names of notifications carried by NotiData.
struct NotiConst {
    static constexpr std::string_view StartUp = "StartUp";
    static constexpr std::string_view DispatchMessage = "DispatchMessage";
    static constexpr std::string_view UpdateMessage = "UpdateMessage";
    static constexpr std::string_view UpdateExtract = "UpdateExtract";
    static constexpr std::string_view UpdateDownload = "UpdateDownload";
    static constexpr std::string_view UpdateProgress = "UpdateProgress";
};

} // namespace bingo
