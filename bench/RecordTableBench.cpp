// The record files: a table of 10 000 lines must rewrite, encode and read well within one frame (33 ms at
// the phone's 30 frames per second).

#include "data/storage/GameDataBaseManger.h"
#include "data/storage/PlayerEventRcord.h"
#include "data/storage/RecordTableFile.h"
#include "platform/io/AppPaths.h"
#include "tests/support/TemporaryDirectory.h"

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

namespace bingo {
namespace {

constexpr int kLines = 10'000;
constexpr std::string_view kTable = PlayerEventRcord::dataBaseName;

// A data root of its own holding one user's table of kLines liked players, all in memory.
class TenThousandLineTable {
public:
    // Points the process-wide data root at the temporary folder before Init, then inserts players
    // named "player-0" to "player-9999", so no two lines share a name.
    TenThousandLineTable() {
        plat::AppPaths::SetDataRoot(root_.Path());
        db().Init("bench-user");
        for (int line = 0; line < kLines; ++line) {
            PlayerEventRcord::InserData(PlayerEventRcord::PlayerEvent::LikeFriend,
                                        "player-" + std::to_string(line), false);
        }
    }
    // The data root and the manager are shared by the whole process, so a copy's destructor would
    // close and reset them a second time.
    TenThousandLineTable(const TenThousandLineTable&) = delete;
    TenThousandLineTable& operator=(const TenThousandLineTable&) = delete;
    // Runs before root_ is destroyed, so the manager closes while its folder still exists.
    ~TenThousandLineTable() {
        db().Close();
        plat::AppPaths::Reset();
    }

    static GameDataBaseManger& db() { return GameDataBaseManger::instance(); }

private:
    plat::test::TemporaryDirectory root_;
};

void BM_RewriteTable(benchmark::State& state) {
    const TenThousandLineTable table;
    for (auto _ : state) {
        TenThousandLineTable::db().SaveData<PlayerEventRcord>(kTable);
    }
    // Makes the report show lines per second: an iteration of 33 ms would read as about 303,000.
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_RewriteTable)->Unit(benchmark::kMillisecond);

void BM_EncodeTable(benchmark::State& state) {
    const TenThousandLineTable table;
    // Fetched once before the loop, so that the timing covers the encoding alone.
    const RecordListPtr<PlayerEventRcord> records =
        TenThousandLineTable::db().ReadData<PlayerEventRcord>(kTable);
    for (auto _ : state) {
        benchmark::DoNotOptimize(RecordTableFile<PlayerEventRcord>::Write(*records));
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_EncodeTable)->Unit(benchmark::kMillisecond);

void BM_ReadTable(benchmark::State& state) {
    const TenThousandLineTable table;
    // The fixture's lines are only in memory, so they must reach the file before the loop drops
    // the cache.
    TenThousandLineTable::db().SaveData<PlayerEventRcord>(kTable);
    for (auto _ : state) {
        // Without this, a later ReadData could be answered from the cache instead of the file; the
        // drop itself is part of the measured time.
        TenThousandLineTable::db().ClearnCache(kTable);
        benchmark::DoNotOptimize(TenThousandLineTable::db().ReadData<PlayerEventRcord>(kTable));
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ReadTable)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace bingo

BENCHMARK_MAIN();
