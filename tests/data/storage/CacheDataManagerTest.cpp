/*
 * Checks an in-memory cache of values of any type, whose entries expire by the wall clock. Expiry
 * is not checked on reading: each frame looks at one key and removes it if its time is up, so a
 * full round takes as many frames as there are keys. The tests therefore move the fixed clock
 * first and then run enough frames to reach every key.
 */
#include "data/storage/CacheDataManager.h"

#include "framework/AppConfigs.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/LocalDateTime.h"
#include "platform/core/WallClock.h"
#include "platform/core/World.h"

#include <any>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

constexpr std::int64_t kSecond = plat::LocalDateTime::kTicksPerSecond;
// The length of a frame plays no part in expiry; frames only give the cache its turns to check.
constexpr double kFrameSeconds = 0.125;

// A fixed local clock moved by hand, and frames run headless.
class CacheDataManagerTest : public ::testing::Test {
protected:
    CacheDataManagerTest() {
        AppConfigs::logLevel = MyLogLevel::Log;
        plat::WallClock::SetFixedNow(now_);
    }
    // The world and the clock outlive a test, so both are put back for whatever runs next in the
    // process.
    ~CacheDataManagerTest() override {
        plat::World::Instance().Reset();
        plat::WallClock::UseSystemNow();
    }

    static CacheDataManager& cache() { return CacheDataManager::instance(); }
    void Advance(std::int64_t ticks) {
        now_ += ticks;
        plat::WallClock::SetFixedNow(now_);
    }
    void RunFrames(int count) { driver_.RunFrames(count, kFrameSeconds); }
    std::int64_t now_ = plat::LocalDateTime{2019, 7, 25}.ToTicks();
    plat::HeadlessDriver driver_;
};

// A lifetime is cut to whole seconds, so 1.9 lives for 1, and 0 means no expiry. One tick before
// the second, two full rounds leave "short" in place. At exactly one second it is removed, whereas
// the account store keeps a key whose age equals its limit.
TEST_F(CacheDataManagerTest, EntriesExpireAfterTheirWholeSecondsCheckingOneKeyPerFrame) {
    cache().Cache("short", 1, 1.9, false); // lives 1 s
    cache().Cache("forever", 2, 0.0, false);
    cache().Cache("long", 3, 10.0, false);

    Advance(kSecond - 1);
    RunFrames(6);
    EXPECT_TRUE(cache().ExitsKey("short"));

    Advance(1);
    RunFrames(3); // one round of the three keys
    EXPECT_FALSE(cache().ExitsKey("short"));
    EXPECT_EQ(std::any_cast<int>(cache().GetCacheObj("long")), 3);

    Advance(1'000 * kSecond);
    RunFrames(4);
    EXPECT_FALSE(cache().ExitsKey("long"));
    EXPECT_TRUE(cache().ExitsKey("forever"));
    EXPECT_EQ(std::any_cast<int>(cache().GetCacheObj("forever")), 2);
}

// Four seconds past its end the value is still returned, as no frame has checked it yet. Once it
// is removed, the getter gives the default passed to it.
TEST_F(CacheDataManagerTest, AnExpiredEntryIsReadUntilItsCheckRemovesIt) {
    cache().Cache("k", std::string("v"), 1.0, false);
    Advance(5 * kSecond);

    EXPECT_EQ(std::any_cast<std::string>(cache().GetCacheObj("k")), "v");
    RunFrames(1);
    EXPECT_FALSE(cache().ExitsKey("k"));
    EXPECT_EQ(std::any_cast<int>(cache().GetCacheObj("k", 7)), 7);
}

// Both second sets pass a lifetime of 60, which is ignored. "renewed" counts its 2 seconds from
// the second set and goes at 3, while "kept" takes its new value but still goes at 2.
TEST_F(CacheDataManagerTest, ASetAgainReplacesTheValueAndRenewsTheLifetimeOnlyWhenAsked) {
    cache().Cache("renewed", 1, 2.0, false);
    cache().Cache("kept", 1, 2.0, false);
    Advance(kSecond);
    cache().Cache("renewed", 10, 60.0, true); // new time, old lifetime of 2 s
    cache().Cache("kept", 20, 60.0, false);

    Advance(kSecond);
    RunFrames(2);
    EXPECT_FALSE(cache().ExitsKey("kept"));
    ASSERT_TRUE(cache().ExitsKey("renewed"));
    EXPECT_EQ(std::any_cast<int>(cache().GetCacheObj("renewed")), 10);

    Advance(kSecond);
    RunFrames(2);
    EXPECT_FALSE(cache().ExitsKey("renewed"));
}

// The cache holds the shared pointer, so a change made outside shows in the cached list.
TEST_F(CacheDataManagerTest, ValuesAreSharedAndEditedByKey) {
    const auto shared = std::make_shared<std::vector<int>>();
    cache().Cache("list", shared, 60.0, false);
    cache().Cache("", 1, 60.0, false); // an empty key stores nothing
    cache().Cache("count", 1, 60.0, false);

    shared->push_back(4);
    EXPECT_EQ(std::any_cast<std::shared_ptr<std::vector<int>>>(cache().GetCacheObj("list"))->size(), 1U);
    // The function's result replaces the stored value. A missing key is not created and a null
    // function is ignored, so the count ends at 2. Removing a key twice is harmless.
    cache().Opration("count",
                     [](const std::any& stored) { return std::any(std::any_cast<int>(stored) + 1); });
    cache().Opration("missing", [](const std::any&) { return std::any(0); });
    cache().Opration("count", nullptr);
    EXPECT_EQ(std::any_cast<int>(cache().GetCacheObj("count")), 2);
    EXPECT_FALSE(cache().ExitsKey(""));
    EXPECT_FALSE(cache().ExitsKey("missing"));

    cache().RemoveBykey("list");
    cache().RemoveBykey("list");
    EXPECT_FALSE(cache().ExitsKey("list"));
    cache().Clearn();
    EXPECT_FALSE(cache().ExitsKey("count"));
    RunFrames(2); // an empty cache checks nothing
}

// Converting 1e300 or NaN to an integer is undefined in C++, so such lifetimes need handling
// before they become ticks. A negative one acts like 0, with no expiry. Six frames check each of
// the three keys twice.
TEST_F(CacheDataManagerTest, OutlandishLifetimesAreHeldToWhatTicksCanCount) {
    cache().Cache("huge", 1, 1e300, false);
    cache().Cache("nan", 1, std::nan(""), false);
    cache().Cache("negative", 1, -5.0, false);

    Advance(100'000 * kSecond);
    RunFrames(6);

    EXPECT_TRUE(cache().ExitsKey("huge"));
    EXPECT_TRUE(cache().ExitsKey("nan"));
    EXPECT_TRUE(cache().ExitsKey("negative"));
}

} // namespace
} // namespace bingo::test
