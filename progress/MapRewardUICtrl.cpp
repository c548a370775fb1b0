/*
 * Shows the map puzzle of the level just played, gives out the pieces won in the round and pays
 * for a completed map. Start loads the level's config and record, lays out the tiles and calls
 * PlayPieces, which updates the record at once and queues the animation on a timeline. The
 * timeline flies the pieces in, runs FlyRewards if the map is complete and unpaid, and ends with
 * ShowContinue. The continue button then closes the screen and passes control on through the
 * summary.
 */
#include "progress/MapRewardUICtrl.h"

#include "data/common/ItemType.h"
#include "data/common/ToolsItem.h"
#include "data/player/KXDataManager.h"
#include "data/player/KXPlayer.h"
#include "data/player/KXSwapValue.h"
#include "data/player/KXSyncFunction.h"
#include "data/player/PlayerDataManager.h"
#include "data/storage/PlazzRecord.h"
#include "framework/GuardedCall.h"
#include "framework/ProjectConstValue.h"
#include "framework/SchudleManger.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "framework/Util.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Tweens.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/NodeCopier.h"
#include "platform/ui/RectTransform.h"
#include "progress/ProgressHooks.h"
#include "progress/SummaryUICtrl.h"
#include "round/KXCommonFunction.h"
#include "session/TopBarCtrl.h"
#include "toolkit/AnimationExtent.h"
#include "toolkit/SoundType.h"

#include <cmath>
#include <string>

namespace bingo {
namespace {

// The stacks of GameLevelConfig::mapRewards: gems, then coins.
constexpr std::size_t kGemStack = 0;
constexpr std::size_t kCoinStack = 1;

// A stack the row lacks counts 0.
std::int32_t StackCount(const std::vector<ToolsItem>& stacks, std::size_t index) {
    return index < stacks.size() ? stacks[index].count : 0;
}

// The column count of the search's attempt: d, then d − 1, d + 2, d − 2, d + 3, d − 3, … (never d + 1).
int CandidateColumns(int first, int attempt) {
    if (attempt == 0) {
        return first;
    }
    // From 4 columns the tries run 4, 3, 6, 2, 7, 1: odd attempts go down by step, even ones go up
    // by step + 1.
    const int step = (attempt + 1) / 2;
    return attempt % 2 == 1 ? first - step : first + step + 1;
}

// A record of a map without pieces is not complete, though 0 of 0 would pass the second test.
bool IsComplete(const PlazzRecord& record) {
    return record.plazzCount > 0 && record.nowGetPlazzCount >= record.plazzCount;
}

// The completion reward of the level's map, paid once: the record is marked rewarded and the finished maps
// counted in the same moment as the credit, and all of it saved together.
void PayMapReward(std::int32_t level, std::int32_t gems, std::int32_t coins) {
    // Looked up by level because this runs later from the scheduler and takes nothing from the
    // screen. The isReward check makes a second scheduled payment for the same level do nothing.
    const std::shared_ptr<PlazzRecord> record = PlazzRecord::GetRecoder(level);
    if (!record || record->isReward) {
        return;
    }
    record->isReward = true;
    KXPlayer::i()->allFinishPlazzCount = PlazzRecord::GetAllFinishPlazzCount();
    PlayerDataManager::ChangeDiamon(gems, true, false);
    PlayerDataManager::ChangeCoin(coins, true, true);
    GuardedCall(ProgressHooks::chainObserver().OnMapReward, coins, gems);
    // Rewrites the records and saves KXPlayer with them.
    PlazzRecord::SaveData();
}

} // namespace

std::optional<MapRewardUICtrl::MapGrid> MapRewardUICtrl::LayoutGrid(float width, float height, int pieces) {
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!(width > 0.0F) || !(height > 0.0F) || pieces <= 0) {
        return std::nullopt;
    }
    // The side of a square tile if the pieces filled the area exactly: 600 by 400 with 24 pieces
    // gives sqrt(10000) = 100, so the search starts at 6 columns and settles there with 4 rows.
    const double side = std::sqrt(static_cast<double>(width) * height / pieces);
    // Rounds half to even, the default rounding mode.
    const int first = static_cast<int>(std::nearbyint(width / side));
    for (int attempt = 0; attempt < kColumnTries; ++attempt) {
        const int columns = CandidateColumns(first, attempt);
        // Every count divides by -1, the candidate after 0, so a search reaching 0 or less finds no grid.
        if (columns <= 0) {
            return std::nullopt;
        }
        // Only a divisor leaves no row part empty. In a square area 7 pieces start at 3 and pass 2
        // and 5 before 1 column of 7 rows fits, if the tries reach that far; the tiles are then
        // stretched rather than square.
        if (pieces % columns == 0) {
            const int rows = pieces / columns;
            return MapGrid{columns, rows, width / static_cast<float>(columns),
                           height / static_cast<float>(rows)};
        }
    }
    return std::nullopt;
}

void MapRewardUICtrl::Awake() {
    FindObjs();
    InitUIEvent();
    TopBarCtrl::AttachTo(_topBarPos);
    AnimationExtent::OrderPlay(_content->GetComponent<plat::anim::Animation>());
}

void MapRewardUICtrl::Start() {
    const std::int32_t level = KXSwapValue::nowRounderPlayLevel;
    _nowLevelCofig = KXDataManager::GetLevelConfig(level);
    // Without a config the count is 0, for which LayoutGrid gives no grid and CreateMap makes no
    // tiles.
    const std::int32_t mapCount = _nowLevelCofig ? _nowLevelCofig->mapCount : 0;
    _nowLevelmapRecoder = PlazzRecord::GetRecoder(level);
    if (!_nowLevelmapRecoder) {
        _nowLevelmapRecoder = PlazzRecord::CreateNewLine(level, mapCount);
    }
    if (_nowLevelCofig) {
        gemReward_ = StackCount(_nowLevelCofig->mapRewards, kGemStack);
        coinReward_ = StackCount(_nowLevelCofig->mapRewards, kCoinStack);
    }
    _mapCount = KXDataManager::GetNowRounderReward(ItemType::Map);
    TopBarCtrl::HideenPlayerAndSet();

    // The count before this round's pieces. PlayPieces moves the record ahead at once, while the
    // text follows as each piece lands.
    ShowPieceCount(_nowLevelmapRecoder ? _nowLevelmapRecoder->nowGetPlazzCount : 0);
    _rewardDiamonCount->SetText(std::to_string(gemReward_));
    _rewardCoinCount->SetText(std::to_string(coinReward_));

    // The order matters: InitMap needs the tiles, and it must read the record before PlayPieces
    // marks new pieces collected, or their tiles would be hidden before the flights reach them.
    CreateMap();
    InitMap();
    PlayPieces();
    // The prefabs are hidden only after the tiles and flyers have been copied from them; nothing
    // switches a copied flyer on afterwards.
    _puzzlePrefab->node()->SetActive(false);
    _flymapPrefab->SetActive(false);
}

void MapRewardUICtrl::CreateMap() {
    const plat::ui::Rect area = _puzzleContaner->GetComponent<plat::ui::RectTransform>()->rect();
    const std::optional<MapGrid> grid =
        LayoutGrid(area.width, area.height, _nowLevelCofig ? _nowLevelCofig->mapCount : 0);
    if (!grid) {
        return;
    }
    for (int index = 0; index < grid->columns * grid->rows; ++index) {
        const int row = index / grid->columns;
        const int column = index % grid->columns;
        const plat::Ref<plat::Node> tile = plat::ui::NodeCopier::Copy(_puzzlePrefab->node(), _puzzleContaner);
        tile->GetComponent<plat::ui::RectTransform>()->SetSizeDelta({grid->tileWidth, grid->tileHeight});
        // Offsets run from the middle of the area, with row 0 at the top. In 600 by 400 with 6
        // columns of 100 by 100 tiles, index 7 is row 1, column 1: x = 50 - 300 + 100 = -150 and y
        // = 200 - 50 - 100 = 50.
        tile->SetLocalPosition(
            {grid->tileWidth * 0.5F - area.width * 0.5F + grid->tileWidth * static_cast<float>(column),
             area.height * 0.5F - grid->tileHeight * 0.5F - grid->tileHeight * static_cast<float>(row),
             0.0F});
        tiles_.push_back(tile);
    }
}

void MapRewardUICtrl::InitMap() {
    if (!_nowLevelmapRecoder) {
        return;
    }
    const std::vector<bool>& collected = _nowLevelmapRecoder->plazzData;
    // Stops at the shorter list: stored pieces beyond the tiles have nothing to hide, and tiles
    // beyond the stored pieces stay as copied.
    for (std::size_t index = 0; index < tiles_.size() && index < collected.size(); ++index) {
        tiles_[index]->SetActive(!collected[index]);
    }
}

void MapRewardUICtrl::PlayPieces() {
    const plat::Ref<MapRewardUICtrl> self = plat::RefOf(*this);
    const plat::anim::SequencePtr timeline = plat::anim::Tweens::CreateSequence();
    // The callbacks below use self without a check, so the timeline is linked to this screen's
    // node.
    timeline->SetLink(plat::Ref<plat::Object>(node()));
    timeline->AppendInterval(kFirstStepSeconds);
    if (_nowLevelmapRecoder) {
        PlazzRecord& record = *_nowLevelmapRecoder;
        bool isPlaced = false;
        for (std::int32_t won = 0; won < _mapCount; ++won) {
            // Read anew for each piece, because UpdateLine has just taken one away. With 5 won and
            // 3 missing, 3 are placed and the loop ends.
            const std::vector<int> missing = record.GetMapIndexsByState(false);
            if (missing.empty()) {
                break;
            }
            // Relies on Random leaving out its upper bound: with 3 missing, the index must be 0 to
            // 2.
            const int piece =
                missing[static_cast<std::size_t>(Util::Random(0, static_cast<int>(missing.size())))];
            record.UpdateLine(piece, true, false);
            GuardedCall(ProgressHooks::chainObserver().OnMapPiece, piece);
            isPlaced = true;
            // The count is passed as it stands now, so each landing shows its own: starting from
            // 4, two pieces show 5 and then 6.
            AppendPieceFlight(*timeline, static_cast<std::size_t>(piece), record.nowGetPlazzCount);
        }
        // Also a map completed earlier whose pay was cut off, e.g. by the app ending.
        if (IsComplete(record) && !record.isReward) {
            timeline->AppendCallback([self] { self->FlyRewards(); });
            timeline->AppendInterval(kRewardSeconds);
        }
        // One save covers all the pieces, and it is made here rather than on the timeline, so they
        // are kept even if the animation is cut short.
        if (isPlaced) {
            PlazzRecord::SaveData();
        }
    }
    timeline->AppendCallback([self] { self->ShowContinue(); });
}

void MapRewardUICtrl::AppendPieceFlight(plat::anim::Sequence& timeline, std::size_t piece,
                                        std::int32_t collected) {
    const plat::Ref<MapRewardUICtrl> self = plat::RefOf(*this);
    // A piece without a tile (no grid, or more pieces stored than tiles) is kept but not flown.
    if (piece >= tiles_.size()) {
        timeline.AppendCallback([self, collected] { self->ShowPieceCount(collected); });
        return;
    }
    const plat::Ref<plat::Node> tile = tiles_[piece];
    // Created now, but it waits at its starting position until its turn on the timeline.
    const plat::Ref<plat::Node> flyer = plat::ui::NodeCopier::Copy(_flymapPrefab, _content);
    flyer->SetLocalPosition({static_cast<float>(ProjectConstValue::screenWidth),
                             static_cast<float>(ProjectConstValue::screenHeight), 0.0F});
    // The tile's place in the content, which the content's own animation does not move.
    const plat::Vector3 landing = _content->InverseTransformPoint(tile->position());
    timeline.AppendCallback([] { KXCommonFunction::PlaySound(SoundType::puzzle_fly); });
    timeline.Append(plat::anim::Tweens::LocalMove(flyer, landing, kPieceFlySeconds));
    timeline.AppendCallback([self, flyer, collected] {
        plat::World::Instance().Destroy(flyer);
        self->ShowPieceCount(collected);
    });
    // Queued after the landing, so the tile fades once the flyer is gone. The tile stays active
    // here; the next time the screen opens, InitMap hides it from the record.
    timeline.Append(plat::anim::Tweens::Fade(tile->GetComponent<plat::ui::Image>(), 0.0F, kPieceFadeSeconds));
}

// Needs _nowLevelmapRecoder; PlayPieces queues this only when there is a record. The flying icons
// are display only, and the credit comes later from PayMapReward.
void MapRewardUICtrl::FlyRewards() {
    const std::int32_t level = _nowLevelmapRecoder->level;
    const std::int32_t gems = gemReward_;
    const std::int32_t coins = coinReward_;
    SchudleManger& scheduler = SchudleManger::instance();
    scheduler.Schudle(SchudleManger::Action([] { KXCommonFunction::PlaySound(SoundType::reward); }),
                      kRewardSoundSeconds);
    KXCommonFunction::FlyObjToTopBar(ItemType::Diamond, gems, _rewardDiamonIcon->node()->position());
    KXCommonFunction::FlyObjToTopBar(ItemType::Coin, coins, _rewardCoinIcon->node()->position());
    // Captures plain values instead of the screen, so paying does not depend on the screen still
    // being open.
    scheduler.Schudle(SchudleManger::Action([level, gems, coins] { PayMapReward(level, gems, coins); }),
                      kRewardPaySeconds);
}

// The last step of the timeline, reached also when no piece was won or no record exists, so the
// player can go on.
void MapRewardUICtrl::ShowContinue() {
    _shareButton->node()->SetActive(false);
    _continueButton->node()->SetActive(true);
    plat::anim::Tweens::Fade(_continueButton->node()->GetComponent<plat::ui::Image>(), 1.0F,
                             kContinueFadeSeconds);
}

void MapRewardUICtrl::ShowPieceCount(std::int32_t collected) {
    const std::int32_t all = _nowLevelmapRecoder ? _nowLevelmapRecoder->plazzCount : 0;
    _puzzleCount->SetText("Puzzle : " + std::to_string(collected) + "/" + std::to_string(all));
}

void MapRewardUICtrl::OnShareButtonClick() {
    UIManager::instance().OpenUI(UITypeDefine::ShareAndGiftUI);
}

void MapRewardUICtrl::OnContinueButtonClick() {
    // A second tap during the closing delay would otherwise run the summary step and the sync
    // again.
    if (isClosing_) {
        return;
    }
    isClosing_ = true;
    const plat::Ref<MapRewardUICtrl> self = plat::RefOf(*this);
    // The summary supplies next, the step that follows this screen, and CloseAndContinue schedules
    // it.
    SummaryUICtrl::DoSummaryCountine([self](const std::function<void()>& next) {
        if (self) {
            self->CloseAndContinue(next);
        }
    });
    KXSyncFunction::SendSyncPlazzData();
}

// next is copied into the scheduled action, since the reference need not outlive this call. The
// content animation plays backwards while the delayed close waits.
void MapRewardUICtrl::CloseAndContinue(const std::function<void()>& next) {
    // Registered before the close, so that at the same moment the next screen opens before this one goes.
    SchudleManger::instance().Schudle(SchudleManger::Action([next] { next(); }), kCloseSeconds);
    AnimationExtent::ReserverPlay(_content->GetComponent<plat::anim::Animation>());
    UIManager::instance().DelayColse(UITypeDefine::MapRewardUI, kCloseSeconds);
}

} // namespace bingo
