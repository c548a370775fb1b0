/*
 * Tests the static Random calls with a seeded generator and with a ScriptedRandom that hands out
 * queued values. The seeded tests check repeatability and bounds over many draws, while the
 * scripted ones check exact results and whether a value is consumed. Seed and SetSource change
 * state behind static calls, so each test sets up its own source and the fixture resets it
 * afterwards.
 */
#include "platform/core/Random.h"

#include "platform/testing/ScriptedRandom.h"

#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace plat {
namespace {

class RandomTest : public ::testing::Test {
protected:
    // A seed or script left in place would carry over into the next test of the same process.
    void TearDown() override { Random::Reset(); }
};

constexpr int kDraws = 2000;

TEST_F(RandomTest, SeededGeneratorRepeatsItsSequence) {
    const auto draw = [] {
        std::vector<int> values;
        for (int i = 0; i < 20; ++i) {
            values.push_back(Random::Range(0, 1000));
        }
        return values;
    };
    Random::Seed(1234);
    const auto first = draw();
    Random::Seed(1234);
    EXPECT_EQ(draw(), first);
    Random::Seed(4321);
    // Twenty draws from a thousand values make an accidental match practically impossible.
    EXPECT_NE(draw(), first);
}

TEST_F(RandomTest, IntegerRangeExcludesItsMaximum) {
    Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < kDraws; ++i) {
        seen.insert(Random::Range(-2, 3));
    }
    // With 2000 draws over five values, each reachable value is practically certain to turn up, so
    // the set shows both that -2 is included and that 3 is not.
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST_F(RandomTest, EmptyIntegerRangeGivesTheMinimumWithoutDrawing) {
    const auto script = std::make_shared<ScriptedRandom>(std::initializer_list<int>{4});
    Random::SetSource(script);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    // The queued 4 is still there, so neither the empty nor the reversed range touched the source.
    EXPECT_EQ(script->remainingInts(), 1U);
}

TEST_F(RandomTest, FloatRangeIncludesBothEnds) {
    Random::Seed(99);
    for (int i = 0; i < kDraws; ++i) {
        const float value = Random::Range(1.5f, 2.5f);
        ASSERT_GE(value, 1.5f);
        ASSERT_LE(value, 2.5f);
        const float unit = Random::Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
    }
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

TEST_F(RandomTest, ScriptedSourceHandsOutExactValues) {
    const auto script = std::make_shared<ScriptedRandom>(std::initializer_list<int>{3, 0, 9},
                                                         std::initializer_list<float>{0.25f, 1.0f});
    Random::SetSource(script);
    EXPECT_EQ(Random::Range(0, 10), 3);
    EXPECT_EQ(Random::Range(0, 10), 0);
    EXPECT_EQ(Random::Range(0, 10), 9);
    EXPECT_EQ(Random::Value(), 0.25f);
    EXPECT_EQ(Random::Range(0.0f, 1.0f), 1.0f);

    script->PushInts({2});
    EXPECT_THROW(static_cast<void>(Random::Range(0, 2)), std::logic_error) << "2 is outside [0, 2)";
    EXPECT_EQ(script->remainingInts(), 1U) << "a rejected value stays queued";
    // The 2 refused by [0, 2) is still first in the queue and fits [0, 3).
    EXPECT_EQ(Random::Range(0, 3), 2);
    EXPECT_THROW(static_cast<void>(Random::Range(0, 3)), std::logic_error) << "script exhausted";
    EXPECT_THROW(static_cast<void>(Random::Value()), std::logic_error);
    script->PushFloats({2.0f});
    EXPECT_THROW(static_cast<void>(Random::Value()), std::logic_error);
}

} // namespace
} // namespace plat
