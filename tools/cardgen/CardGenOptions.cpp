/*
 * Turns the command line into a checked set of options and reads a call plan from text. Parse
 * walks the arguments in pairs of option and value, converts numbers through one strict integer
 * reader, and hands the text of a plan file to ParsePlan. Bad input ends in a CardGenError whose
 * text names the option or the plan, so a caller gets either usable options or an exception.
 */
#include "tools/cardgen/CardGenOptions.h"

#include "platform/io/FileSystem.h"
#include "tools/cardgen/CardGenError.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <system_error>

namespace bingo::tools {
namespace {

constexpr std::string_view kSeed = "--seed";
constexpr std::string_view kRounds = "--rounds";
constexpr std::string_view kCards = "--cards";
constexpr std::string_view kRoundTimes = "--round-times";
constexpr std::string_view kPlan = "--plan";
constexpr std::string_view kHelp = "--help";
// Commas count as white space, so "5,,17" and "5, 17," both read as two numbers.
constexpr std::string_view kPlanSeparators = " \t\r\n,";

template <class Integer>
Integer ParseInteger(std::string_view text, std::string_view what) {
    // from_chars skips no blanks and takes no plus sign. The end check rejects "12x", where
    // reading stops early, and the error check rejects values outside the type, such as 4294967296
    // for the 32-bit seed.
    Integer value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw CardGenError(std::string(what) + ": not an integer: \"" + std::string(text) + "\"");
    }
    return value;
}

int ParseAtLeast(std::string_view text, std::string_view option, int minimum) {
    const int value = ParseInteger<int>(text, option);
    if (value < minimum) {
        throw CardGenError(std::string(option) + " must be at least " + std::to_string(minimum));
    }
    return value;
}

} // namespace

CardGenOptions CardGenOptions::Parse(std::span<const std::string_view> args) {
    CardGenOptions options;
    bool seedGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view option = args[i];
        // Help returns at once, ahead of the check for a seed, so "--help" alone is valid. Options
        // before it have been read by then and can still throw.
        if (option == kHelp) {
            options.help = true;
            return options;
        }
        // A last argument without a value stops here whether or not its name is known, hence the
        // double wording.
        if (i + 1 >= args.size()) {
            throw CardGenError("unknown option or missing value: " + std::string(option));
        }
        // The next argument is the value whatever it looks like: "--seed --rounds" fails as a
        // number and is not read as two options.
        const std::string_view value = args[++i];
        if (option == kSeed) {
            options.seed = ParseInteger<std::uint32_t>(value, kSeed);
            seedGiven = true;
        } else if (option == kRounds) {
            options.rounds = ParseAtLeast(value, kRounds, 1);
        } else if (option == kCards) {
            options.cards = ParseInteger<int>(value, kCards);
            if (std::ranges::find(kCardCounts, options.cards) == kCardCounts.end()) {
                throw CardGenError("--cards must be 1, 2, 4 or 6");
            }
        } else if (option == kRoundTimes) {
            options.roundTimes = ParseAtLeast(value, kRoundTimes, 0);
        } else if (option == kPlan) {
            const auto text = plat::FileSystem::ReadAllText(std::string(value));
            if (!text) {
                throw CardGenError("cannot read the plan file " + std::string(value));
            }
            options.plan = ParsePlan(*text);
        } else {
            throw CardGenError("unknown option: " + std::string(option));
        }
    }
    // A separate flag is needed because 0 is both the default and a valid seed.
    if (!seedGiven) {
        throw CardGenError("--seed is required");
    }
    return options;
}

std::vector<int> CardGenOptions::ParsePlan(std::string_view text) {
    // Brackets are stripped only as a pair. In "[5, 17, 33]" first is 0 and last is 10, which
    // leaves the nine characters "5, 17, 33". A lone "[" is its own last character and throws
    // before the length is computed.
    if (const auto first = text.find_first_not_of(kPlanSeparators);
        first != std::string_view::npos && text[first] == '[') {
        const auto last = text.find_last_not_of(kPlanSeparators);
        if (text[last] != ']') {
            throw CardGenError("plan: an opening bracket without a closing one");
        }
        text = text.substr(first + 1, last - first - 1);
    }
    std::vector<int> plan;
    std::size_t position = 0;
    while ((position = text.find_first_not_of(kPlanSeparators, position)) != std::string_view::npos) {
        // The last number may run to the end of the text, where find_first_of gives npos; min
        // turns that into the text's size.
        const std::size_t end = std::min(text.find_first_of(kPlanSeparators, position), text.size());
        plan.push_back(ParseInteger<int>(text.substr(position, end - position), "plan"));
        position = end;
    }
    if (plan.empty()) {
        throw CardGenError("plan: no numbers");
    }
    return plan;
}

std::string CardGenOptions::Usage() {
    return "usage: bingo-cardgen --seed N [--rounds N] [--cards 1|2|4|6] [--round-times N] [--plan FILE]\n"
           "Draws bingo rounds as the game does, from the seeded generator, and prints one JSON object per\n"
           "line and round: {\"seed\", \"roundTimes\", \"plan\", \"cards\": [{\"target\", \"key\", "
           "\"line\",\n"
           "\"marks\", \"numbers\"}]}. Cell lists are column-major (index = column * 5 + row); \"line\" is\n"
           "given for target cards only.\n"
           "  --seed N         the generator's seed (required)\n"
           "  --rounds N       rounds to draw, one after the other (default 1)\n"
           "  --cards N        cards per round (default 6)\n"
           "  --round-times N  rounds the player had played before the first one (default 0); it grows by\n"
           "                   one per round drawn\n"
           "  --plan FILE      the call plan of every round (integers, as \"[5, 17, 33]\" or \"5 17 33\")\n"
           "                   instead of an offline plan drawn per round\n";
}

} // namespace bingo::tools
