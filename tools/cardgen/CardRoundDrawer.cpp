/*
 * Produces rounds as compact JSON, with the options fixing the plan, the number of cards and the
 * starting play count. The constructor seeds the generator once and DrawRound then advances it, so
 * a round depends on those drawn before it. Within a round the plan comes first, then the targets,
 * then the cards; another order would give other numbers for the same seed.
 */
#include "tools/cardgen/CardRoundDrawer.h"

#include "data/config/KXConfig.h"
#include "platform/core/Random.h"
#include "round/BingoCardLayout.h"
#include "round/BingoGrid.h"
#include "round/BingoNumberCreater.h"
#include "round/BingoPanelNumberCreater.h"
#include "toolkit/base/JsonWriter.h"
#include "tools/cardgen/CardGenError.h"

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace bingo::tools {
namespace {

template <class Range>
JsonArray ToArray(const Range& values) {
    JsonArray array;
    for (const int value : values) {
        array.emplace_back(value);
    }
    return array;
}

JsonValue CardValue(int target, const BingoPanelNumberCreater::CardNumbers& card, const BingoGrid& grid) {
    JsonObject object{{"target", target}, {"key", ToArray(card.keyNodes)}};
    // The "line" member is left out, not written as null, for a card without one.
    if (card.bingoLine) {
        object.Set("line", ToArray(*card.bingoLine));
    }
    JsonArray marks;
    // The marks come from the grid and not from the card, so CreateNumber must have run on this
    // grid first.
    for (const auto& cell : grid.allNodes()) {
        marks.emplace_back(cell->keyNodeState);
    }
    object.Set("marks", std::move(marks));
    object.Set("numbers", ToArray(card.numbers));
    return object;
}

} // namespace

CardRoundDrawer::CardRoundDrawer(CardGenOptions options) : options_(std::move(options)) {
    plat::Random::Seed(options_.seed);
}

std::string CardRoundDrawer::DrawRound() {
    // The count before the increment is used: with roundTimes 5 the rounds get 5, 6 and 7.
    const int roundTimes = options_.roundTimes + drawnRounds_++;
    return JsonWriter::Write(DrawRoundValue(roundTimes), JsonWriter::Style::Compact);
}

JsonValue CardRoundDrawer::DrawRoundValue(int roundTimes) const {
    // With a given plan the offline one is not created at all, so its draws are not made either.
    const std::vector<int> plan =
        options_.plan ? *options_.plan
                      : BingoNumberCreater::CreateSystemCallNumber(KXConfig::offLineCallNumberCount);
    const std::vector<int> targets = BingoPanelNumberCreater::InitBingoCount(options_.cards, roundTimes);
    JsonArray cards;
    for (const int target : targets) {
        // Every card gets a new grid, so no cell state carries over from the card before.
        BingoGrid grid(kCardSide, kCardSide, 1.0f, 1.0f, plat::Vector3::zero());
        const auto card = BingoPanelNumberCreater::CreateNumber(grid, target, plan);
        if (!card) {
            throw CardGenError("the call plan is empty");
        }
        cards.push_back(CardValue(target, *card, grid));
    }
    return JsonObject{{"seed", options_.seed},
                      {"roundTimes", roundTimes},
                      {"plan", ToArray(plan)},
                      {"cards", std::move(cards)}};
}

} // namespace bingo::tools
