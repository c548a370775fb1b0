// Card generation and bingo checks of one offline round: six cards filled from a drawn plan, then after each
// of the 29 calls the called number daubed on every card and all lines of every card checked.
#include "data/config/KXConfig.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "round/BingoNumberCreater.h"
#include "round/BingoPanelCtrl.h"
#include "round/BingoPanelNumberCreater.h"
#include "round/CallNumberManager.h"

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

using bingo::BingoGridNode;
using bingo::BingoPanelCtrl;

constexpr int kCards = 6;
constexpr int kFirstRoundTimes = 0;
constexpr double kFrameSeconds = 0.125;

// Six started cards on a headless world.
class SixCards {
public:
    SixCards() {
        auto& world = plat::World::Instance();
        for (int card = 0; card < kCards; ++card) {
            panels_.push_back(
                world.CreateNode("panel" + std::to_string(card))->AddComponent<BingoPanelCtrl>());
        }
        plat::HeadlessDriver().RunFrames(1, kFrameSeconds);
    }
    SixCards(const SixCards&) = delete;
    SixCards& operator=(const SixCards&) = delete;
    ~SixCards() { plat::World::Instance().Reset(); }

    // A new plan and the six cards filled from it, as the waiting room and the cards area do.
    void NewRound() {
        bingo::CallNumberManager::instance().ResetCallNumber(
            bingo::BingoNumberCreater::CreateSystemCallNumber(bingo::KXConfig::offLineCallNumberCount), {});
        const std::vector<int> targets =
            bingo::BingoPanelNumberCreater::InitBingoCount(kCards, kFirstRoundTimes);
        for (int card = 0; card < kCards; ++card) {
            panels_[static_cast<std::size_t>(card)]->OutInitPanel(targets[static_cast<std::size_t>(card)]);
        }
    }

    // Daubs the number on every card holding it and answers how many cards have a bingo.
    int CallAndCheck(int number) {
        int bingos = 0;
        for (const auto& panel : panels_) {
            if (const auto cell =
                    panel->FindNode([number](const BingoGridNode& node) { return node.number == number; })) {
                cell->selectState = bingo::NodeSelectState::SelectedRight;
            }
            bingos += panel->CheckIsGetBingo() ? 1 : 0;
        }
        return bingos;
    }

private:
    std::vector<plat::Ref<BingoPanelCtrl>> panels_;
};

void BM_GenerateSixCards(benchmark::State& state) {
    plat::Random::Seed(1);
    SixCards cards;
    for (auto _ : state) {
        cards.NewRound();
    }
    plat::Random::Reset();
}
BENCHMARK(BM_GenerateSixCards);

void BM_SixCardsThroughAnOfflineRound(benchmark::State& state) {
    plat::Random::Seed(1);
    SixCards cards;
    auto& caller = bingo::CallNumberManager::instance();
    for (auto _ : state) {
        cards.NewRound();
        int bingos = 0;
        while (const auto number = caller.CallNumber()) {
            bingos += cards.CallAndCheck(*number);
        }
        benchmark::DoNotOptimize(bingos);
    }
    plat::Random::Reset();
}
BENCHMARK(BM_SixCardsThroughAnOfflineRound);

} // namespace

BENCHMARK_MAIN();
