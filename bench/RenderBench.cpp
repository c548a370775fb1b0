// The renderer on the software target at the design size: a screen of six cards (150 sliced cells, each
// with a short number label) drawn with warm caches, beside a plain clear of the same target, and a frame
// after every label changed (each label laid out and rasterised anew). Figures only: no goal is set.
#include "bench/support/BenchGoals.h"
#include "platform/core/World.h"
#include "platform/io/Sprite.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 1134;
constexpr int kHeight = 750;
constexpr int kCards = 6;
constexpr int kCellsPerSide = 5;
constexpr float kCell = 56.0F;
constexpr int kSpriteSide = 48;
constexpr int kSpriteBorder = 12;
// Short labels: at most five digits.
constexpr int kDistinctNumbers = 100'000;

// A light frame with a darker border, as the card cells use.
std::shared_ptr<plat::Sprite> CellSprite() {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < kSpriteSide; ++y) {
        for (int x = 0; x < kSpriteSide; ++x) {
            const bool edge = x < 4 || y < 4 || x >= kSpriteSide - 4 || y >= kSpriteSide - 4;
            const std::uint8_t shade = edge ? 90 : 235;
            pixels.insert(pixels.end(), {shade, shade, 255, 255});
        }
    }
    auto texture = std::make_shared<plat::Texture>("Cell", kSpriteSide, kSpriteSide, std::move(pixels));
    return std::make_shared<plat::Sprite>(
        "Cell", std::move(texture), plat::PixelRect{0, 0, kSpriteSide, kSpriteSide},
        plat::SpriteBorder{kSpriteBorder, kSpriteBorder, kSpriteBorder, kSpriteBorder});
}

// Six cards of 5 x 5 cells, three across and two down, each cell a sliced image with a number label.
class CardScreen {
public:
    CardScreen() : target_(kWidth, kHeight), sprite_(CellSprite()) {
        auto& world = plat::World::Instance();
        const auto canvas = plat::ui::Canvas::CreateSceneCanvas();
        const auto root = canvas->Find(plat::ui::Canvas::kUIRootName);
        for (int card = 0; card < kCards; ++card) {
            const float left = -540.0F + static_cast<float>(card % 3) * 370.0F;
            const float bottom = -340.0F + static_cast<float>(card / 3) * 350.0F;
            for (int cell = 0; cell < kCellsPerSide * kCellsPerSide; ++cell) {
                const auto node = world.CreateNode("Cell", root);
                const auto layout = node->AddComponent<plat::ui::RectTransform>();
                layout->SetSizeDelta({kCell, kCell});
                layout->SetAnchoredPosition(
                    {left + static_cast<float>(cell % kCellsPerSide) * (kCell + 6.0F),
                     bottom + static_cast<float>(cell / kCellsPerSide) * (kCell + 6.0F)});
                const auto image = node->AddComponent<plat::ui::Image>();
                image->SetSprite(sprite_);
                image->SetType(plat::ui::Image::Type::Sliced);
                const auto labelNode = world.CreateNode("Number", node);
                labelNode->AddComponent<plat::ui::RectTransform>()->SetSizeDelta({kCell, kCell});
                const auto label = labelNode->AddComponent<plat::ui::Text>();
                label->SetFontSize(26);
                label->SetAlignment(plat::ui::TextAnchor::MiddleCenter);
                label->SetColor(plat::Color::black());
                labels_.push_back(label);
            }
        }
        Number(0);
        renderer_ = std::make_unique<plat::render::Renderer>(target_);
        renderer_->DrawFrame();
    }
    CardScreen(const CardScreen&) = delete;
    CardScreen& operator=(const CardScreen&) = delete;
    ~CardScreen() {
        renderer_.reset();
        plat::World::Instance().Reset();
    }

    // Numbers every label anew: no text of one offset is shown at the next, so no laid-out label can be
    // reused from the frame before.
    void Number(int offset) {
        const auto count = static_cast<int>(labels_.size());
        for (int index = 0; index < count; ++index) {
            labels_[static_cast<std::size_t>(index)]->SetText(
                std::to_string((offset * count + index) % kDistinctNumbers));
        }
    }

    plat::render::OffscreenTarget& target() { return target_; }
    plat::render::Renderer& renderer() { return *renderer_; }

private:
    plat::render::OffscreenTarget target_;
    std::shared_ptr<plat::Sprite> sprite_;
    std::vector<plat::Ref<plat::ui::Text>> labels_;
    std::unique_ptr<plat::render::Renderer> renderer_;
};

void BM_ClearOnly(benchmark::State& state) {
    CardScreen screen;
    SDL_Renderer* const sdl = screen.target().sdlRenderer();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ClearOnly)->Unit(benchmark::kMillisecond);

void BM_CardsWarm(benchmark::State& state) {
    CardScreen screen;
    for (auto _ : state) {
        screen.renderer().DrawFrame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CardsWarm)->Unit(benchmark::kMillisecond);

void BM_CardsEveryLabelChanged(benchmark::State& state) {
    CardScreen screen;
    int offset = 0;
    for (auto _ : state) {
        screen.Number(++offset);
        screen.renderer().DrawFrame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CardsEveryLabelChanged)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunWithGoals(argc, argv);
}
