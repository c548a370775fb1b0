#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace bingo::tools {

// Where the online rounds are played.
struct ServerAddress {
    std::string host;
    std::uint16_t port = 0;

    bool operator==(const ServerAddress&) const = default;
};

// What bingo-roundsim is asked to play.
struct RoundSimOptions {
    static constexpr std::array kCardCounts{1, 2, 4, 6};
    static constexpr int kMaxSpeed = 4;

    std::uint32_t seed = 0;
    int rounds = 1;
    int cards = 6;
    int speed = 2;          // the player's call speed setting, 0 (slowest) to 4
    double reaction = 1.0;  // seconds from a call (or a line) to the player's tap (or BINGO)
    bool autoDaub = false;  // the cards daub; the player only claims
    double wrongClaims = 0; // chance per call of a BINGO press on a card without a complete line
    bool prevent = false;   // one PreventBadBingo is given and set going at the start of each round
    bool openBox = false;   // the player taps the summary's reward box
    int level = 1;          // the room level
    std::optional<ServerAddress> server;
    bool help = false;

    // The options of a command line (without the program name). Throws RoundSimError.
    [[nodiscard]] static RoundSimOptions Parse(std::span<const std::string_view> args);
    // "HOST:PORT"; throws RoundSimError for anything else.
    [[nodiscard]] static ServerAddress ParseServer(std::string_view text);

    [[nodiscard]] static std::string Usage();
};

} // namespace bingo::tools
