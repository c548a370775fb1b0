// The account store's saves: a save of a 50 KB account costs what a hand-written durable atomic write of
// its bytes costs (temporary file, fsync, rename, folder fsync); the saves of one frame make one write, so
// that a frame with ten changed values costs what a frame with one does; and encoding a 1 MB store writes
// its bytes once, costing about what one copy of the file does.

#include "bench/support/BenchGoals.h"
#include "data/common/ByteBuffer.h"
#include "data/storage/AccountDataFile.h"
#include "data/storage/AccountDataManager.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/PhaseHooks.h"
#include "platform/core/World.h"
#include "platform/io/AppPaths.h"
#include "platform/io/FileSystem.h"
#include "tests/support/TemporaryDirectory.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace bingo {
namespace {

using Store = AccountDataManager;
using Bytes = std::vector<std::uint8_t>;

constexpr double kFrameSeconds = 1.0 / 30.0;
constexpr int kFrameChanges = 10;

// An open account of about 50 KB, as the game keeps one: three JSON documents, the pending events, the
// done-once markers and the daily counters, in a data root of its own.
class FiftyKilobyteAccount {
public:
    FiftyKilobyteAccount() {
        plat::AppPaths::SetDataRoot(root_.Path());
        Store::Init("bench-user");
        Store::SetString("datakey_1", Document(20'000), false);
        Store::SetString("datakey_3", Document(20'000), false);
        Store::SetString("datakey_4", Document(6'000), false);
        Store::SetBytes("CanSaveEventManager_DataKey", Bytes(2'000, 7), false);
        Store::SetString("ThingChecker", Document(1'500), false);
        for (int counter = 0; counter < 12; ++counter) {
            Store::SetLong("datakey_" + std::to_string(12'000 + counter), counter, false);
        }
        Store::SaveData();
    }
    FiftyKilobyteAccount(const FiftyKilobyteAccount&) = delete;
    FiftyKilobyteAccount& operator=(const FiftyKilobyteAccount&) = delete;
    ~FiftyKilobyteAccount() {
        Store::Close(false);
        plat::AppPaths::Reset();
    }

    [[nodiscard]] static std::filesystem::path FilePath() {
        return Store::accountDataDir() + "bench-user/" + std::string(Store::kDefaultDataFileName);
    }

private:
    static std::string Document(std::size_t bytes) {
        std::string document = "{\"k\":\"";
        document.resize(bytes - 2, 'v');
        return document + "\"}";
    }

    plat::test::TemporaryDirectory root_;
};

void Require(bool done, const char* what) {
    if (!done) {
        throw std::runtime_error(std::string("durable write: cannot ") + what);
    }
}

// The baseline: the same durable atomic write by hand.
void WriteDurably(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
    std::string temporary = (target.parent_path() / ".bench.tmp-XXXXXX").string();
    const int file = ::mkstemp(temporary.data());
    Require(file >= 0, "open");
    while (!bytes.empty()) {
        const ssize_t written = ::write(file, bytes.data(), bytes.size());
        Require(written > 0, "write");
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    Require(::fsync(file) == 0 && ::close(file) == 0, "flush");
    Require(::rename(temporary.c_str(), target.c_str()) == 0, "rename");
    const int folder = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    Require(folder >= 0 && ::fsync(folder) == 0 && ::close(folder) == 0, "flush the folder");
}

void BM_HandWrittenDurableWrite(benchmark::State& state) {
    const FiftyKilobyteAccount account;
    const Bytes bytes = plat::FileSystem::ReadAllBytes(FiftyKilobyteAccount::FilePath()).value();
    for (auto _ : state) {
        WriteDurably(FiftyKilobyteAccount::FilePath(), bytes);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_HandWrittenDurableWrite)->Unit(benchmark::kMicrosecond);

void BM_SaveAccount(benchmark::State& state) {
    const FiftyKilobyteAccount account;
    std::int64_t coins = 0;
    for (auto _ : state) {
        Store::SetLong("coins", ++coins, true);
    }
}
BENCHMARK(BM_SaveAccount)->Unit(benchmark::kMicrosecond);

// Frames whose Update changes `changes` values, each with a save.
void BM_FrameWithChanges(benchmark::State& state) {
    const FiftyKilobyteAccount account;
    const auto changes = static_cast<int>(state.range(0));
    std::int64_t coins = 0;
    plat::PhaseHooks& hooks = plat::World::Instance().hooks();
    const plat::HookId hook = hooks.Add(plat::FramePhase::Update, [&] {
        ++coins;
        for (int change = 0; change < changes; ++change) {
            Store::SetLong("datakey_" + std::to_string(12'000 + change), coins, true);
        }
    });
    plat::HeadlessDriver driver;
    for (auto _ : state) {
        driver.RunFrames(1, kFrameSeconds);
    }
    hooks.Remove(hook);
}
BENCHMARK(BM_FrameWithChanges)->Arg(1)->Arg(kFrameChanges)->Unit(benchmark::kMicrosecond);

// 16 byte arrays of the most bytes a value holds: 1 MB.
AccountDataManager::DataCache MegabyteStore() {
    AccountDataManager::DataCache items;
    for (int value = 0; value < 16; ++value) {
        const std::string key = "value-" + std::to_string(value);
        items[key] = {key, SerializeDataType::Bytes,
                      Bytes(ByteBuffer::kMaxRunBytes, static_cast<std::uint8_t>(value)), true, 0};
    }
    return items;
}

void BM_EncodeMegabyteStore(benchmark::State& state) {
    const AccountDataManager::DataCache items = MegabyteStore();
    for (auto _ : state) {
        benchmark::DoNotOptimize(AccountDataFile::Write(items));
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(AccountDataFile::Write(items).size()));
}
BENCHMARK(BM_EncodeMegabyteStore)->Unit(benchmark::kMicrosecond);

// The baseline: the file's bytes copied once into a new buffer.
void BM_CopyMegabyteFileOnce(benchmark::State& state) {
    const Bytes file = AccountDataFile::Write(MegabyteStore());
    for (auto _ : state) {
        Bytes copy(file.begin(), file.end());
        benchmark::DoNotOptimize(copy);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
}
BENCHMARK(BM_CopyMegabyteFileOnce)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace bingo

int main(int argc, char** argv) {
    // The disk's flush times drift with the machine's other work: interleaved repetitions expose each
    // measured benchmark and its baseline to the same drift. A flag given on the command line comes later
    // and wins.
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> arguments(argv, argv + argc);
    arguments.insert(arguments.begin() + 1, interleaving.data());
    bench::AddRatioGoal("a save of a 50 KB account, against a hand-written durable atomic write",
                        "BM_SaveAccount", "BM_HandWrittenDurableWrite", bench::Bound::AtMost, 1.1);
    bench::AddRatioGoal("a frame with ten changed values, against one with one", "BM_FrameWithChanges/10",
                        "BM_FrameWithChanges/1", bench::Bound::AtMost, 1.2);
    bench::AddRatioGoal("encoding a 1 MB store, against one copy of the file", "BM_EncodeMegabyteStore",
                        "BM_CopyMegabyteFileOnce", bench::Bound::AtMost, 1.3);
    return bench::RunWithGoals(static_cast<int>(arguments.size()), arguments.data());
}
