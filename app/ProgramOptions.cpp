/*
 * Turns the command line into ProgramOptions by looking each argument up in two tables, one of
 * bare switches and one of flags that take the next argument as their value. Handlers of run
 * options write straight into the options, while those of start settings only queue a change,
 * because the settings file may be named anywhere on the line and has to be applied before them.
 * The settings thus build up in three layers: BuildSettings, the file, the flags. The first error
 * ends the parsing with its text, and the options may be partly filled by then.
 */
#include "app/ProgramOptions.h"

#include "platform/io/FileSystem.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <map>
#include <vector>

namespace bingo {
namespace {

// A switch's handler takes nothing and reports nothing; a value's handler gets the text after the
// flag and returns an error text, or none when it accepts the value. The keys are views and must
// outlive the table, which the string literals used in Parse do.
struct Flags {
    std::map<std::string_view, std::function<void()>> switches;
    std::map<std::string_view, std::function<std::optional<std::string>(std::string_view)>> values;
};

// The whole text as a count; none for anything else.
std::optional<int> ParseCount(std::string_view text) {
    int count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // from_chars stops at the first character that does not fit, so the end is compared too: "12x"
    // reads 12, leaves the x and is refused. An empty text or a number too large for an int sets
    // the error. A leading minus is accepted, so callers check the range themselves.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return count;
}

std::optional<plat::WindowSize> ParseWindowSize(std::string_view text) {
    // Splits at the first x: "1280x720" gives 1280 and 720. In "1x2x3" the second part is "2x3",
    // which ParseCount refuses. An upper-case X is no separator.
    const auto separator = text.find('x');
    if (separator == std::string_view::npos) {
        return std::nullopt;
    }
    const auto width = ParseCount(text.substr(0, separator));
    const auto height = ParseCount(text.substr(separator + 1));
    // Also false for a side that did not parse, so both values can be dereferenced after the
    // check.
    const auto fits = [](std::optional<int> side) {
        return side && *side > 0 && *side <= ProgramOptions::kMaxWindowSide;
    };
    if (!fits(width) || !fits(height)) {
        return std::nullopt;
    }
    return plat::WindowSize{*width, *height};
}

std::optional<ProgramOptions::Screenshot> ParseScreenshot(std::string_view text) {
    const std::filesystem::path file(text);
    // The extension keeps its dot and covers the last part only: "shot.old.PNG" gives ".PNG",
    // lowered to ".png" for the comparison. The file name itself keeps its spelling.
    std::string extension = file.extension().string();
    std::ranges::transform(extension, extension.begin(),
                           [](unsigned char letter) { return static_cast<char>(std::tolower(letter)); });
    if (extension != ".png" && extension != ".jpg" && extension != ".jpeg") {
        return std::nullopt;
    }
    return ProgramOptions::Screenshot{file, extension != ".png"};
}

} // namespace

// Keeps the struct's own defaults except for the log level, which goes from Exception to Log. As
// this is the lowest layer, a settings file or --log-level can still change it.
StartSettings ProgramOptions::BuildSettings() {
    StartSettings settings;
    settings.logLevel = MyLogLevel::Log;
    return settings;
}

std::optional<std::string> ProgramOptions::Parse(std::span<const std::string_view> arguments,
                                                 ProgramOptions& options) {
    // Settings flags are collected first and applied over the settings file.
    StartSettings& flagged = options.settings;
    // Changes wait here until the whole line has been read. With "--server Remote --settings
    // start.json" the file is applied after the loop, yet Remote wins because its change runs
    // last.
    std::vector<std::function<void(StartSettings&)>> applied;
    Flags flags;
    flags.switches["--headless"] = [&] { options.headless = true; };
    flags.switches["--help"] = [&] { options.help = true; };
    flags.switches["--realtime"] = [&] { options.realtime = true; };
    // Makes the handler of a bool setting from a pointer to member. Such a flag can only turn a
    // setting on, so a true from the settings file cannot be undone on the command line. The
    // handler copies field, a parameter that is gone once this lambda returns, and refers to
    // applied, which lives as long as the tables.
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
        const auto count = ParseCount(text);
        // ParseCount lets negative numbers through, and -1 would otherwise pass as kRunUntilQuit.
        // Zero is accepted and runs no frame.
        if (!count || *count < 0) {
            return "--frames needs a count of frames";
        }
        options.frames = *count;
        return std::nullopt;
    };
    flags.values["--window"] = [&](std::string_view text) -> std::optional<std::string> {
        const auto size = ParseWindowSize(text);
        if (!size) {
            return "--window needs a size WIDTHxHEIGHT of 1 to " + std::to_string(kMaxWindowSide) + " each";
        }
        options.window = *size;
        return std::nullopt;
    };
    flags.values["--screenshot"] = [&](std::string_view text) -> std::optional<std::string> {
        options.screenshot = ParseScreenshot(text);
        if (!options.screenshot) {
            return "--screenshot needs a file name ending .png or .jpg";
        }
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
    flags.values["--open-screen"] = [&](std::string_view text) -> std::optional<std::string> {
        options.openScreen = std::string(text);
        return std::nullopt;
    };
    // Makes a handler bound to one port. The captured reference leads to the member of options,
    // not to this lambda's parameter, and flag views a literal at both uses, so both stay valid
    // when the handler runs later.
    const auto portValue = [&](std::optional<int>& port, std::string_view flag) {
        return [&port, flag](std::string_view text) -> std::optional<std::string> {
            const auto value = ParseCount(text);
            if (!value || *value < 1 || *value > kMaxPort) {
                return std::string(flag) + " needs a port from 1 to " + std::to_string(kMaxPort);
            }
            port = *value;
            return std::nullopt;
        };
    };
    flags.values["--game-port"] = portValue(options.gamePort, "--game-port");
    flags.values["--web-port"] = portValue(options.webPort, "--web-port");
    // Serves settings of different enumerations: field is the pointer to member, parse turns a
    // name into an optional value. The text is parsed at once, so that a wrong name fails while
    // its flag is at hand, and only the assignment is queued. The parsed value is copied into the
    // queued change because value ends with the handler's call.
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
        // Guards the ++index below, which would otherwise read past the end. Only the end of the
        // line counts as a missing value; the next argument is taken whatever it looks like, so
        // "--profile --headless" sets the profile to "--headless".
        if (index + 1 == arguments.size()) {
            return std::string(argument) + " needs a value";
        }
        if (auto error = found->second(arguments[++index])) {
            return std::string(argument) + ": " + *error;
        }
    }

    // Read after the loop, so a repeated --settings reads just the last file named. Keys absent
    // from the file keep the values of BuildSettings.
    if (options.settingsFile) {
        const auto text = plat::FileSystem::ReadAllText(*options.settingsFile);
        if (!text) {
            return "cannot read the settings file " + *options.settingsFile;
        }
        if (auto error = flagged.ApplyJson(*text)) {
            return "settings file " + *options.settingsFile + ": " + *error;
        }
    }
    // The changes run in command-line order, so the later of two flags for one setting decides.
    for (const auto& apply : applied) {
        apply(flagged);
    }
    return std::nullopt;
}

// Kept by hand next to the tables in Parse: a flag added, renamed or given another range there
// needs its line changed here too.
std::string ProgramOptions::Usage() {
    return "usage: bingo [options]\n"
           "  --headless            run without a window\n"
           "  --frames N            run N frames at 1/30 s of game time each, then exit\n"
           "  --realtime            run the --frames in real time, as in play\n"
           "  --window WxH          the window's size in points (1134x750), or the headless drawing's\n"
           "  --screenshot FILE     write the last frame as a picture (.png, or .jpg for JPEG); headless\n"
           "                        runs draw offscreen\n"
           "  --open-screen NAME    open the screen template NAME (QuitUI, ...) after the start-up\n"
           "  --profile P           desktop or android (phone paths: file log, 30 fps)\n"
           "  --data-root DIR       where the game keeps its data\n"
           "  --settings FILE       start settings as JSON, keyed by setting name\n"
           "  --server S            Remote, LocalStab or LocalDevelop\n"
           "  --game-port P         the game server's port (5208)\n"
           "  --web-port P          the web server's port (5209)\n"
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
