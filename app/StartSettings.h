#pragma once

#include "framework/GameChannel.h"
#include "framework/MyLogLevel.h"
#include "framework/ServerIP.h"

#include <optional>
#include <string>
#include <string_view>

namespace bingo {

// The start object's settings, fixed where the app is built: here read from a settings file and from
// command-line flags.
struct StartSettings {
    ServerIP serverIp = ServerIP::LocalDevelop;
    GameChannel channel = GameChannel::None;
    bool isClearnData = false;
    bool isOpenLevel = false;
    bool debugMode = false;
    MyLogLevel logLevel = MyLogLevel::Exception;
    bool jumpGreenTourguide = false;
    bool isBundleModel = false;
    bool isUpdateModel = false;

    // Applies a JSON object keyed by the field names, e.g. {"serverIp": "Remote", "logLevel": "Log"}.
    // Enumerations are given by name or number. An error text for malformed content; nothing is applied then.
    [[nodiscard]] std::optional<std::string> ApplyJson(std::string_view text);
};

[[nodiscard]] std::optional<ServerIP> ServerIPFromString(std::string_view name);
[[nodiscard]] std::optional<MyLogLevel> MyLogLevelFromString(std::string_view name);

} // namespace bingo
