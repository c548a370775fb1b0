#pragma once

#include "data/config/GameLevelConfig.h"
#include "generated/bindings/MapRewardUICtrl_Base.h"
#include "platform/anim/Sequence.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace bingo {

class PlazzRecord;

// The puzzle map (template "MapRewardUI"), a screen of the post-round chain, opened by its UITypeDefine
// entry alone for the round's level (KXSwapValue::nowRounderPlayLevel). It lays out the level's grid of
// tiles, flies each map piece won onto a random covered tile and, once every piece is collected, flies the
// level's map reward and pays it on the scheduler, so that the pay also comes when the screen has been
// closed meanwhile. Continue hands the screen's closing step to the chain
// (SummaryUICtrl::DoSummaryCountine). Main thread only.
class MapRewardUICtrl : public MapRewardUICtrl_Base {
public:
    static constexpr const char* kTypeName = "MapRewardUICtrl";
    // From the start to the first piece's flight.
    static constexpr float kFirstStepSeconds = 0.6F;
    static constexpr float kPieceFlySeconds = 1.0F;
    static constexpr float kPieceFadeSeconds = 0.5F;
    // From the reward's flight to its sound, to its pay, and to the timeline's next step.
    static constexpr double kRewardSoundSeconds = 0.5;
    static constexpr double kRewardPaySeconds = 1.5;
    static constexpr float kRewardSeconds = 1.0F;
    static constexpr float kContinueFadeSeconds = 0.5F;
    static constexpr double kCloseSeconds = 0.5;
    // Column counts tried, around the one of square tiles.
    static constexpr int kColumnTries = 20;

    // Columns and rows of a grid, and the size of its tiles.
    struct MapGrid {
        int columns = 0;
        int rows = 0;
        float tileWidth = 0.0F;
        float tileHeight = 0.0F;

        friend bool operator==(const MapGrid&, const MapGrid&) = default;
    };

    // The grid of pieces tiles in a width × height container: the column count nearest to square tiles
    // that divides pieces, searched among kColumnTries candidates; none when a size or the count is not
    // positive or no candidate fits.
    [[nodiscard]] static std::optional<MapGrid> LayoutGrid(float width, float height, int pieces);

protected:
    void Awake() override;
    void Start() override;

    void OnShareButtonClick() override;
    void OnContinueButtonClick() override;

private:
    // Lays out one tile per piece of the level row in "PuzzleContaner", tile i for piece i; no tiles
    // without a grid.
    void CreateMap();
    // Shows the tiles of the missing pieces only.
    void InitMap();
    // Marks the pieces won collected, saves them and plays their flights, the reward when the map is
    // complete and unpaid, and then Continue.
    void PlayPieces();
    void AppendPieceFlight(plat::anim::Sequence& timeline, std::size_t piece, std::int32_t collected);
    // The reward's icons fly now; its sound and its pay follow on the scheduler.
    void FlyRewards();
    void ShowContinue();
    void ShowPieceCount(std::int32_t collected);
    // The chain's closing step: the close animation, then the close and next kCloseSeconds later.
    void CloseAndContinue(const std::function<void()>& next);

    std::shared_ptr<PlazzRecord> _nowLevelmapRecoder;
    std::shared_ptr<const GameLevelConfig> _nowLevelCofig;
    std::int32_t _mapCount = 0;
    std::int32_t gemReward_ = 0;
    std::int32_t coinReward_ = 0;
    std::vector<plat::Ref<plat::Node>> tiles_;
    bool isClosing_ = false;
};

} // namespace bingo
