// Whole offline rounds through bingo-roundsim's engine: six cards at the fastest call speed, the player
// tapping every called number, in frames of 1/32 s. Reported per round and per frame; no goal.
#include "framework/AppConfigs.h"
#include "framework/MessageManger.h"
#include "framework/SingletonRegistry.h"
#include "platform/core/World.h"
#include "platform/io/AppPaths.h"
#include "tools/roundsim/RoundSimOptions.h"
#include "tools/roundsim/RoundSimulator.h"
#include "tools/roundsim/ScratchDataRoot.h"

#include <benchmark/benchmark.h>

namespace {

constexpr std::uint32_t kSeed = 7;
constexpr int kCards = 6;

void BM_SixCardOfflineRoundAtSpeedFour(benchmark::State& state) {
    bingo::AppConfigs::logLevel = bingo::MyLogLevel::Error;
    plat::AppPaths::SetStreamingAssetsPath(BINGO_SOURCE_ASSETS);
    const bingo::tools::ScratchDataRoot dataRoot;
    plat::AppPaths::SetDataRoot(dataRoot.path());
    bingo::tools::RoundSimOptions options;
    options.seed = kSeed;
    options.cards = kCards;
    options.speed = bingo::tools::RoundSimOptions::kMaxSpeed;
    long long frames = 0;
    {
        bingo::tools::RoundSimulator simulator(options);
        for (auto _ : state) {
            const long long before = simulator.frames();
            benchmark::DoNotOptimize(simulator.PlayRound());
            frames += simulator.frames() - before;
        }
    }
    state.counters["frame"] = benchmark::Counter(static_cast<double>(frames),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    // The next repetition starts in a fresh game.
    plat::World::Instance().Reset();
    bingo::SingletonRegistry::DestroyAll();
    bingo::MessageManger::ClearnMessage();
}
BENCHMARK(BM_SixCardOfflineRoundAtSpeedFour)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
