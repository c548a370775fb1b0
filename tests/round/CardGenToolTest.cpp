/*
 * Tests the card generator at two levels: option parsing and round drawing are called in process,
 * while the built program is run through a shell. For the program, RunTool collects its standard
 * output and status, Lines cuts that output into one text per round, and At and Ints take values
 * out of each parsed line. Round drawing uses the process-wide random generator, so the in-process
 * drawing test resets it when it is done.
 */
#include "platform/core/Random.h"
#include "platform/io/FileSystem.h"
#include "round/BingoCardLayout.h"
#include "tests/support/TemporaryDirectory.h"
#include "toolkit/base/JsonReader.h"
#include "toolkit/base/JsonValue.h"
#include "tools/cardgen/CardGenError.h"
#include "tools/cardgen/CardGenOptions.h"
#include "tools/cardgen/CardRoundDrawer.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::tools {
namespace {

// The tool's standard output and exit status for the arguments.
struct ToolRun {
    std::string output;
    // Stays -1 when the pipe can't be opened, so a test that wants 0 fails. Otherwise it is the
    // wait status from pclose, not the bare exit code: compare it with 0 only, which means a
    // normal exit with code 0.
    int status = -1;
};

ToolRun RunTool(const std::string& arguments) {
    // The arguments reach the shell unquoted and are split at spaces. Standard error is dropped,
    // so the output holds only what the tool writes to standard output.
    const std::string command = std::string(BINGO_CARDGEN_PATH) + " " + arguments + " 2>/dev/null";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    // The read size is passed on to append because the buffer has no terminating zero. A read of
    // 0, at the end or on an error, stops the loop.
    while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        run.output.append(buffer.data(), read);
    }
    // Waits for the tool to exit. Closing before the output is read to its end could stop the tool
    // in the middle of a write and change its status.
    run.status = pclose(pipe);
    return run;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    // A final newline adds no empty line: "a\nb\n" gives two entries, which lets the tests compare
    // the line count with the round count.
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<int> Ints(const JsonValue& value) {
    std::vector<int> ints;
    // The value must be an array holding only integers, since both pointers from If are used
    // unchecked.
    for (const JsonValue& element : *value.If<JsonArray>()) {
        ints.push_back(static_cast<int>(*element.If<std::int64_t>()));
    }
    return ints;
}

const JsonValue& At(const JsonValue& object, std::string_view key) {
    const JsonValue* value = object.If<JsonObject>()->Find(key);
    // Throwing makes a missing key fail the running test with the key's name instead of reading
    // through a null pointer.
    if (value == nullptr) {
        throw std::out_of_range("no key " + std::string(key));
    }
    return *value;
}

CardGenOptions Parse(std::vector<std::string_view> args) {
    return CardGenOptions::Parse(args);
}

TEST(CardGenOptionsTest, FlagsAndTheirErrors) {
    const CardGenOptions options =
        Parse({"--seed", "7", "--rounds", "3", "--cards", "4", "--round-times", "5"});
    EXPECT_EQ(options.seed, 7u);
    EXPECT_EQ(options.rounds, 3);
    EXPECT_EQ(options.cards, 4);
    EXPECT_EQ(options.roundTimes, 5);
    EXPECT_FALSE(options.plan.has_value());
    EXPECT_TRUE(Parse({"--help"}).help);

    // Each list breaks one rule: no seed, a seed that isn't a non-negative number, a card count of
    // 3, too low a count, an unknown flag, a flag without its value, or a plan file that doesn't
    // exist.
    const std::vector<std::vector<std::string_view>> refused{
        {},
        {"--rounds", "2"},
        {"--seed", "x"},
        {"--seed", "-1"},
        {"--seed", "7", "--cards", "3"},
        {"--seed", "7", "--rounds", "0"},
        {"--seed", "7", "--round-times", "-1"},
        {"--seed", "7", "--colour", "red"},
        {"--seed"},
        {"--seed", "7", "--plan", "/no/such/plan"},
    };
    for (const auto& args : refused) {
        EXPECT_THROW(static_cast<void>(Parse(args)), CardGenError) << args.size() << " arguments";
    }
}

TEST(CardGenOptionsTest, PlanText) {
    // A plan may be a JSON array or bare numbers between white space. The forms don't mix, so "[1]
    // 2" is refused below.
    EXPECT_EQ(CardGenOptions::ParsePlan("[5, 17,33]\n"), (std::vector<int>{5, 17, 33}));
    EXPECT_EQ(CardGenOptions::ParsePlan(" 5 17\n33 0 99 "), (std::vector<int>{5, 17, 33, 0, 99}))
        << "numbers outside the balls are the generator's to handle";
    for (const std::string_view bad : {"", "[]", "[1, 2", "1 2 x", "1.5", "[1] 2"}) {
        EXPECT_THROW(static_cast<void>(CardGenOptions::ParsePlan(bad)), CardGenError) << bad;
    }
}

TEST(CardRoundDrawerTest, TheSameSeedDrawsTheSameRounds) {
    CardGenOptions options;
    options.seed = 7;
    CardRoundDrawer first(options);
    const std::string round1 = first.DrawRound();
    const std::string round2 = first.DrawRound();
    // Built only after the first drawer has drawn twice, which shows that a new drawer starts the
    // sequence again and doesn't continue it.
    CardRoundDrawer again(options);
    EXPECT_EQ(again.DrawRound(), round1);
    EXPECT_EQ(again.DrawRound(), round2);
    EXPECT_NE(round1, round2);
    plat::Random::Reset();
}

TEST(CardGenToolTest, PrintsOneRoundPerLineInTheAgreedFormat) {
    const ToolRun run = RunTool("--seed 7 --rounds 3 --cards 6");
    ASSERT_EQ(run.status, 0);
    const std::vector<std::string> lines = Lines(run.output);
    ASSERT_EQ(lines.size(), 3u);
    for (int round = 0; round < 3; ++round) {
        const auto value =
            JsonReader::Parse(lines[static_cast<std::size_t>(round)], JsonReader::TrailingText::Refuse);
        ASSERT_TRUE(value.has_value()) << lines[static_cast<std::size_t>(round)];
        const JsonObject& object = *value->If<JsonObject>();
        std::vector<std::string> keys;
        for (const auto& [key, entry] : object) {
            keys.push_back(key);
        }
        // Comparing the lists fixes the order of the keys as well as their names.
        EXPECT_EQ(keys, (std::vector<std::string>{"seed", "roundTimes", "plan", "cards"}));
        EXPECT_EQ(*At(*value, "seed").If<std::int64_t>(), 7);
        EXPECT_EQ(*At(*value, "roundTimes").If<std::int64_t>(), round);
        EXPECT_EQ(Ints(At(*value, "plan")).size(), 29u);
        const JsonArray& cards = *At(*value, "cards").If<JsonArray>();
        ASSERT_EQ(cards.size(), 6u);
        int targets = 0;
        for (const JsonValue& card : cards) {
            const auto target = *At(card, "target").If<std::int64_t>();
            targets += static_cast<int>(target);
            EXPECT_EQ(Ints(At(card, "key")).size(), 6u);
            EXPECT_EQ(card.If<JsonObject>()->Contains("line"), target == 1);
            if (target == 1) {
                EXPECT_EQ(Ints(At(card, "line")).size(), 5u);
            }
            EXPECT_EQ(Ints(At(card, "marks")).size(), 25u);
            const std::vector<int> numbers = Ints(At(card, "numbers"));
            ASSERT_EQ(numbers.size(), 25u);
            for (int cell = 0; cell < kCardCellCount; ++cell) {
                EXPECT_EQ(CardColumnOfNumber(numbers[static_cast<std::size_t>(cell)]),
                          CardColumnOfCell(cell));
            }
        }
        EXPECT_GE(targets, 1) << "the first three rounds have a target card";
    }
    EXPECT_EQ(RunTool("--seed 7 --rounds 3 --cards 6").output, run.output);
    EXPECT_NE(RunTool("--seed 8 --rounds 3 --cards 6").output, run.output);
}

TEST(CardGenToolTest, AGivenPlanIsUsedForEveryRound) {
    const plat::test::TemporaryDirectory folder;
    const auto planFile = folder.Path() / "plan.json";
    // Thirty numbers, one more than the 29 of a plan the tool draws itself, so a drawn plan could
    // not pass for this one.
    const std::string planText =
        "[75, 1, 16, 31, 46, 61, 2, 17, 32, 47, 62, 3, 18, 33, 48, 63, 4, 19, 34, 49, "
        "64, 5, 20, 35, 50, 65, 6, 21, 36, 51]";
    ASSERT_TRUE(plat::FileSystem::WriteAtomically(planFile, planText).IsOk());
    const ToolRun run = RunTool("--seed 3 --rounds 2 --cards 2 --round-times 10 --plan " + planFile.string());
    ASSERT_EQ(run.status, 0);
    const std::vector<std::string> lines = Lines(run.output);
    ASSERT_EQ(lines.size(), 2u);
    for (std::size_t round = 0; round < lines.size(); ++round) {
        const auto value = JsonReader::Parse(lines[round], JsonReader::TrailingText::Refuse);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(Ints(At(*value, "plan")), CardGenOptions::ParsePlan(planText));
        // The given value belongs to the first round and grows by one per line, here 10 and then
        // 11.
        EXPECT_EQ(*At(*value, "roundTimes").If<std::int64_t>(), 10 + static_cast<int>(round));
    }
}

TEST(CardGenToolTest, ABadCommandLineFailsWithUsage) {
    EXPECT_NE(RunTool("--seed 7 --cards 5").status, 0);
    EXPECT_EQ(RunTool("--seed 7 --cards 5").output, "");
    const ToolRun help = RunTool("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("usage: bingo-cardgen"), std::string::npos);
}

} // namespace
} // namespace bingo::tools
