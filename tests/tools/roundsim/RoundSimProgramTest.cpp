#include "tests/tools/roundsim/RoundSimFixture.h"
#include "toolkit/base/JsonReader.h"
#include "toolkit/base/JsonValue.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace bingo::tools::test {
namespace {

const JsonValue& At(const JsonValue& object, std::string_view key) {
    const JsonValue* value = object.If<JsonObject>()->Find(key);
    if (value == nullptr) {
        throw std::out_of_range("no key " + std::string(key));
    }
    return *value;
}

JsonValue Parsed(const std::string& line) {
    return JsonReader::Parse(line, JsonReader::TrailingText::Refuse).value();
}

// The packaged tables are read by the checks.
class RoundSimProgramTest : public RoundSimFixture {};

// Three rounds (one in the sanitizer build): a sound line each, the same bytes on a second run, and a first
// round that deals the plan and the cards bingo-cardgen draws for the seed.
TEST_F(RoundSimProgramTest, RoundsPrintSoundLinesTheSameBytesEachRunFromTheCardGeneratorsDeal) {
    constexpr int kRounds = BINGO_ROUNDSIM_PROGRAM_ROUNDS;
    const std::string command =
        std::string(BINGO_ROUNDSIM_PATH) + " --seed 7 --rounds " + std::to_string(kRounds) + " --cards 6";
    const ProgramRun first = RunProgram(command);
    ASSERT_EQ(first.status, 0);
    const std::vector<std::string> lines = Lines(first.output);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kRounds));
    for (std::size_t round = 0; round < lines.size(); ++round) {
        EXPECT_EQ(FaultsOf(lines[round]), "") << "round " << round + 1;
        EXPECT_EQ(At(Parsed(lines[round]), "roundTimes"), JsonValue(static_cast<int>(round)));
    }

    const ProgramRun drawn = RunProgram(std::string(BINGO_CARDGEN_PATH) + " --seed 7 --rounds 1 --cards 6");
    ASSERT_EQ(drawn.status, 0);
    const JsonValue dealt = Parsed(Lines(drawn.output).at(0));
    EXPECT_EQ(At(Parsed(lines[0]), "plan"), At(dealt, "plan"));
    EXPECT_EQ(At(Parsed(lines[0]), "cards"), At(dealt, "cards"));

    const ProgramRun second = RunProgram(command);
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(second.output, first.output);
}

TEST_F(RoundSimProgramTest, ABadCommandLineIsAUsageError) {
    const ProgramRun run = RunProgram(std::string(BINGO_ROUNDSIM_PATH) + " --seed 7 --cards 5");
    EXPECT_EQ(WEXITSTATUS(run.status), 2);
    EXPECT_EQ(run.output, "");
}

} // namespace
} // namespace bingo::tools::test
