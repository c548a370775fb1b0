// bingo-cardgen: draws bingo rounds exactly as the game does for a seed and prints one JSON object per line
// and round, for other tools and tests to read. See CardGenOptions::Usage.
#include "framework/AppConfigs.h"
#include "tools/cardgen/CardGenError.h"
#include "tools/cardgen/CardGenOptions.h"
#include "tools/cardgen/CardRoundDrawer.h"

#include <cstdlib>
#include <iostream>
#include <string_view>
#include <vector>

namespace {

constexpr int kUsageError = 2;

} // namespace

int main(int argc, char** argv) {
    using bingo::tools::CardGenError;
    using bingo::tools::CardGenOptions;
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    try {
        const CardGenOptions options = CardGenOptions::Parse(args);
        if (options.help) {
            std::cout << CardGenOptions::Usage();
            return EXIT_SUCCESS;
        }
        // A flawed plan is reported on the console but still drawn from.
        bingo::AppConfigs::logLevel = bingo::MyLogLevel::Error;
        bingo::tools::CardRoundDrawer drawer(options);
        for (int round = 0; round < options.rounds; ++round) {
            std::cout << drawer.DrawRound() << '\n';
        }
        return EXIT_SUCCESS;
    } catch (const CardGenError& error) {
        std::cerr << "bingo-cardgen: " << error.what() << '\n' << CardGenOptions::Usage();
        return kUsageError;
    }
}
