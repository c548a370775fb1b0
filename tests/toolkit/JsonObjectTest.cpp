/*
 * Checks how JsonObject stores and finds its entries, first on objects of three sizes and then
 * once on an object read from text. The fixture fills an object with "k0", "k1" and so on, each
 * holding its own number, so a test can work out the expected key list and values from the size
 * alone. Each test then changes the object and compares both the order seen by iteration and the
 * result of Find, because the two could disagree after a change. The last test sends a repeated
 * key through JsonReader and expects the same outcome as Set gives.
 */
#include "toolkit/base/JsonReader.h"
#include "toolkit/base/JsonValue.h"

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include <gmock/gmock.h>

namespace bingo {
namespace {

using ::testing::ElementsAreArray;

std::string Key(int number) {
    return "k" + std::to_string(number);
}

std::vector<std::string> Keys(const JsonObject& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object) {
        keys.push_back(key);
    }
    return keys;
}

// Objects small and large enough to be looked up in either way.
class JsonObjectOfSize : public testing::TestWithParam<int> {
protected:
    // "k0": 0, "k1": 1, ... in that order.
    static JsonObject Numbered(int count) {
        JsonObject object;
        for (int number = 0; number < count; ++number) {
            object.Set(Key(number), number);
        }
        return object;
    }

    static std::vector<std::string> NumberedKeys(int count) {
        std::vector<std::string> keys;
        for (int number = 0; number < count; ++number) {
            keys.push_back(Key(number));
        }
        return keys;
    }

    // The test framework sets the parameter before it constructs the fixture, so GetParam can be
    // called in a member initialiser.
    const int size_ = GetParam();
};

TEST_P(JsonObjectOfSize, RepeatedKeyKeepsItsFirstPlaceAndTakesTheLastValue) {
    JsonObject object = Numbered(size_);
    // The sizes start at 3, so Key(1) and Key(size_ - 1) are different keys and the last one still
    // holds its number.
    object.Set(Key(1), "again");
    EXPECT_THAT(Keys(object), ElementsAreArray(NumberedKeys(size_)));
    EXPECT_EQ(*object.Find(Key(1)), JsonValue("again"));
    EXPECT_EQ(*object.Find(Key(size_ - 1)), JsonValue(size_ - 1));
    EXPECT_EQ(object.Find("missing"), nullptr);
}

TEST_P(JsonObjectOfSize, BuiltFromEntriesResolvesRepeatedKeysAsSetDoes) {
    std::vector<JsonObject::Entry> entries;
    JsonObject setOneByOne;
    const auto add = [&](std::string key, JsonValue value) {
        // The entry is copied here first, because the next line moves from both key and value.
        entries.emplace_back(key, value);
        setOneByOne.Set(std::move(key), std::move(value));
    };
    for (int number = 0; number < size_; ++number) {
        add(Key(number), number);
        // Repeats a key that is already present: 2 repeats k1, 5 repeats k2 and 8 repeats k4. The
        // expected key order therefore stays that of the numbers.
        if (number % 3 == 2) {
            add(Key(number / 2), "again " + std::to_string(number));
        }
    }
    // For size 3 the full list is k0, k1, k2, k1 "again 2", k2 "last", which leaves three entries.
    add(Key(size_ - 1), "last");

    const JsonObject built(std::move(entries));
    EXPECT_EQ(built, setOneByOne);
    EXPECT_THAT(Keys(built), ElementsAreArray(NumberedKeys(size_)));
    EXPECT_EQ(*built.Find(Key(size_ - 1)), JsonValue("last"));
}

TEST_P(JsonObjectOfSize, RemoveKeepsTheOrderAndEveryOtherKeyFound) {
    JsonObject object = Numbered(size_);
    // An entry with neighbours on both sides: index 1 of 3, 50 of 100 or 2500 of 5000.
    const int removed = size_ / 2;
    EXPECT_TRUE(object.Remove(Key(removed)));
    EXPECT_FALSE(object.Remove(Key(removed)));
    std::vector<std::string> expected = NumberedKeys(size_);
    expected.erase(expected.begin() + removed);
    EXPECT_THAT(Keys(object), ElementsAreArray(expected));
    // Looks up each key, since the entries behind the removed one have moved up by one place and
    // must still be found.
    for (int number = 0; number < size_; ++number) {
        const JsonValue* found = object.Find(Key(number));
        if (number == removed) {
            EXPECT_EQ(found, nullptr);
        } else {
            // Stops the test here, as the next line dereferences the pointer.
            ASSERT_NE(found, nullptr) << Key(number);
            EXPECT_EQ(*found, JsonValue(number));
        }
    }

    object.Set(Key(removed), "back");
    expected.push_back(Key(removed));
    EXPECT_THAT(Keys(object), ElementsAreArray(expected)) << "a removed key comes back at the end";
    EXPECT_EQ(*object.Find(Key(removed)), JsonValue("back"));
}

TEST_P(JsonObjectOfSize, RemovesAnEntryNamedByItsOwnKey) {
    JsonObject object = Numbered(size_);
    // The key passed in is stored in the very entry that goes away, so Remove has to work although
    // its argument may not outlive the removal.
    EXPECT_TRUE(object.Remove(object.begin()->first));
    EXPECT_EQ(object.size(), static_cast<std::size_t>(size_ - 1));
    EXPECT_EQ(object.Find(Key(0)), nullptr);
    EXPECT_EQ(*object.Find(Key(size_ - 1)), JsonValue(size_ - 1));
}

TEST_P(JsonObjectOfSize, CopiesAreIndependent) {
    const JsonObject original = Numbered(size_);
    JsonObject copy = original;
    *copy.Find(Key(0)) = "changed";
    copy.Remove(Key(1));
    JsonObject assigned;
    assigned = copy;
    // Set after the assignment, so "added" must not turn up in assigned.
    copy.Set("added", true);

    EXPECT_EQ(original, Numbered(size_));
    EXPECT_EQ(*assigned.Find(Key(0)), JsonValue("changed"));
    EXPECT_EQ(assigned.Find(Key(1)), nullptr);
    EXPECT_EQ(assigned.Find("added"), nullptr);
    EXPECT_EQ(*assigned.Find(Key(size_ - 1)), JsonValue(size_ - 1));
}

INSTANTIATE_TEST_SUITE_P(Sizes, JsonObjectOfSize, testing::Values(3, 100, 5000));

TEST(JsonReader, ManyKeysResolveARepeatedKeyAsFewDo) {
    std::string text = "{";
    constexpr int kKeys = 5000;
    for (int number = 0; number < kKeys; ++number) {
        // Each member ends with a comma, which is valid because one more member follows after the
        // loop.
        text += "\"" + Key(number) + "\":" + std::to_string(number) + ",";
    }
    text += "\"" + Key(7) + "\":\"last\"}";
    const auto value = JsonReader::Parse(text, JsonReader::TrailingText::Refuse);
    ASSERT_TRUE(value.has_value());
    const auto* object = value->If<JsonObject>();
    ASSERT_NE(object, nullptr);
    // 5001 members were written, but the repeated k7 adds no entry.
    EXPECT_EQ(object->size(), static_cast<std::size_t>(kKeys));
    EXPECT_EQ(std::next(object->begin(), 7)->first, Key(7));
    EXPECT_EQ(*object->Find(Key(7)), JsonValue("last"));
    EXPECT_EQ(*object->Find(Key(kKeys - 1)), JsonValue(kKeys - 1));
}

} // namespace
} // namespace bingo
