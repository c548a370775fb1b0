#include "server/ServerCommandLine.h"

#include <charconv>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>

namespace bingo::server {

namespace {

template <class N>
bool ParseNumber(std::string_view text, N& value) {
    N parsed{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    value = parsed;
    return true;
}

bool ParsePort(std::string_view text, std::uint16_t& port) {
    return ParseNumber(text, port);
}

using ValueFlag = std::function<bool(std::string_view value, ServerCommandLine& commandLine)>;

const std::map<std::string_view, ValueFlag>& ValueFlags() {
    static const std::map<std::string_view, ValueFlag> flags{
        {"--port", [](auto value, auto& c) { return ParsePort(value, c.settings.game.port); }},
        {"--web-port", [](auto value, auto& c) { return ParsePort(value, c.settings.webPort); }},
        {"--res-port", [](auto value, auto& c) { return ParsePort(value, c.settings.resourcePort); }},
        {"--address",
         [](auto value, auto& c) {
             c.settings.game.address = value;
             c.settings.webAddress = value;
             return true;
         }},
        {"--res-address",
         [](auto value, auto& c) {
             c.settings.resourceAddress = value;
             return true;
         }},
        {"--data",
         [](auto value, auto& c) {
             c.settings.game.dataFolder = value;
             return !value.empty();
         }},
        {"--levels",
         [](auto value, auto& c) {
             c.levelsFile = std::filesystem::path(value);
             return true;
         }},
        {"--seed", [](auto value, auto& c) { return ParseNumber(value, c.settings.game.seed); }},
        {"--wait", [](auto value, auto& c) { return ParseNumber(value, c.settings.game.timing.waitMs); }},
        {"--call-speed",
         [](auto value, auto& c) { return ParseNumber(value, c.settings.game.timing.callSpeedMs); }},
        {"--grace", [](auto value, auto& c) { return ParseNumber(value, c.settings.game.timing.graceMs); }},
        {"--over-wait",
         [](auto value, auto& c) { return ParseNumber(value, c.settings.game.timing.overWaitMs); }},
        {"--plan-length",
         [](auto value, auto& c) { return ParseNumber(value, c.settings.game.timing.planLength); }},
        {"--apk-version",
         [](auto value, auto& c) {
             c.settings.apkVersion.version = value;
             return !value.empty();
         }},
    };
    return flags;
}

} // namespace

std::optional<std::string> ServerCommandLine::Parse(std::span<const std::string_view> arguments,
                                                    ServerCommandLine& commandLine) {
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string_view argument = arguments[index];
        if (argument == "--help") {
            commandLine.help = true;
        } else if (argument == "--force-up") {
            commandLine.settings.apkVersion.forceUp = true;
        } else if (argument == "--no-heartbeat") {
            commandLine.answerHeartbeats = false;
        } else if (argument == "--ask-data-copy") {
            commandLine.askDataCopy = true;
        } else if (const auto flag = ValueFlags().find(argument); flag != ValueFlags().end()) {
            if (index + 1 >= arguments.size()) {
                return std::string(argument) + " needs a value";
            }
            const std::string_view value = arguments[++index];
            if (!flag->second(value, commandLine)) {
                return "bad value for " + std::string(argument) + ": " + std::string(value);
            }
        } else {
            return "unknown argument: " + std::string(argument);
        }
    }
    if (!commandLine.help && commandLine.settings.game.dataFolder.empty()) {
        return "--data DIR is required";
    }
    return std::nullopt;
}

std::string ServerCommandLine::Usage() {
    return "usage: bingo-server --data DIR [options]\n"
           "  --port N          game server port (default 5208; 0 picks a free port)\n"
           "  --web-port N      web server port (default 5209)\n"
           "  --res-port N      resource server port (default 5866)\n"
           "  --address A       game and web server address (default 127.0.0.1)\n"
           "  --res-address A   resource server address (default 127.0.0.1)\n"
           "  --levels FILE     room table source (default: the packaged GameLevelConfig.json)\n"
           "  --seed N          seed of the round plans\n"
           "  --wait MS  --call-speed MS  --grace MS  --over-wait MS  --plan-length N\n"
           "                    round timing\n"
           "  --apk-version V  --force-up\n"
           "                    the version check's answer\n"
           "  --no-heartbeat    leave heartbeats unanswered\n"
           "  --ask-data-copy   answer registers of known guests with a data copy\n";
}

} // namespace bingo::server
