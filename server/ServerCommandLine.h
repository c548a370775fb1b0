#pragma once

#include "server/BingoServerSettings.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace bingo::server {

// The `bingo-server` command line.
struct ServerCommandLine {
    BingoServerSettings settings;
    // The authored room table; by default the one in the packaged assets.
    std::optional<std::filesystem::path> levelsFile;
    bool answerHeartbeats = true;
    bool askDataCopy = false;
    bool help = false;

    // Parses the arguments after the program name; an error text for a bad command line.
    [[nodiscard]] static std::optional<std::string> Parse(std::span<const std::string_view> arguments,
                                                          ServerCommandLine& commandLine);
    [[nodiscard]] static std::string Usage();
};

} // namespace bingo::server
