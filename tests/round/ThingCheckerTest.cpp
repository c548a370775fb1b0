/*
 * Runs ThingChecker against the account store and checks what it keeps, for which account, and
 * what it makes of text it cannot use. The tests write through AddDoting, then look through
 * ThingIsDo or at the raw text from Stored. The account manager is shared static state, so the
 * account opened last decides what the later calls see, and Reopen is how a test changes accounts
 * or has the text read again.
 */
#include "round/ThingChecker.h"

#include "data/storage/AccountDataManager.h"
#include "tests/round/KXCommonFunctionFixture.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <string>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

class ThingCheckerTest : public KXCommonFunctionFixture {
protected:
    static constexpr std::string_view kUnlockThing = "datakey_3024";

    static void Reopen(std::string_view userId) {
        AccountDataManager::Close(true);
        AccountDataManager::Init(userId, {});
    }
    static std::string Stored() { return AccountDataManager::GetString(ThingChecker::saveDakey, ""); }
    // Counts just the errors whose text starts with "ThingChecker", so errors logged by other code
    // do not disturb a comparison of two counts.
    [[nodiscard]] std::size_t ErrorsAboutThings() const {
        std::size_t count = 0;
        for (const auto& entry : console_.entries()) {
            count += entry.type == plat::LogType::Error && entry.text.starts_with("ThingChecker") ? 1 : 0;
        }
        return count;
    }
};

TEST_F(ThingCheckerTest, AThingDoneIsKeptAsAJsonObjectInTheAccount) {
    EXPECT_FALSE(ThingChecker::ThingIsDo(kUnlockThing));
    ThingChecker::AddDoting(kUnlockThing, "1", false);
    EXPECT_TRUE(ThingChecker::ThingIsDo(kUnlockThing));
    EXPECT_EQ(Stored(), "") << "not stored without a save";

    ThingChecker::AddDoting("tip", "shown twice", true);
    const auto stored = MiniJsonExtensions::DecodeJson(Stored());
    ASSERT_TRUE(stored.has_value()) << Stored();
    EXPECT_EQ(MiniJsonExtensions::GetString(stored, kUnlockThing), NullableText("1"));
    EXPECT_EQ(MiniJsonExtensions::GetString(stored, "tip"), NullableText("shown twice"));
}

TEST_F(ThingCheckerTest, EachAccountReadsItsOwnThings) {
    ThingChecker::AddDoting(kUnlockThing, "1", true);
    Reopen("player-2");
    EXPECT_FALSE(ThingChecker::ThingIsDo(kUnlockThing)) << "another account";
    ThingChecker::AddDoting("other", "", true);

    Reopen("player-1");
    EXPECT_TRUE(ThingChecker::ThingIsDo(kUnlockThing));
    EXPECT_FALSE(ThingChecker::ThingIsDo("other"));
}

TEST_F(ThingCheckerTest, ADamagedTextIsLoggedOnceAndCountsAsNothingDone) {
    // Three kinds of damage: text that does not parse, valid JSON that is an array instead of an
    // object, and an object whose value is a number instead of a string.
    for (const char* damaged : {"{not json", "[1, 2]", R"({"datakey_3024": 1})"}) {
        AccountDataManager::SetString(ThingChecker::saveDakey, damaged, true);
        Reopen("player-1");
        // Taken anew on each pass, since the console keeps the errors of earlier passes. Two
        // lookups follow, and together they may add just one error.
        const std::size_t errorsBefore = ErrorsAboutThings();

        EXPECT_FALSE(ThingChecker::ThingIsDo(kUnlockThing)) << damaged;
        EXPECT_FALSE(ThingChecker::ThingIsDo("tip")) << damaged;
        EXPECT_EQ(ErrorsAboutThings(), errorsBefore + 1) << damaged;

        ThingChecker::AddDoting("tip", "1", true);
        EXPECT_TRUE(ThingChecker::ThingIsDo("tip")) << damaged;
        EXPECT_TRUE(MiniJsonExtensions::DecodeJson(Stored()).has_value()) << "a save mends the text";
    }
}

} // namespace
} // namespace bingo::test
