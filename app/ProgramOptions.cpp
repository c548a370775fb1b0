#include "app/ProgramOptions.h"

#include "platform/io/FileSystem.h"

#include <charconv>
#include <functional>
#include <map>
#include <vector>

namespace bingo {
namespace {

struct Flags {
    std::map<std::string_view, std::function<void()>> switches;
    std::map<std::string_view, std::function<std::optional<std::string>(std::string_view)>> values;
};

} // namespace

StartSettings ProgramOptions::BuildSettings() {
    StartSettings settings;
    settings.logLevel = MyLogLevel::Log;
    return settings;
}

std::optional<std::string> ProgramOptions::Parse(std::span<const std::string_view> arguments,
                                                 ProgramOptions& options) {
    // Settings flags are collected first and applied over the settings file.
    StartSettings& flagged = options.settings;
    std::vector<std::function<void(StartSettings&)>> applied;
    Flags flags;
    flags.switches["--headless"] = [&] { options.headless = true; };
    flags.switches["--help"] = [&] { options.help = true; };
    const auto boolSetting = [&](bool StartSettings::*field) {
        return [&applied, field] { applied.push_back([field](StartSettings& s) { s.*field = true; }); };
    };
    flags.switches["--clear-data"] = boolSetting(&StartSettings::isClearnData);
    flags.switches["--open-level"] = boolSetting(&StartSettings::isOpenLevel);
    flags.switches["--debug"] = boolSetting(&StartSettings::debugMode);
    flags.switches["--jump-guide"] = boolSetting(&StartSettings::jumpGreenTourguide);
    flags.switches["--bundle"] = boolSetting(&StartSettings::isBundleModel);
    flags.switches["--update"] = boolSetting(&StartSettings::isUpdateModel);

    flags.values["--frames"] = [&](std::string_view text) -> std::optional<std::string> {
        int count = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
        if (error != std::errc() || end != text.data() + text.size() || count < 0) {
            return "--frames needs a count of frames";
        }
        options.frames = count;
        return std::nullopt;
    };
    flags.values["--profile"] = [&](std::string_view text) -> std::optional<std::string> {
        options.profile = std::string(text);
        return std::nullopt;
    };
    flags.values["--data-root"] = [&](std::string_view text) -> std::optional<std::string> {
        options.dataRoot = std::string(text);
        return std::nullopt;
    };
    flags.values["--settings"] = [&](std::string_view text) -> std::optional<std::string> {
        options.settingsFile = std::string(text);
        return std::nullopt;
    };
    const auto enumSetting = [&](auto field, auto parse) {
        return [&applied, field, parse](std::string_view text) -> std::optional<std::string> {
            const auto value = parse(text);
            if (!value) {
                return "unknown value \"" + std::string(text) + "\"";
            }
            applied.push_back([field, parsed = *value](StartSettings& s) { s.*field = parsed; });
            return std::nullopt;
        };
    };
    flags.values["--server"] = enumSetting(&StartSettings::serverIp, &ServerIPFromString);
    flags.values["--channel"] = enumSetting(&StartSettings::channel, &GameChannelFromString);
    flags.values["--log-level"] = enumSetting(&StartSettings::logLevel, &MyLogLevelFromString);

    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string_view argument = arguments[index];
        if (const auto found = flags.switches.find(argument); found != flags.switches.end()) {
            found->second();
            continue;
        }
        const auto found = flags.values.find(argument);
        if (found == flags.values.end()) {
            return "unknown argument \"" + std::string(argument) + "\"";
        }
        if (index + 1 == arguments.size()) {
            return std::string(argument) + " needs a value";
        }
        if (auto error = found->second(arguments[++index])) {
            return std::string(argument) + ": " + *error;
        }
    }

    if (options.settingsFile) {
        const auto text = plat::FileSystem::ReadAllText(*options.settingsFile);
        if (!text) {
            return "cannot read the settings file " + *options.settingsFile;
        }
        if (auto error = flagged.ApplyJson(*text)) {
            return "settings file " + *options.settingsFile + ": " + *error;
        }
    }
    for (const auto& apply : applied) {
        apply(flagged);
    }
    return std::nullopt;
}

std::string ProgramOptions::Usage() {
    return "usage: bingo [options]\n"
           "  --headless            run without a window\n"
           "  --frames N            run N frames (at 1/30 s when headless), then exit\n"
           "  --profile P           desktop or android (phone paths: file log, 30 fps)\n"
           "  --data-root DIR       where the game keeps its data\n"
           "  --settings FILE       start settings as JSON, keyed by setting name\n"
           "  --server S            Remote, LocalStab or LocalDevelop\n"
           "  --channel C           Amazon, Google, AppleStore or None\n"
           "  --log-level L         Log (the default), Warning, Exception, Assert or Error\n"
           "  --clear-data          wipe all stored data at start\n"
           "  --open-level          open every lobby room\n"
           "  --debug               debug mode\n"
           "  --bundle              load assets from bundles\n"
           "  --update              update mode\n"
           "  --jump-guide          skip the tutorial setting\n"
           "  --help                this text\n";
}

} // namespace bingo
