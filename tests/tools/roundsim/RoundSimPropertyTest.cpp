// Whole offline rounds with their post-round chains over many seeds, card counts, call speeds and player
// settings, three rounds a seed (two under the sanitizers), each played through the game's own code and
// checked from its trace alone. Each seed is a test of its own, so that ctest can run them side by side;
// BINGO_ROUNDSIM_SEEDS in the environment plays fewer (or more) seeds.
#include "tests/tools/roundsim/RoundSimFixture.h"
#include "toolkit/base/ParseNumber.h"
#include "tools/roundsim/RoundSimulator.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace bingo::tools::test {
namespace {

// The round's settings for a seed: the call speeds from the fastest down, then the next card count (every
// pair in 20 seeds), some rounds with the cards daubing, some with wrong claims, some with the prevent
// power-up, some with a quick player, some opening the summary's box.
RoundSimOptions OptionsFor(int seed) {
    constexpr std::array kCards{1, 2, 4, 6};
    constexpr int kSpeeds = RoundSimOptions::kMaxSpeed + 1;
    RoundSimOptions options;
    options.seed = static_cast<std::uint32_t>(seed);
    options.speed = (kSpeeds - seed % kSpeeds) % kSpeeds;
    options.cards = kCards[static_cast<std::size_t>(seed / kSpeeds % static_cast<int>(kCards.size()))];
    options.autoDaub = seed % 7 == 3;
    options.wrongClaims = seed % 5 == 1 ? 0.05 : 0.0;
    options.prevent = seed % 6 == 2 || seed % 10 == 1;
    options.reaction = seed % 11 == 5 ? 0.25 : 1.0;
    options.openBox = seed % 3 == 0;
    return options;
}

int SeedCount() {
    const char* text = std::getenv("BINGO_ROUNDSIM_SEEDS");
    const std::optional<std::int32_t> count =
        text != nullptr ? ParseNumber<std::int32_t>(text) : std::nullopt;
    return count && *count > 0 ? *count : BINGO_ROUNDSIM_PROPERTY_SEEDS;
}

class RoundSimPropertyTest : public RoundSimFixture, public ::testing::WithParamInterface<int> {};

TEST_P(RoundSimPropertyTest, RoundsAndTheirChainsKeepTheRulesOfTheirTraces) {
    constexpr int kRounds = BINGO_ROUNDSIM_CHAIN_ROUNDS;
    RoundSimulator simulator(OptionsFor(GetParam()));
    for (int round = 1; round <= kRounds; ++round) {
        const std::string line = simulator.PlayRound();
        EXPECT_EQ(FaultsOf(line), "") << "round " << round << ": " << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RoundSimPropertyTest, ::testing::Range(1, SeedCount() + 1));

} // namespace
} // namespace bingo::tools::test
