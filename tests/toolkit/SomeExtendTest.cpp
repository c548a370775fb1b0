/*
 * Pins down the list, random and callback helpers of SomeExtend, including their results for empty
 * lists, missing functions and indexes out of range. The random tests replace the global random
 * source with a scripted one, so they can check both the result and the range requested for each
 * draw. Most other tests run tables of cases on copies of a list. Several expected lists fix the
 * exact order of the result, because some helpers reorder what they keep.
 */
#include "toolkit/base/SomeExtend.h"

#include "platform/core/Random.h"
#include "platform/core/RandomSource.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace bingo {
namespace {

// Hands out scripted values and records the range of every draw.
class RecordingRandom final : public plat::RandomSource {
public:
    std::deque<int> ints;
    std::deque<float> floats;
    std::vector<std::pair<int, int>> intRanges;
    std::vector<std::pair<float, float>> floatRanges;

    // The scripted value is returned without a check against the range, so a script must keep its
    // own values inside it.
    int NextInt(int min, int maxExclusive) override {
        // The range is noted before the value is taken, so even a draw that finds the script empty
        // is recorded.
        intRanges.emplace_back(min, maxExclusive);
        return Take(ints);
    }
    float NextFloat(float min, float max) override {
        floatRanges.emplace_back(min, max);
        return Take(floats);
    }

private:
    template <class T>
    static T Take(std::deque<T>& values) {
        // Calling front() on an empty deque is undefined. Throwing makes a test fail when the code
        // draws more often than its script foresees.
        if (values.empty()) {
            throw std::logic_error("no scripted value left");
        }
        const T value = values.front();
        values.pop_front();
        return value;
    }
};

// Installs the scripted source before each test and resets the global one afterwards, so no script
// leaks into a later test. The fixture keeps its own pointer to add values and read the recorded
// ranges.
class ScriptedDraws : public testing::Test {
protected:
    void SetUp() override { plat::Random::SetSource(random_); }
    void TearDown() override { plat::Random::Reset(); }

    std::shared_ptr<RecordingRandom> random_ = std::make_shared<RecordingRandom>();
};

// draws needs one value for each position from start to the end of the list, and none when start
// is at or past the end.
struct ConfuseCase {
    std::vector<int> list;
    int start;
    std::vector<int> draws;
    std::vector<int> expected;
};

using RandomConfuseTest = ScriptedDraws;

TEST_F(RandomConfuseTest, MakesOneDrawFromTheWholeTailPerPosition) {
    // Each position is swapped with the drawn index. In the last case positions 2 and 3 both draw
    // 3: the first swap turns {1, 2, 3, 4} into {1, 2, 4, 3}, and the second swaps 3 with itself.
    const std::vector<ConfuseCase> cases{
        {{7}, 0, {0}, {7}},
        {{1, 2, 3}, 3, {}, {1, 2, 3}},
        {{1, 2, 3}, 5, {}, {1, 2, 3}},
        {{1, 2, 3}, 0, {2, 0, 1}, {2, 1, 3}}, // [c b a], [b c a], [b a c]
        {{1, 2, 3, 4}, 2, {3, 3}, {1, 2, 4, 3}},
    };
    for (const auto& [list, start, draws, expected] : cases) {
        random_->ints.assign(draws.begin(), draws.end());
        random_->intRanges.clear();
        std::vector<int> shuffled = list;
        SomeExtend::RandomConfuse(shuffled, start);
        EXPECT_EQ(shuffled, expected);
        // The range stays the same for every position instead of shrinking as the shuffle
        // advances. With no draws this is an empty list, so a needless draw would fail the case.
        const std::vector<std::pair<int, int>> ranges(draws.size(), {start, static_cast<int>(list.size())});
        EXPECT_EQ(random_->intRanges, ranges);
    }
}

TEST_F(RandomConfuseTest, NeverMovesTheElementsBeforeTheStart) {
    constexpr int kCardNumbers = 24;
    constexpr int kStart = 5;
    std::vector<int> numbers(kCardNumbers);
    std::iota(numbers.begin(), numbers.end(), 1);
    // Scripts 19 draws, one for each position from 5 to 23, with the values 23, 22 and 21 in turn.
    // They lie inside the range from 5 up to but not including 24.
    for (int i = kStart; i < kCardNumbers; ++i) {
        random_->ints.push_back(kCardNumbers - 1 - (i % 3));
    }
    SomeExtend::RandomConfuse(numbers, kStart);
    for (int i = 0; i < kStart; ++i) {
        EXPECT_EQ(numbers[static_cast<std::size_t>(i)], i + 1);
    }
    std::vector<int> sorted = numbers;
    std::ranges::sort(sorted);
    EXPECT_EQ(sorted.back(), kCardNumbers);
    // An empty script shows that no draw was left out; one too many would have thrown.
    EXPECT_TRUE(random_->ints.empty());
}

using RandomGetTest = ScriptedDraws;

TEST_F(RandomGetTest, PicksTheDrawnIndexAndRemovesItWhenAsked) {
    std::vector<int> list{10, 20, 30};
    // Index 1 gives 20 and leaves the list alone; index 2 then gives 30 and removes it. Both draws
    // cover three elements, because the first call removed nothing.
    random_->ints = {1, 2};
    EXPECT_EQ(SomeExtend::RandomGet(list, false), 20);
    EXPECT_EQ(list, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(SomeExtend::RandomGet(list, true), 30);
    EXPECT_EQ(list, (std::vector<int>{10, 20}));
    EXPECT_EQ(random_->intRanges, (std::vector<std::pair<int, int>>{{0, 3}, {0, 3}}));

    std::vector<std::shared_ptr<int>> empty;
    EXPECT_EQ(SomeExtend::RandomGet(empty, true), nullptr);
    // Still two ranges: an empty list gives the default value without a draw.
    EXPECT_EQ(random_->intRanges.size(), 2U);
}

struct ProbabilityCase {
    std::vector<float> weights;
    float draw;
    int expected;
};

using RandomGetIndexByProbabilityTest = ScriptedDraws;

TEST_F(RandomGetIndexByProbabilityTest, ReturnsTheFirstIndexWhoseRunningSumReachesTheDraw) {
    // For {1, 2, 3} the running sums are 1, 3 and 6, so a draw of 3.0 stops at index 1 and 3.5
    // goes on to index 2. A draw of exactly 0 gives index 0 even when its weight is 0, as in {0,
    // 0, 5}.
    const std::vector<ProbabilityCase> cases{
        {{1, 2, 3}, 0.0F, 0}, {{1, 2, 3}, 1.0F, 0}, {{1, 2, 3}, 1.5F, 1}, {{1, 2, 3}, 3.0F, 1},
        {{1, 2, 3}, 3.5F, 2}, {{1, 2, 3}, 6.0F, 2}, {{0, 0, 5}, 0.0F, 0}, {{0, 0, 5}, 0.1F, 2},
        {{0, 0, 5}, 5.0F, 2}, {{1, 1}, 1.0F, 0},    {{1, 1}, 1.5F, 1},
    };
    for (const auto& [weights, draw, expected] : cases) {
        random_->floats = {draw};
        random_->floatRanges.clear();
        EXPECT_EQ(SomeExtend::RandomGetIndexByProbability(weights), expected) << draw;
        // The draw must span 0 to the sum of the weights. These small whole numbers add up exactly
        // as floats, so plain equality works.
        const float total = std::accumulate(weights.begin(), weights.end(), 0.0F);
        EXPECT_EQ(random_->floatRanges, (std::vector<std::pair<float, float>>{{0.0F, total}}));
    }
}

TEST_F(RandomGetIndexByProbabilityTest, GivesZeroWithoutADrawForNoWeights) {
    // Zero is no valid index into an empty list, so a caller has to check for emptiness itself.
    EXPECT_EQ(SomeExtend::RandomGetIndexByProbability({}), 0);
    EXPECT_TRUE(random_->floatRanges.empty());
}

struct RemovalCase {
    const char* label;
    std::vector<int> list;
    std::function<void(std::vector<int>&)> remove;
    std::vector<int> expected;
};

TEST(SomeExtendRemovals, SwapRemovedElementsToTheTail) {
    const auto isEven = [](int value) { return value % 2 == 0; };
    // A removed element's place is filled from the tail, so order is not kept: RemoveBy gives {1,
    // 5, 3} rather than {1, 3, 5}. An unset function or an empty exception list removes nothing,
    // and Swap ignores a pair with an index outside the list.
    const std::vector<RemovalCase> cases{
        {"RemoveBy", {1, 2, 3, 4, 5}, [&](auto& list) { SomeExtend::RemoveBy(list, isEven); }, {1, 5, 3}},
        {"RemoveByAll", {2, 4}, [&](auto& list) { SomeExtend::RemoveBy(list, isEven); }, {}},
        {"RemoveByNoFunction",
         {1, 2},
         [](auto& list) { SomeExtend::RemoveBy(list, std::function<bool(int)>()); },
         {1, 2}},
        {"ExceptList_NSO",
         {1, 2, 3, 4},
         [](auto& list) { SomeExtend::ExceptList_NSO(list, {1}); },
         {4, 2, 3}},
        {"ExceptList_NSOEmpty", {1, 2}, [](auto& list) { SomeExtend::ExceptList_NSO(list, {}); }, {1, 2}},
        {"DistinctList",
         {1, 2, 1, 3, 1},
         [](auto& list) { SomeExtend::DistinctList(list, std::equal_to<int>()); },
         {1, 2, 3}},
        {"DistinctListPairs",
         {5, 5, 6, 6},
         [](auto& list) { SomeExtend::DistinctList(list, std::equal_to<int>()); },
         {5, 6}},
        {"SwapOutside", {1, 2}, [](auto& list) { SomeExtend::Swap(list, 0, 2); }, {1, 2}},
        {"SwapNegative", {1, 2}, [](auto& list) { SomeExtend::Swap(list, -1, 1); }, {1, 2}},
        {"Swap", {1, 2}, [](auto& list) { SomeExtend::Swap(list, 1, 0); }, {2, 1}},
    };
    for (const auto& [label, list, remove, expected] : cases) {
        // The cases are const, so each removal works on a copy.
        std::vector<int> changed = list;
        remove(changed);
        EXPECT_EQ(changed, expected) << label;
    }
}

struct ByCountCase {
    int count;
    bool delet;
    std::vector<std::string> taken;
    std::vector<std::string> left;
};

TEST(SomeExtendGetByCount, TakesTheFirstElements) {
    // A count of 5 is cut to the three elements there are, while 0 and -1 take nothing. With delet
    // false the list stays whole.
    const std::vector<ByCountCase> cases{
        {2, true, {"x", "y"}, {"z"}},
        {5, true, {"x", "y", "z"}, {}},
        {2, false, {"x", "y"}, {"x", "y", "z"}},
        {0, true, {}, {"x", "y", "z"}},
        {-1, true, {}, {"x", "y", "z"}},
    };
    for (const auto& [count, delet, taken, left] : cases) {
        std::vector<std::string> list{"x", "y", "z"};
        EXPECT_EQ(SomeExtend::GetByCount(list, count, delet), taken) << count;
        EXPECT_EQ(list, left) << count;
    }
    std::vector<int> empty;
    EXPECT_TRUE(SomeExtend::GetByCount(empty, 2, true).empty());
}

TEST(SomeExtendEnds, GiveTheDefaultForEmptyLists) {
    std::vector<int> numbers;
    std::vector<std::shared_ptr<int>> objects;
    // An empty list gives zero or a null pointer instead of failing, so a caller cannot tell that
    // result from a stored zero or null.
    EXPECT_EQ(SomeExtend::Last(numbers), 0);
    EXPECT_EQ(SomeExtend::PopTail(numbers), 0);
    EXPECT_EQ(SomeExtend::Last(objects), nullptr);
    EXPECT_EQ(SomeExtend::PopTail(objects), nullptr);
    EXPECT_TRUE(SomeExtend::IsEmpty(numbers));
    EXPECT_TRUE(SomeExtend::IsEmpty(std::optional<std::vector<int>>()));

    numbers = {1, 2};
    // Last leaves the element in place, so PopTail returns the same 2 and then removes it.
    EXPECT_EQ(SomeExtend::Last(numbers), 2);
    EXPECT_EQ(SomeExtend::PopTail(numbers), 2);
    EXPECT_EQ(numbers, std::vector<int>{1});
}

TEST(SomeExtendFolds, VisitEveryElementInOrder) {
    const std::vector<int> numbers{3, 9, 2, 9};
    std::vector<std::pair<int, int>> compared;
    const int max = SomeExtend::Max(numbers, [&](int kept, int element) {
        compared.emplace_back(kept, element);
        return element > kept;
    });
    EXPECT_EQ(max, 9);
    // The first element is the starting value and is also compared with itself, hence the pair {3,
    // 3}. The callback gets the kept value first, and true replaces it.
    EXPECT_EQ(compared, (std::vector<std::pair<int, int>>{{3, 3}, {3, 9}, {9, 2}, {9, 9}}));
    EXPECT_EQ(SomeExtend::Max(std::vector<int>{}, std::less<int>()), 0);
    EXPECT_EQ(SomeExtend::Sum(numbers, std::plus<int>()), 23);
    EXPECT_EQ(SomeExtend::GetCount(numbers, [](int value) { return value == 9; }), 2);
    EXPECT_EQ(SomeExtend::GetCount(numbers, std::function<bool(int)>()), 0);
    EXPECT_EQ(SomeExtend::MyConvert(numbers, [](int value) { return std::to_string(value); }),
              (std::vector<std::string>{"3", "9", "2", "9"}));
    // Without a function MyConvert gives an empty list, whereas MyClone below returns the elements
    // unchanged.
    EXPECT_TRUE(SomeExtend::MyConvert(numbers, std::function<int(int)>()).empty());
    EXPECT_EQ(SomeExtend::MyClone(numbers, [](int value) { return -value; }),
              (std::vector<int>{-3, -9, -2, -9}));
    EXPECT_EQ(SomeExtend::MyClone(numbers, std::function<int(int)>()), numbers);
    EXPECT_EQ(SomeExtend::ToList(std::array{4, 5}), (std::vector<int>{4, 5}));
}

TEST(SomeExtendGetIntersectAB, KeepsTheOrderAndRepeatsOfB) {
    // The result follows the second list: 2 is found, 3 is dropped, then 2 and 1 are found, which
    // gives {2, 2, 1}.
    EXPECT_EQ(SomeExtend::GetIntersectAB<int>({1, 2}, {2, 3, 2, 1}), (std::vector<int>{2, 2, 1}));
    std::vector<std::pair<int, int>> matched;
    // The predicate receives the element of the second list first; swapped arguments would compare
    // 1 with 100.
    const auto tens = SomeExtend::GetIntersectAB<int>({1, 2}, {10, 30, 20}, [&](int ofB, int ofA) {
        matched.emplace_back(ofB, ofA);
        return ofB == ofA * 10;
    });
    EXPECT_EQ(tens, (std::vector<int>{10, 20}));
    EXPECT_EQ(matched.front(), std::make_pair(10, 1));
}

TEST(SomeExtendOperation, StopsAfterTheFirstFalse) {
    std::vector<int> numbers{5, 6, 7};
    std::vector<std::pair<int, int>> visited;
    SomeExtend::Operation(numbers, [&](int index, int value) { visited.emplace_back(index, value); });
    EXPECT_EQ(visited, (std::vector<std::pair<int, int>>{{0, 5}, {1, 6}, {2, 7}}));
    visited.clear();
    // A callback that returns bool can end the walk. The element that gives false, here 6, has
    // still been visited.
    SomeExtend::Operation(numbers, [&](int index, int value) {
        visited.emplace_back(index, value);
        return value != 6;
    });
    EXPECT_EQ(visited, (std::vector<std::pair<int, int>>{{0, 5}, {1, 6}}));
    // Taking the value by reference lets the callback change the list in place.
    SomeExtend::Operation(numbers, [](int /*index*/, int& value) { value *= 2; });
    EXPECT_EQ(numbers, (std::vector<int>{10, 12, 14}));
}

TEST(SomeExtendMyInvoke, CallsOnlyASetCallback) {
    int calls = 0;
    // The unset function adds nothing, the next call adds 2 because its flag is true, and the
    // plain lambda adds 1, which makes 3.
    SomeExtend::MyInvoke(std::function<void(int, bool)>(), 1, true);
    SomeExtend::MyInvoke(
        std::function<void(int, bool)>([&](int value, bool flag) { calls += flag ? value : 0; }), 2, true);
    SomeExtend::MyInvoke([&] { ++calls; });
    EXPECT_EQ(calls, 3);
}

} // namespace
} // namespace bingo
