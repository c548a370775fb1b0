// The scheduler and the message bus with many items at once: timers falling due in one frame, cancels,
// timers and handlers whose owner was destroyed. The work must grow linearly: ten times the items may take
// at most twelve times as long.
#include "bench/support/BenchGoals.h"
#include "framework/MessageManger.h"
#include "framework/SchudleManger.h"
#include "framework/SingletonRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/World.h"

#include <any>
#include <cstddef>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace bingo {
namespace {

constexpr double kFrameSeconds = 0.125;
constexpr int kFew = 1'000;
constexpr int kMany = 10'000;
constexpr int kMessageId = 42;
// Ten times the items may take at most this many times as long.
constexpr double kLinearGrowth = 12.0;

// Counts the calls of its callbacks.
class Counter : public plat::Component {
public:
    void Tick() { ++ticks; }
    void Handle(int /*id*/, const std::any& /*message*/) { ++ticks; }

    int ticks = 0;
};

// A fresh world with a started scheduler and bus, and the counter their callbacks are bound to.
class Managers {
public:
    Managers() : counter_(plat::World::Instance().CreateNode("counter")->AddComponent<Counter>()) {
        static_cast<void>(scheduler());
        static_cast<void>(bus());
        RunFrame();
    }
    Managers(const Managers&) = delete;
    Managers& operator=(const Managers&) = delete;
    ~Managers() {
        plat::World::Instance().Reset();
        SingletonRegistry::DestroyAll();
        MessageManger::ClearnMessage();
    }

    static SchudleManger& scheduler() { return SchudleManger::instance(); }
    static MessageManger& bus() { return MessageManger::instance(); }
    static void RunFrame() { plat::HeadlessDriver().RunFrames(1, kFrameSeconds); }

    [[nodiscard]] SchudleManger::Action Tick() const {
        return SchudleManger::Action::Bind<&Counter::Tick>(counter_);
    }
    [[nodiscard]] MessageManger::Handler Handle() const {
        return MessageManger::Handler::Bind<&Counter::Handle>(counter_);
    }
    [[nodiscard]] int ticks() const { return counter_->ticks; }

private:
    plat::Ref<Counter> counter_;
};

// The frame in which every timer falls due.
void BM_DueTimers(benchmark::State& state) {
    const Managers managers;
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        for (int timer = 0; timer < count; ++timer) {
            Managers::scheduler().Schudle(managers.Tick(), kFrameSeconds);
        }
        state.ResumeTiming();
        Managers::RunFrame();
    }
    benchmark::DoNotOptimize(managers.ticks());
}
BENCHMARK(BM_DueTimers)->Arg(kFew)->Arg(kMany)->Unit(benchmark::kMillisecond);

// Cancelling every timer of one action, each cancel taking the oldest left, and the frame that follows.
void BM_CancelTimers(benchmark::State& state) {
    const Managers managers;
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        for (int timer = 0; timer < count; ++timer) {
            Managers::scheduler().Schudle(managers.Tick(), 1.0);
        }
        state.ResumeTiming();
        for (int timer = 0; timer < count; ++timer) {
            Managers::scheduler().UnSchudle(managers.Tick());
        }
        Managers::RunFrame();
    }
}
BENCHMARK(BM_CancelTimers)->Arg(kFew)->Arg(kMany)->Unit(benchmark::kMillisecond);

// The same with an action of its own for every timer, cancelled newest first. Each cancel is a lookup in a
// hash table of all the actions, which a thousand fit in the core's own cache and ten thousand do not, so
// this one has no goal of its own.
void BM_CancelTimersOfDistinctActions(benchmark::State& state) {
    const Managers managers;
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<SchudleManger::Action> actions;
    actions.reserve(count);
    for (auto _ : state) {
        state.PauseTiming();
        actions.clear();
        for (std::size_t timer = 0; timer < count; ++timer) {
            actions.emplace_back([] {});
            Managers::scheduler().Schudle(actions.back(), 1.0);
        }
        state.ResumeTiming();
        for (auto action = actions.rbegin(); action != actions.rend(); ++action) {
            Managers::scheduler().UnSchudle(*action);
        }
        Managers::RunFrame();
    }
}
BENCHMARK(BM_CancelTimersOfDistinctActions)->Arg(kFew)->Arg(kMany)->Unit(benchmark::kMillisecond);

// The frame that drops every timer of a destroyed owner.
void BM_TimersOfADestroyedOwner(benchmark::State& state) {
    const Managers managers;
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const auto owner = plat::World::Instance().CreateNode("screen");
        for (int timer = 0; timer < count; ++timer) {
            Managers::scheduler().Schudle(managers.Tick(), 1.0, owner);
        }
        plat::World::Instance().DestroyImmediate(owner);
        state.ResumeTiming();
        Managers::RunFrame();
    }
}
BENCHMARK(BM_TimersOfADestroyedOwner)->Arg(kFew)->Arg(kMany)->Unit(benchmark::kMillisecond);

// The frame whose message drops every handler of a destroyed owner.
void BM_HandlersOfADestroyedOwner(benchmark::State& state) {
    const Managers managers;
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const auto owner = plat::World::Instance().CreateNode("screen");
        for (int handler = 0; handler < count; ++handler) {
            Managers::bus().AddEvent(kMessageId, managers.Handle(), owner);
        }
        plat::World::Instance().DestroyImmediate(owner);
        MessageManger::SendMessage(kMessageId);
        state.ResumeTiming();
        Managers::RunFrame();
    }
}
BENCHMARK(BM_HandlersOfADestroyedOwner)->Arg(kFew)->Arg(kMany)->Unit(benchmark::kMillisecond);

void AddLinearGoal(const char* title, const std::string& benchmark) {
    bench::AddRatioGoal(title, benchmark + "/" + std::to_string(kMany),
                        benchmark + "/" + std::to_string(kFew), bench::Bound::AtMost, kLinearGrowth);
}

} // namespace
} // namespace bingo

int main(int argc, char** argv) {
    bingo::AddLinearGoal("10x due timers, time ratio", "BM_DueTimers");
    bingo::AddLinearGoal("10x cancelled timers, time ratio", "BM_CancelTimers");
    bingo::AddLinearGoal("10x timers of a destroyed owner, time ratio", "BM_TimersOfADestroyedOwner");
    bingo::AddLinearGoal("10x handlers of a destroyed owner, time ratio", "BM_HandlersOfADestroyedOwner");
    return bench::RunWithGoals(argc, argv);
}
