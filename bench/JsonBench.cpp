// Decoding JSON objects with many keys (a gzipped payload may expand to megabytes, and the server decodes
// with the same reader). The work must grow linearly: ten times the keys may take at most twelve times as
// long.
#include "bench/support/BenchGoals.h"
#include "toolkit/base/JsonReader.h"

#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

namespace bingo {
namespace {

constexpr int kFewKeys = 4'000;
constexpr int kManyKeys = 40'000;
constexpr double kLinearGrowth = 12.0;

// {"key0":0, "key1":1, ...} with count keys.
std::string ObjectText(int count) {
    std::string text = "{";
    for (int key = 0; key < count; ++key) {
        text += (key == 0 ? "\"key" : ", \"key") + std::to_string(key) + "\":" + std::to_string(key);
    }
    return text + "}";
}

void BM_ParseObject(benchmark::State& state) {
    const std::string text = ObjectText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto value = JsonReader::Parse(text, JsonReader::TrailingText::Refuse);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseObject)->Arg(kFewKeys)->Arg(kManyKeys)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace bingo

int main(int argc, char** argv) {
    bench::AddRatioGoal("10x object keys, time ratio", "BM_ParseObject/" + std::to_string(bingo::kManyKeys),
                        "BM_ParseObject/" + std::to_string(bingo::kFewKeys), bench::Bound::AtMost,
                        bingo::kLinearGrowth);
    return bench::RunWithGoals(argc, argv);
}
