#pragma once

#include "data/common/ItemType.h"

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

namespace bingo {

class BingoGridNode;

// The payload of bus 104 (OnSelectRightNumber): the cell daubed right and the daub kind (KXConst::nst_*).
struct DaubedCell {
    std::shared_ptr<BingoGridNode> node;
    int kind = 0;
};

// What happens to a cell when it is daubed: the right daub (state, bus message, experience and item
// rewards, the daub's pop, the item's collect animation, the sound), the wrong daub (a shake and a sound),
// the item icon lying on a cell and the missed mark of the end-of-round recap. Every delay is a tween
// sequence linked to the object it moves, so nothing of a destroyed cell runs later. Main thread only.
class NodeOprations {
public:
    using NodePtr = std::shared_ptr<BingoGridNode>;
    using Callback = std::function<void()>;

    // The number colour of an undaubed cell.
    static constexpr std::string_view textHexColor = "#331E12FF";
    // The items that show an effect object when collected.
    static constexpr std::array<ItemType, 3> haveEffectTypes{ItemType::CoinTool, ItemType::DiamondTool,
                                                             ItemType::RapidyPower};
    // Break-egg bank growth of a collected CoinTool and DiamondTool.
    static constexpr int kCoinToolBank = 100;
    static constexpr int kDiamondToolBank = 2;

    // Times of the animations, in seconds.
    static constexpr float kPopStepSeconds = 0.1F;    // each step of the daub's and the wrong daub's pop
    static constexpr float kMarkGrowSeconds = 0.5F;   // the daub mark growing in
    static constexpr float kIconGrowSeconds = 0.3F;   // a collected icon growing to 1.2
    static constexpr float kIconSettleSeconds = 0.2F; // ... and back to 1, turning white
    static constexpr float kIconLeaveSeconds = 0.5F;  // the icon's flight to the bank, or its rise
    static constexpr float kIconFadeSeconds = 0.5F;   // the risen icon fading out
    static constexpr float kIconPauseSeconds = 0.1F;  // before the icon is put back and hidden
    static constexpr float kIconRiseHeight = 100.0F;
    static constexpr float kEffectRiseSeconds = 0.5F;  // an item's effect object rising
    static constexpr float kEffectLifeSeconds = 1.0F;  // ... and destroyed
    static constexpr float kNewIconWaitSeconds = 0.5F; // a new item icon waiting above its cell
    static constexpr float kNewIconDropSeconds = 0.5F; // ... and dropping onto it

    NodeOprations() = delete;

    // Nothing to prepare: cells are ready when their card binds them.
    static void InitNode(const NodePtr& node);

    // The right daub of a kind (nst_Player, nst_Auto, nst_Tools, nst_StartFree): bus 104 with the cell and
    // the kind before the cell turns SelectedRight; then, as the flags ask, the daub's look, the rewards,
    // the collect animation and the daub sound.
    static void DoNodeSelectRight(const NodePtr& node, int type, bool isShowAction = true,
                                  bool isReward = true, bool isAnimaton = true);
    // The wrong daub: the cell keeps its state; its object shakes (1.1, 0.9, 1) and "daub_wrong" plays.
    static void DoNodeSelectError(const NodePtr& node, bool isShowAction = true, bool isAnimaton = true);
    // The cell's look for its state; with animation a daubed cell pops and its mark grows in.
    static void ShowSelectAction(const NodePtr& node, bool animation);
    // The round's experience per daub (times the bet) and one unit of the cell's item; a BingoTool makes
    // the card BingoRight at once, a CoinTool or DiamondTool fills the break-egg bank.
    static void DoNodeSelectReward(const NodePtr& node);
    // The collect animation of the cell's item, then the rising "+<xp>XP" (at once for a cell without item);
    // bus 102 with the card after a BingoTool, 153 with RapidyPower after a RapidyPower.
    static void ShowNodeSelectAnimation(const NodePtr& node);
    // The item's effect object rises from the cell and is destroyed; without one, callback runs instead.
    static void ShowEffect(const NodePtr& node, const Callback& callback = {});
    // By the cell's item: None "daub", Box "daub_chest", CoinTool "daub_coin", any other "daub_powerup".
    static void PlayNodeSelelctSound(const NodePtr& node);
    // The icon of the cell's item drops onto the cell in the inactive tint; nothing without a cell object,
    // an item picture or the round screen's template holder.
    static void DoCreateItemTypeIcon(const NodePtr& node);
    // Shows (playing its clip) or hides the missed mark of the cell, or of every cell of the list.
    static void ShowMissd(const NodePtr& node, bool isShow);
    static void ShowMissd(std::span<const NodePtr> nodes, bool isShow);
};

} // namespace bingo
