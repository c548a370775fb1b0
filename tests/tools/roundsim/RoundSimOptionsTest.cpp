/*
 * Checks how a command line becomes the settings of a simulated round. One test sets the flags and
 * reads the values back, the next leaves them out to see the defaults, and the last expects a
 * RoundSimError for command lines that cannot be played. A local wrapper lets a case be written as
 * a braced list of words.
 */
#include "tools/roundsim/RoundSimOptions.h"

#include "tools/roundsim/RoundSimError.h"

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::tools {
namespace {

RoundSimOptions Parse(std::vector<std::string_view> args) {
    return RoundSimOptions::Parse(args);
}

TEST(RoundSimOptionsTest, EveryFlag) {
    // Apart from the seed and the speed, the values differ from the defaults checked in the next
    // test, so a flag that was read but dropped would show.
    const RoundSimOptions options = Parse(
        {"--seed", "7", "--rounds", "3", "--cards", "4", "--speed", "0", "--reaction", "0.25", "--auto-daub",
         "--wrong-claims", "0.05", "--prevent", "--open-box", "--level", "2", "--server", "localhost:5208"});
    EXPECT_EQ(options.seed, 7u);
    EXPECT_EQ(options.rounds, 3);
    EXPECT_EQ(options.cards, 4);
    EXPECT_EQ(options.speed, 0);
    EXPECT_DOUBLE_EQ(options.reaction, 0.25);
    EXPECT_TRUE(options.autoDaub);
    EXPECT_DOUBLE_EQ(options.wrongClaims, 0.05);
    EXPECT_TRUE(options.prevent);
    EXPECT_TRUE(options.openBox);
    EXPECT_EQ(options.level, 2);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(options.server, (ServerAddress{"localhost", 5208}));
}

TEST(RoundSimOptionsTest, DefaultsBesideTheSeed) {
    const RoundSimOptions options = Parse({"--seed", "1"});
    EXPECT_EQ(options.rounds, 1);
    EXPECT_EQ(options.cards, 6);
    EXPECT_DOUBLE_EQ(options.reaction, 1.0);
    EXPECT_FALSE(options.autoDaub);
    EXPECT_DOUBLE_EQ(options.wrongClaims, 0.0);
    EXPECT_FALSE(options.prevent);
    EXPECT_FALSE(options.openBox);
    EXPECT_EQ(options.level, 1);
    EXPECT_FALSE(options.server);
    // Help is accepted without a seed, though an empty command line is refused for lacking one.
    EXPECT_TRUE(Parse({"--help"}).help);
}

TEST(RoundSimOptionsTest, RefusesWhatItCannotPlay) {
    // From the fourth row on, a good seed comes first, so a missing seed cannot be the reason for
    // the refusal.
    const std::vector<std::vector<std::string_view>> refused{
        {},                                        // no seed
        {"--seed"},                                // no value
        {"--seed", "-1"},                          // not a seed
        {"--seed", "1", "--cards", "3"},           // cards not sold
        {"--seed", "1", "--speed", "5"},           // past the fastest speed
        {"--seed", "1", "--rounds", "0"},          // no round
        {"--seed", "1", "--reaction", "-0.5"},     // a reaction before the call
        {"--seed", "1", "--reaction", "soon"},     // not a number
        {"--seed", "1", "--wrong-claims", "1.5"},  // not a chance
        {"--seed", "1", "--level", "0"},           // no such room
        {"--seed", "1", "--server", "localhost"},  // no port
        {"--seed", "1", "--server", ":5208"},      // no host
        {"--seed", "1", "--server", "host:70000"}, // past the ports
        {"--seed", "1", "--fast"},                 // unknown
    };
    for (const auto& args : refused) {
        std::string line;
        for (const std::string_view arg : args) {
            line += std::string(arg) + " ";
        }
        // An exception of another type fails the case too; the joined words tell which row it was.
        EXPECT_THROW(static_cast<void>(Parse(args)), RoundSimError) << line;
    }
}

} // namespace
} // namespace bingo::tools
