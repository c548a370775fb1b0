/*
 * Turns the command line of bingo-roundsim into a RoundSimOptions and holds its help text. Parse
 * walks the arguments once: flags stand alone, other options take the next argument, and small
 * helpers convert that text and check its range. Text that cannot be used ends the parse with a
 * RoundSimError, so a caller gets finished options or none. The seed has no usable default and is
 * checked last, except that --help returns before that check.
 */
#include "tools/roundsim/RoundSimOptions.h"

#include "toolkit/base/ParseNumber.h"
#include "tools/roundsim/RoundSimError.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace bingo::tools {
namespace {

// Parse compares arguments with these names and passes those that take a value to the helpers,
// which start their error texts with them.
constexpr std::string_view kSeed = "--seed";
constexpr std::string_view kRounds = "--rounds";
constexpr std::string_view kCards = "--cards";
constexpr std::string_view kSpeed = "--speed";
constexpr std::string_view kReaction = "--reaction";
constexpr std::string_view kAutoDaub = "--auto-daub";
constexpr std::string_view kWrongClaims = "--wrong-claims";
constexpr std::string_view kPrevent = "--prevent";
constexpr std::string_view kOpenBox = "--open-box";
constexpr std::string_view kLevel = "--level";
constexpr std::string_view kServer = "--server";
constexpr std::string_view kHelp = "--help";

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The whole text must be the number: "12" gives 12, while "12x" stops at the x and throws.
// from_chars skips no blanks and takes no plus sign, and it takes a minus sign for signed types
// only, so "-1" fails as a seed.
template <class Integer>
Integer ParseInteger(std::string_view text, std::string_view what) {
    Integer value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for Integer also ends up here, so 4294967296 as a seed is refused instead
    // of wrapping round to 0.
    if (error != std::errc() || end != text.data() + text.size()) {
        throw RoundSimError(std::string(what) + ": not an integer: " + Quoted(text));
    }
    return value;
}

// Both bounds are allowed values. With 0 to 4, "4" passes and "5" is a good integer that fails the
// range check.
int ParseInRange(std::string_view text, std::string_view option, int minimum, int maximum) {
    const int value = ParseInteger<int>(text, option);
    if (value < minimum || value > maximum) {
        throw RoundSimError(std::string(option) + " must be from " + std::to_string(minimum) + " to " +
                            std::to_string(maximum));
    }
    return value;
}

double ParseReal(std::string_view text, std::string_view option, double minimum, double maximum) {
    const std::optional<double> value = ParseNumber<double>(text);
    // This has to come before the range check: comparisons with NaN are false, so NaN would pass
    // both bounds.
    if (!value || !std::isfinite(*value)) {
        throw RoundSimError(std::string(option) + ": not a number: " + Quoted(text));
    }
    if (*value < minimum || *value > maximum) {
        throw RoundSimError(std::string(option) + " is out of range: " + Quoted(text));
    }
    return *value;
}

} // namespace

// Reads from left to right, and a repeated option overwrites its earlier value. For "--cards 4
// --auto-daub --seed 7" the loop starts its turns at i = 0, 2 and 3, because an option with a
// value moves i one step further.
RoundSimOptions RoundSimOptions::Parse(std::span<const std::string_view> args) {
    constexpr int kMostRounds = 100000;
    constexpr double kLongestReaction = 60.0;
    RoundSimOptions options;
    // 0 is both the default and a valid seed, so a flag is needed to tell "--seed 0" from no seed.
    bool seedGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view option = args[i];
        // Later arguments are not looked at, but a bad one before --help has already thrown.
        if (option == kHelp) {
            options.help = true;
            return options;
        }
        if (option == kAutoDaub) {
            options.autoDaub = true;
            continue;
        }
        if (option == kPrevent) {
            options.prevent = true;
            continue;
        }
        if (option == kOpenBox) {
            options.openBox = true;
            continue;
        }
        // Keeps args[++i] in range. The name has not been compared with the value options yet, so
        // the text covers both causes.
        if (i + 1 >= args.size()) {
            throw RoundSimError("unknown option or missing value: " + std::string(option));
        }
        // The next argument is the value even if it looks like an option: "--rounds --prevent"
        // fails because "--prevent" is not an integer.
        const std::string_view value = args[++i];
        if (option == kSeed) {
            options.seed = ParseInteger<std::uint32_t>(value, kSeed);
            seedGiven = true;
        } else if (option == kRounds) {
            options.rounds = ParseInRange(value, kRounds, 1, kMostRounds);
        } else if (option == kCards) {
            options.cards = ParseInteger<int>(value, kCards);
            // The counts have gaps, so a minimum and maximum would not do: 3 and 5 must fail too.
            if (std::ranges::find(kCardCounts, options.cards) == kCardCounts.end()) {
                throw RoundSimError("--cards must be 1, 2, 4 or 6");
            }
        } else if (option == kSpeed) {
            options.speed = ParseInRange(value, kSpeed, 0, kMaxSpeed);
        } else if (option == kReaction) {
            options.reaction = ParseReal(value, kReaction, 0.0, kLongestReaction);
        } else if (option == kWrongClaims) {
            options.wrongClaims = ParseReal(value, kWrongClaims, 0.0, 1.0);
        } else if (option == kLevel) {
            options.level = ParseInRange(value, kLevel, 1, std::numeric_limits<int>::max());
        } else if (option == kServer) {
            options.server = ParseServer(value);
        } else {
            throw RoundSimError("unknown option: " + std::string(option));
        }
    }
    if (!seedGiven) {
        throw RoundSimError("--seed is required");
    }
    return options;
}

ServerAddress RoundSimOptions::ParseServer(std::string_view text) {
    // The last colon divides the text, so the host may hold colons itself: "::1:7000" gives host
    // "::1" and port 7000.
    const std::size_t colon = text.rfind(':');
    // An empty host stops here; an empty port, as in "host:", fails in ParseInteger below.
    if (colon == std::string_view::npos || colon == 0) {
        throw RoundSimError("--server must be HOST:PORT: " + Quoted(text));
    }
    // Read as int so that 70000 reaches the port's own range check; the cast to 16 bits below then
    // loses nothing.
    const int port = ParseInteger<int>(text.substr(colon + 1), kServer);
    if (port < 1 || port > std::numeric_limits<std::uint16_t>::max()) {
        throw RoundSimError("--server: the port must be from 1 to 65535");
    }
    return {std::string(text.substr(0, colon)), static_cast<std::uint16_t>(port)};
}

// The defaults and ranges are written out by hand, so a change to RoundSimOptions or to the limits
// in Parse must be repeated here.
std::string RoundSimOptions::Usage() {
    return "usage: bingo-roundsim --seed N [--rounds N] [--cards 1|2|4|6] [--speed 0-4] [--reaction S]\n"
           "                      [--auto-daub] [--wrong-claims P] [--prevent] [--open-box] [--level L]\n"
           "                      [--server HOST:PORT]\n"
           "Plays bingo rounds headless through the game's round code, with a simulated player, each with\n"
           "its round summary and the screens after it up to the waiting room, which starts the next round,\n"
           "and prints one JSON object per line and round: the round's settings, plan, cards, its events in\n"
           "time order, the reward tally, the break-egg bank, the power-ups and the player's data at the\n"
           "summary and at the waiting room. Offline, the seed and the flags fix every byte.\n"
           "  --seed N          the seed of the game's generator and of the player's choices (required)\n"
           "  --rounds N        rounds to play, one after the other (default 1)\n"
           "  --cards N         cards per round (default 6)\n"
           "  --speed N         the call speed setting, 0 slowest to 4 fastest (default 2)\n"
           "  --reaction S      seconds from a call to the player's tap, from a line to BINGO, and from a\n"
           "                    button's showing to its tap (default 1)\n"
           "  --auto-daub       the cards daub the called numbers; the player only claims\n"
           "  --wrong-claims P  the chance per call of a BINGO press on a card without a line (default 0)\n"
           "  --prevent         gives one PreventBadBingo and sets it going at the start of each round\n"
           "  --open-box        taps the summary's reward box\n"
           "  --level L         the room level (default 1); the player starts at the level that opens the\n"
           "                    card count in the waiting room\n"
           "  --server H:P      plays online against the game server at H:P, as a guest named from the "
           "seed\n";
}

} // namespace bingo::tools
