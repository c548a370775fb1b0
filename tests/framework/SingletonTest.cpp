/*
 * Exercises three ways of sharing one instance: a service made on first use, a component on a
 * common node, and a registry of registered components. Services are made by instance(), which
 * also runs Init, and live until SingletonRegistry::DestroyAll. Managers can be destroyed like
 * other scene objects and are made anew by the next instance() call. The tests compare addresses,
 * count constructions and Init calls, and record the order in which services end.
 */
#include "framework/SingleInstanceManager.h"
#include "framework/SingleObject.h"
#include "framework/SingleSysObj.h"
#include "framework/SingletonRegistry.h"
#include "tests/support/FrameworkFixture.h"

#include <atomic>
#include <barrier>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

namespace bingo::test {
namespace {

class CountedService : public SingleSysObj<CountedService> {
public:
    // Static, so the counters can be reset and read without making an instance, and atomic because
    // several threads might construct one at the same time.
    static inline std::atomic<int> constructed{0};
    static inline std::atomic<int> initialised{0};

    CountedService() { ++constructed; }
    void Init() override {
        ++initialised;
        // Inside Init the same thread reaches the instance being initialised.
        reentered = &instance() == this;
        // Gives the other threads a chance to ask for the instance while Init is still under way.
        std::this_thread::yield();
    }

    bool reentered = false;
};

class SingleSysObjTest : public FrameworkFixture {
protected:
    // The counters outlive the instance, so each test has to set them back.
    SingleSysObjTest() {
        CountedService::constructed = 0;
        CountedService::initialised = 0;
    }
};

TEST_F(SingleSysObjTest, TwoThreadsGetOneInstanceWithOneInit) {
    constexpr int kThreads = 8;
    // Holds each thread until all eight have arrived, so that their first calls to instance()
    // overlap as far as possible.
    std::barrier start(kThreads);
    // Sized in advance so that each thread writes an element of its own and no lock is needed.
    std::vector<CountedService*> seen(kThreads, nullptr);
    std::vector<std::thread> threads;
    for (int index = 0; index < kThreads; ++index) {
        // The index is captured by value because the loop goes on changing it. The references stay
        // valid because the threads are joined before the test ends.
        threads.emplace_back([&, index] {
            start.arrive_and_wait();
            seen[static_cast<std::size_t>(index)] = &CountedService::instance();
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (CountedService* instance : seen) {
        EXPECT_EQ(instance, seen.front());
    }
    EXPECT_EQ(CountedService::constructed, 1);
    EXPECT_EQ(CountedService::initialised, 1);
    EXPECT_TRUE(CountedService::instance().reentered);
}

class FailingService : public SingleSysObj<FailingService> {
public:
    void Init() override {
        ++initCalls;
        throw std::runtime_error("no device");
    }

    int initCalls = 0;
};

TEST_F(SingleSysObjTest, AnInitThatThrowsIsLoggedWithTheNameAndNotRunAgain) {
    // The exception does not reach the caller: instance() still returns the object. The second
    // call gives the same one and leaves initCalls at 1.
    FailingService& first = FailingService::instance();
    EXPECT_EQ(&FailingService::instance(), &first);
    EXPECT_EQ(first.initCalls, 1);
    EXPECT_TRUE(console_.Contains(plat::LogType::Exception, "FailingService: Init failed"));
    EXPECT_TRUE(console_.Contains(plat::LogType::Exception, "no device"));
}

// Each records its end; the outer one makes the inner one inside its Init.
std::vector<std::string> ended;

class InnerService : public SingleSysObj<InnerService> {
public:
    ~InnerService() override { ended.emplace_back("inner"); }
};

class OuterService : public SingleSysObj<OuterService> {
public:
    ~OuterService() override { ended.emplace_back("outer"); }
    // Init runs while the outer service is still being set up, so the inner one is complete first
    // although it was asked for second.
    void Init() override { static_cast<void>(InnerService::instance()); }
};

TEST_F(SingleSysObjTest, DestroyAllDropsEveryInstanceNewestFirst) {
    // The list belongs to the whole test program, so entries from earlier ends are removed first.
    ended.clear();
    static_cast<void>(OuterService::instance());
    SingletonRegistry::DestroyAll();
    // The outer one is complete only after the inner one, and may use it until its end.
    EXPECT_THAT(ended, ::testing::ElementsAre("outer", "inner"));

    // The next use makes both again.
    static_cast<void>(OuterService::instance());
    // The list is not cleared in between, which is why the second round shows up as two more
    // entries.
    SingletonRegistry::DestroyAll();
    EXPECT_THAT(ended, ::testing::ElementsAre("outer", "inner", "outer", "inner"));
}

class ProbeManager : public SingleObject<ProbeManager> {};
class OtherManager : public SingleObject<OtherManager> {};

using SingleObjectTest = FrameworkFixture;

TEST_F(SingleObjectTest, ManagersShareOnePersistentObject) {
    auto& probe = ProbeManager::instance();
    auto& other = OtherManager::instance();
    EXPECT_EQ(&probe, &ProbeManager::instance());
    const auto managers = plat::World::Instance().FindNode("[GameManager]");
    ASSERT_TRUE(managers);
    EXPECT_EQ(probe.node(), managers);
    EXPECT_EQ(other.node(), managers);

    // The shared node must survive a scene change, and with it the reference taken above.
    plat::World::Instance().LoadScene("Next");
    RunFrames(1);
    EXPECT_TRUE(plat::World::Instance().FindNode("[GameManager]"));
    EXPECT_EQ(&probe, &ProbeManager::instance());
}

TEST_F(SingleObjectTest, ADestroyedManagerIsMadeAgain) {
    auto first = plat::RefOf(ProbeManager::instance());
    plat::World::Instance().DestroyImmediate(first);
    // Asked before the next instance() call, which would make a new manager and so hide that the
    // old one is gone.
    EXPECT_FALSE(ProbeManager::exists());
    auto second = plat::RefOf(ProbeManager::instance());
    EXPECT_TRUE(second);
    EXPECT_NE(first, second);
}

class Bar : public plat::Component {};

using SingleInstanceManagerTest = FrameworkFixture;

TEST_F(SingleInstanceManagerTest, ReturnsTheLastLiveRegistration) {
    auto& registry = SingleInstanceManager::instance();
    // Asking for a type that was never registered gives an empty reference.
    EXPECT_FALSE(registry.GetInstance<Bar>());

    const auto first = plat::World::Instance().CreateNode("a")->AddComponent<Bar>();
    const auto second = plat::World::Instance().CreateNode("b")->AddComponent<Bar>();
    registry.AddInstance(first);
    registry.AddInstance(second);
    EXPECT_EQ(registry.GetInstance<Bar>(), second);

    // Taking out the newest registration brings back the one before it; after the last is taken
    // out, the answer is empty again.
    registry.DestroyInstance(second);
    EXPECT_EQ(registry.GetInstance<Bar>(), first);
    registry.DestroyInstance(first);
    EXPECT_FALSE(registry.GetInstance<Bar>());
}

} // namespace
} // namespace bingo::test
