/*
 * Turns the program's arguments into settings by way of one table of flags, which the parser and
 * the usage text both read, so that a flag is described in a single place. Parse walks the
 * arguments from left to right, takes a value where the table entry names one, and lets the
 * entry's function write it into the ServerCommandLine. The first error ends the walk and is
 * returned as text; what was set before it stays set.
 */
#include "server/ServerCommandLine.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bingo::server {

namespace {

// Accepts a text only when the whole of it is a number that fits N. With an unsigned 16-bit N,
// "5209" passes, while "70000", "-1" and the empty text fail. On failure value keeps what it held,
// which is how a default survives.
template <class N>
bool ParseNumber(std::string_view text, N& value) {
    N parsed{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // from_chars stops without an error at the first character it cannot use, so the comparison of
    // end is what turns down a text like "12ms".
    if (error != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    value = parsed;
    return true;
}

// One flag: its name, the name of its value in the usage (empty for a flag without one), its usage text and
// what it sets.
struct Flag {
    std::string_view name;
    std::string_view value;
    std::string help;
    // Returns false for a value it turns down, which Parse reports as a bad value. A flag without
    // a value is called with an empty one.
    std::function<bool(std::string_view value, ServerCommandLine& commandLine)> apply;
};

// Every flag, in the order of the usage.
const std::vector<Flag>& Flags() {
    // Built once, on the first call. Parse compares an iterator from one call with the end from
    // another, which works only because both calls return this same vector.
    static const std::vector<Flag> flags{
        {"--data", "DIR", "where the accounts and pictures are kept (required)",
         [](auto value, auto& c) {
             // An empty folder is turned down here; a --data that was never given is caught at the
             // end of Parse.
             c.settings.game.dataFolder = value;
             return !value.empty();
         }},
        {"--port", "N",
         "game server port (default " + std::to_string(GameServerSettings::kDefaultPort) +
             "; 0 picks a free port)",
         [](auto value, auto& c) { return ParseNumber(value, c.settings.game.port); }},
        {"--web-port", "N", "web server port (default " + std::to_string(WebServer::kDefaultPort) + ")",
         [](auto value, auto& c) { return ParseNumber(value, c.settings.webPort); }},
        {"--res-port", "N",
         "resource server port (default " + std::to_string(ResourceServer::kDefaultPort) + ")",
         [](auto value, auto& c) { return ParseNumber(value, c.settings.resourcePort); }},
        {"--address", "A", "game and web server address (default 127.0.0.1)",
         [](auto value, auto& c) {
             // One flag moves the game and web servers together; the resource server has
             // --res-address.
             c.settings.game.address = value;
             c.settings.webAddress = value;
             return true;
         }},
        {"--res-address", "A", "resource server address (default 127.0.0.1)",
         [](auto value, auto& c) {
             c.settings.resourceAddress = value;
             return true;
         }},
        {"--levels", "FILE", "room table source (default: the packaged GameLevelConfig.json)",
         [](auto value, auto& c) {
             // Set only by this flag, so that main can tell a chosen file from the packaged
             // default.
             c.levelsFile = std::filesystem::path(value);
             return true;
         }},
        {"--seed", "N", "seed of the round plans",
         [](auto value, auto& c) { return ParseNumber(value, c.settings.game.seed); }},
        {"--wait", "MS", "round timing: the countdown before a round",
         [](auto value, auto& c) { return ParseNumber(value, c.settings.game.timing.waitMs); }},
        {"--call-speed", "MS", "round timing: between two called numbers",
         [](auto value, auto& c) { return ParseNumber(value, c.settings.game.timing.callSpeedMs); }},
        {"--grace", "MS", "round timing: after the last call, until the round ends",
         [](auto value, auto& c) { return ParseNumber(value, c.settings.game.timing.graceMs); }},
        {"--over-wait", "MS", "round timing: after a round, before the next countdown",
         [](auto value, auto& c) { return ParseNumber(value, c.settings.game.timing.overWaitMs); }},
        {"--plan-length", "N", "round timing: numbers in a round's plan",
         [](auto value, auto& c) { return ParseNumber(value, c.settings.game.timing.planLength); }},
        {"--apk-version", "V", "the version check's answer (default 1.0.0)",
         [](auto value, auto& c) {
             c.settings.apkVersion.version = value;
             return !value.empty();
         }},
        {"--force-up", "", "the version check's answer makes the update mandatory",
         [](auto, auto& c) {
             c.settings.apkVersion.forceUp = true;
             return true;
         }},
        {"--max-connections", "N",
         "connections served at once; later ones are closed (default " +
             std::to_string(GameServerSettings::kDefaultMaxConnections) + ")",
         [](auto value, auto& c) { return ParseNumber(value, c.settings.game.maxConnections); }},
        {"--max-reply-bytes", "N",
         "reply bytes a client may leave unread; past them it is closed (default " +
             std::to_string(GameServerSettings::kDefaultMaxQueuedReplyBytes) + ")",
         [](auto value, auto& c) { return ParseNumber(value, c.settings.game.maxQueuedReplyBytes); }},
        {"--idle-timeout", "MS",
         "closes a connection that sends nothing this long; 0 never (default " +
             std::to_string(GameServerSettings::kDefaultIdleTimeoutMs) + ")",
         [](auto value, auto& c) { return ParseNumber(value, c.settings.game.idleTimeoutMs); }},
        {"--no-heartbeat", "", "scripted fault: heartbeats go unanswered",
         [](auto, auto& c) {
             c.answerHeartbeats = false;
             return true;
         }},
        {"--ask-data-copy", "", "scripted answer: registers of known guests are asked for a data copy",
         [](auto, auto& c) {
             c.askDataCopy = true;
             return true;
         }},
        {"--help", "", "prints this and exits", [](auto, auto& c) {
             // Only notes the wish: parsing goes on, so a bad argument later on the line is still
             // an error.
             c.help = true;
             return true;
         }}};
    return flags;
}

} // namespace

// Writes straight into commandLine, so a flag given twice keeps its last value and fields no flag
// touches keep their defaults.
std::optional<std::string> ServerCommandLine::Parse(std::span<const std::string_view> arguments,
                                                    ServerCommandLine& commandLine) {
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string_view argument = arguments[index];
        const auto flag = std::ranges::find(Flags(), argument, &Flag::name);
        if (flag == Flags().end()) {
            return "unknown argument: " + std::string(argument);
        }
        std::string_view value;
        // The value name shown in the usage also decides the parsing: an entry with an empty one
        // takes nothing from the line.
        if (!flag->value.empty()) {
            if (index + 1 >= arguments.size()) {
                return std::string(argument) + " needs a value";
            }
            // Steps over the value so that the loop does not read it as a flag. The value is taken
            // as it stands: "--data --help" names a folder "--help" and prints no help.
            value = arguments[++index];
        }
        if (!flag->apply(value, commandLine)) {
            return "bad value for " + std::string(argument) + ": " + std::string(value);
        }
    }
    // Checked after the loop because --data may stand anywhere on the line, and because --help
    // alone is a complete command line.
    if (!commandLine.help && commandLine.settings.game.dataFolder.empty()) {
        return "--data DIR is required";
    }
    return std::nullopt;
}

std::string ServerCommandLine::Usage() {
    constexpr std::size_t kHelpColumn = 24;
    std::string usage = "usage: bingo-server --data DIR [options]\n";
    for (const Flag& flag : Flags()) {
        std::string line = "  " + std::string(flag.name);
        if (!flag.value.empty()) {
            line += " " + std::string(flag.value);
        }
        // Lines up the help texts: "  --port N" has 10 characters and is padded to 24. A text of
        // 23 characters or more still gets one space before its help.
        line.resize(std::max(line.size() + 1, kHelpColumn), ' ');
        usage += line + flag.help + "\n";
    }
    return usage;
}

} // namespace bingo::server
