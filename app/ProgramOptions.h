#pragma once

#include "app/StartSettings.h"
#include "platform/shell/WindowSize.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace bingo {

// The `bingo` program's command line.
struct ProgramOptions {
    static constexpr int kRunUntilQuit = -1;
    static constexpr int kMaxWindowSide = 8192;
    static constexpr int kMaxPort = 65535;

    bool headless = false;
    // Frames to run before exiting; kRunUntilQuit runs until the app quits.
    int frames = kRunUntilQuit;
    // The window's size, and the size of the drawing of a headless run.
    plat::WindowSize window;
    // Where the last frame's picture goes: PNG, or JPEG for a name ending ".jpg" or ".jpeg".
    struct Screenshot {
        std::filesystem::path file;
        bool jpeg = false;
    };
    std::optional<Screenshot> screenshot;
    std::string profile = "desktop";
    std::optional<std::string> dataRoot;
    std::optional<std::string> settingsFile;
    // A screen template to open once the start-up has run.
    std::optional<std::string> openScreen;
    // The game server's and the web server's ports, in place of AppConst's.
    std::optional<int> gamePort;
    std::optional<int> webPort;
    // --frames runs on the real-time driver, so that a server's replies arrive as in play.
    bool realtime = false;
    // The start object's settings of this build: everything is logged, so that the phone profile's log
    // file tells what happened.
    StartSettings settings = BuildSettings();
    bool help = false;

    [[nodiscard]] static StartSettings BuildSettings();

    // Parses the arguments after the program name. Settings flags apply over a settings file, which is
    // read here. An error text for a bad command line.
    [[nodiscard]] static std::optional<std::string> Parse(std::span<const std::string_view> arguments,
                                                          ProgramOptions& options);
    [[nodiscard]] static std::string Usage();
};

} // namespace bingo
