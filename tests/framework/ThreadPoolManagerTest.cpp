/*
 * Queues one throwing item and then twenty counting items on the shared pool, and waits until the
 * twenty have reported. Items and test thread share the counter and the set of thread ids under
 * one mutex, and a condition variable wakes the test after a report.
 */
#include "framework/ThreadPoolManager.h"

#include "tests/support/FrameworkFixture.h"

#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

// The fixture ends the pool with the test, so that its work does not reach the next one.
using ThreadPoolManagerTest = FrameworkFixture;

TEST_F(ThreadPoolManagerTest, RunsQueuedWorkOnWorkerThreadsAndSurvivesAThrowingItem) {
    constexpr int kItems = 20;
    std::mutex lock;
    std::condition_variable done;
    int finished = 0;
    std::set<std::thread::id> threads;
    auto& pool = ThreadPoolManager::instance();
    pool.DoThing([](const std::any&) { throw std::runtime_error("work failed"); });
    for (int item = 0; item < kItems; ++item) {
        pool.DoThing(
            [&](const std::any& state) {
                std::lock_guard guard(lock);
                finished += std::any_cast<int>(state) >= 0 ? 1 : 0;
                threads.insert(std::this_thread::get_id());
                done.notify_one();
            },
            item);
    }
    std::unique_lock guard(lock);
    // wait_for gives up the mutex while it sleeps, so the workers can report, and holds it again
    // afterwards, which covers the reads of the set below.
    ASSERT_TRUE(done.wait_for(guard, std::chrono::seconds(30), [&] { return finished == kItems; }));
    EXPECT_FALSE(threads.contains(std::this_thread::get_id()));
    EXPECT_LE(threads.size(), static_cast<std::size_t>(ThreadPoolManager::kWorkerThreads));
}

} // namespace
} // namespace bingo::test
