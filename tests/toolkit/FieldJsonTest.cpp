/*
 * Exercises the mapping between records and JSON text that is driven by a type's Fields() tuple
 * and, for enumerations, by the table that EnumEntries returns. Profile gathers scalars, texts,
 * enumerations, a nested record, optionals and lists, and FilledProfile gives each member a value
 * other than its default, so a member lost on the way shows up in a comparison. The tests write
 * and read whole records, then pin the lenient cases (missing, unknown, null or differently cased
 * keys) and the inputs that must throw.
 */
#include "toolkit/base/EnumNames.h"
#include "toolkit/base/Field.h"
#include "toolkit/base/JsonError.h"
#include "toolkit/base/MiniJsonExtensions.h"
#include "toolkit/base/NullableText.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bingo {
namespace {

using MJ = MiniJsonExtensions;

enum class Colour : std::int32_t { Red = 0, Green = 1, Blue = 2 };

constexpr auto kColourNames = std::to_array<EnumEntry<Colour>>({
    {Colour::Red, "Red"},
    {Colour::Green, "Green"},
    {Colour::Blue, "Blue"},
});

// The argument serves only to pick the overload for this enumeration; its value is not read.
constexpr std::span<const EnumEntry<Colour>> EnumEntries(Colour /*tag*/) {
    return kColourNames;
}

struct Badge {
    std::int32_t level = 0;
    std::string title;

    bool operator==(const Badge&) const = default;

    static constexpr auto Fields() {
        return std::tuple{Field("level", &Badge::level), Field("title", &Badge::title)};
    }
};

struct Profile {
    bool active = false;
    std::int32_t rank = 0;
    std::int64_t coins = 0;
    float ratio = 0.0F;
    double precise = 0.0;
    // The default is not empty text, so the tests can tell a missing key, which leaves "guest",
    // from a null, which gives "".
    std::string name = "guest";
    NullableText note;
    Colour colour = Colour::Red;
    Colour favourite = Colour::Red;
    Badge badge;
    std::optional<Badge> spare;
    std::vector<std::int32_t> scores;
    std::optional<std::vector<Colour>> palette;

    bool operator==(const Profile&) const = default;

    // The tuple order sets the key order of the output. Both enumeration members have the same
    // type, but only favourite asks for EnumForm::Name: Blue in colour is written as 2, while
    // Green in favourite is written as "Green".
    static constexpr auto Fields() {
        return std::tuple{Field("active", &Profile::active),
                          Field("rank", &Profile::rank),
                          Field("coins", &Profile::coins),
                          Field("ratio", &Profile::ratio),
                          Field("precise", &Profile::precise),
                          Field("name", &Profile::name),
                          Field("note", &Profile::note),
                          Field("colour", &Profile::colour),
                          Field("favourite", &Profile::favourite, EnumForm::Name),
                          Field("badge", &Profile::badge),
                          Field("spare", &Profile::spare),
                          Field("scores", &Profile::scores),
                          Field("palette", &Profile::palette)};
    }
};

Profile FilledProfile() {
    Profile profile;
    profile.active = true;
    profile.rank = -3;
    // An odd number above 2^53, which a double cannot hold, so a detour through floating point
    // would change its last digit.
    profile.coins = 12345678901234567;
    profile.ratio = 0.1F;
    profile.precise = 2.5;
    profile.name = "Ann \"A\"";
    profile.note = "x";
    profile.colour = Colour::Blue;
    profile.favourite = Colour::Green;
    profile.badge = {2, "gold"};
    profile.spare = Badge{1, ""};
    profile.scores = {1, 2};
    profile.palette = std::vector{Colour::Green};
    return profile;
}

TEST(FieldJson, WritesFieldsByNameInDeclarationOrder) {
    // The ratio has to come out as 0.1, the short text that identifies the float, and not as the
    // longer digits of its value widened to double. The palette entry is written as 1 because list
    // elements take the number form here.
    EXPECT_EQ(
        MJ::NewToJson(FilledProfile()),
        R"({"active":true,"rank":-3,"coins":12345678901234567,"ratio":0.1,"precise":2.5,"name":"Ann \"A\"",)"
        R"("note":"x","colour":2,"favourite":"Green","badge":{"level":2,"title":"gold"},)"
        R"("spare":{"level":1,"title":""},"scores":[1,2],"palette":[1]})");
}

TEST(FieldJson, WritesAbsentValuesAsNull) {
    // An empty list and an absent list stay apart in the text: scores gives [] and palette gives
    // null. Zero floating-point values are written without a decimal point.
    EXPECT_EQ(
        MJ::NewToJson(Profile{}),
        R"({"active":false,"rank":0,"coins":0,"ratio":0,"precise":0,"name":"guest","note":null,"colour":0,)"
        R"("favourite":"Red","badge":{"level":0,"title":""},"spare":null,"scores":[],"palette":null})");
}

TEST(FieldJson, RoundTripsARecord) {
    const Profile profile = FilledProfile();
    // The decoder returns an optional, and an empty one never equals a record, so these
    // comparisons also prove that something was decoded.
    EXPECT_EQ(MJ::NewDecodeJosn<Profile>(MJ::NewToJson(profile)), profile);
    EXPECT_EQ(MJ::NewDecodeJosn<Profile>(MJ::NewToJson(Profile{})), Profile{});
}

TEST(FieldJson, LeavesMissingMembersAtTheirDefaultsAndIgnoresUnknownKeys) {
    const auto profile = MJ::NewDecodeJosn<Profile>(R"({"rank":5, "colour":1, "unknown":[1]})");
    ASSERT_TRUE(profile.has_value());
    Profile expected;
    expected.rank = 5;
    expected.colour = Colour::Green;
    EXPECT_EQ(*profile, expected);
}

TEST(FieldJson, MatchesKeysIgnoringLetterCaseWhenNoneMatchesExactly) {
    EXPECT_EQ(MJ::NewDecodeJosn<Profile>(R"({"RANK":4})").value().rank, 4);
    // The exact key wins although the other spelling comes first in the text: the result is 6, not
    // 4.
    EXPECT_EQ(MJ::NewDecodeJosn<Profile>(R"({"Rank":4, "rank":6})").value().rank, 6);
}

// Reading takes either form whatever form the field is written in, and names match without regard
// to letter case. A number with no table entry, such as 7, is kept as it is, but an unknown name
// throws because there is no value to store.
TEST(FieldJson, ReadsEnumerationsFromNumbersOrNames) {
    EXPECT_EQ(MJ::NewDecodeJosn<Profile>(R"({"colour":2})").value().colour, Colour::Blue);
    EXPECT_EQ(MJ::NewDecodeJosn<Profile>(R"({"colour":"Blue"})").value().colour, Colour::Blue);
    EXPECT_EQ(MJ::NewDecodeJosn<Profile>(R"({"favourite":"green"})").value().favourite, Colour::Green);
    EXPECT_EQ(MJ::NewDecodeJosn<Profile>(R"({"favourite":7})").value().favourite, static_cast<Colour>(7));
    EXPECT_THROW((void)MJ::NewDecodeJosn<Profile>(R"({"colour":"Purple"})"), JsonError);
}

TEST(FieldJson, ReadsNullAsTheAbsentValue) {
    // Null resets a member to the empty value of its type instead of leaving the default: name
    // becomes "", not "guest", and the badge becomes a default Badge.
    const auto profile = MJ::NewDecodeJosn<Profile>(
        R"({"note":null, "name":null, "spare":null, "palette":null, "scores":null, "badge":null})");
    ASSERT_TRUE(profile.has_value());
    EXPECT_TRUE(profile->note.IsNull());
    EXPECT_EQ(profile->name, "");
    EXPECT_FALSE(profile->spare.has_value());
    EXPECT_FALSE(profile->palette.has_value());
    EXPECT_TRUE(profile->scores.empty());
    EXPECT_EQ(profile->badge, Badge{});
}

TEST(FieldJson, FailsOnValuesThatDoNotMapNamingTheField) {
    // Each text has a known key with a value of the wrong kind. Nothing is converted on the way,
    // so "1,2" is not split into a list and 5 does not become text.
    for (const char* text : {R"({"scores":"1,2"})", R"({"badge":[1]})", R"({"name":5})", R"({"rank":"five"})",
                             R"({"spare":{"level":{}}})"}) {
        EXPECT_THROW((void)MJ::NewDecodeJosn<Profile>(text), JsonError) << text;
    }
    try {
        (void)MJ::NewDecodeJosn<Profile>(R"({"spare":{"level":[]}})");
        ADD_FAILURE() << "a list was read as a number";
    } catch (const JsonError& error) {
        // The path runs from the outer field to the inner one, so a fault in a nested record can
        // be traced to its member.
        EXPECT_THAT(error.what(), testing::HasSubstr("spare: level:"));
    }
}

TEST(FieldJson, DecodesListsOfRecords) {
    const std::vector<Badge> badges{{1, ""}, {0, "b"}};
    EXPECT_EQ(MJ::NewDecodeJosn<std::vector<Badge>>(R"([{"level":1}, {"title":"b"}])"), badges);
    EXPECT_EQ(MJ::NewToJson(badges), R"([{"level":1,"title":""},{"level":0,"title":"b"}])");
}

TEST(NewDecodeJosn, GivesNoneForNullOrNoTextAndFailsOnMalformedText) {
    // Null and empty text mean that there is no record, which differs from "{}", where a record
    // with its defaults is returned.
    EXPECT_FALSE(MJ::NewDecodeJosn<Badge>(MJ::ToJson(nullptr)).has_value());
    EXPECT_FALSE(MJ::NewDecodeJosn<Badge>("").has_value());
    EXPECT_THROW((void)MJ::NewDecodeJosn<Badge>(R"({"level":)"), JsonError);
    // The object before the tail is complete, yet decoding fails: the whole text has to be one
    // JSON value.
    EXPECT_THROW((void)MJ::NewDecodeJosn<Badge>(R"({"level":1} tail)"), JsonError);
    EXPECT_THROW((void)MJ::NewDecodeJosn<Badge>("[1]"), JsonError);
    // Absent text has to be taken out of its NullableText first, which fails.
    const NullableText absent = MJ::GetString(JsonObject{{"Msg", nullptr}}, "Msg");
    EXPECT_THROW((void)MJ::NewDecodeJosn<Badge>(absent.Value()), NullTextError);
}

TEST(NewToJson, GivesEmptyTextForAnAbsentSource) {
    // An empty optional at the root gives empty text, not null as it does inside a record. The
    // decoder reads that text back as no record.
    EXPECT_EQ(MJ::NewToJson(std::optional<Badge>()), "");
    EXPECT_EQ(MJ::NewToJson(std::optional<Badge>(Badge{3, "c"})), R"({"level":3,"title":"c"})");
}

} // namespace
} // namespace bingo
