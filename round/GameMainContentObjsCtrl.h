#pragma once

#include "generated/bindings/GameMainUICtrl_Base.h"
#include "platform/anim/Sequence.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "round/BingoPanelCtrl.h"

#include <any>
#include <functional>
#include <memory>
#include <vector>

namespace bingo {

// The cards area of the round screen ("Content/GameMainContentObjs"): makes the round's 1, 2, 4 or 6 cards
// from the card template and picks the cards steered towards an early bingo, judges every daub request of a
// cell, puts the free Map and Box items on the cards, pages the cards two at a time, and rearranges them
// for the slot spin and the end-of-round recap. Its delays are tweens linked to it, so nothing of a closed
// round screen runs later. Main thread only.
class GameMainContentObjsCtrl : public GameMainContentObjsCtrl_Base {
public:
    static constexpr const char* kTypeName = "GameMainContentObjsCtrl";
    // Cards on a page.
    static constexpr int kPanelsPerPage = 2;
    static constexpr float kPageSlideSeconds = 0.3F;
    static constexpr float kPageSpacing = 15.0F;
    static constexpr float kFreeToolsWaitSeconds = 0.1F;
    static constexpr float kFreeToolStepSeconds = 1.0F;
    static constexpr float kRecapScale = 0.5F;
    // Cards gathered into the recap layout from this count on.
    static constexpr int kRecapGatherCount = 3;
    static constexpr float kSlotParentBackSeconds = 0.5F;

    using PanelRef = plat::Ref<BingoPanelCtrl>;
    using NodePtr = BingoPanelCtrl::NodePtr;
    using PanelCondition = std::function<bool(const BingoPanelCtrl&)>;
    using PanelsOpration = std::function<void(std::vector<PanelRef>&)>;
    using PanelAction = std::function<void(BingoPanelCtrl&)>;

    // The live cards area; none before one is made and once it is destroyed.
    [[nodiscard]] static plat::Ref<GameMainContentObjsCtrl> instance();

    // The round's cards in index order.
    std::vector<PanelRef> allPanels;
    // Kept for the design's layout; nothing reads it.
    float changeNumberTimeFlage = 0.0F;
    // The page shown: page p shows the cards with index 2p and 2p + 1.
    int nowPage = 0;

    // Copies of the card template under the container, each with its index, this area's daub judging and
    // a target (see InitBingoCount); the container's layout is centred for one card.
    void CreatePanels(int panelCount);
    // The cards' targets by BingoPanelNumberCreater::InitBingoCount for the rounds the player has played;
    // each card is filled when it starts.
    void InitBingoCount();
    // Every card's centre cell daubed right as the free centre (kind nst_StartFree).
    void DoSelectCenter();
    // The free items, as a sequence for the round start: after 0.1 s the level's Map on one random card
    // (unless its puzzle is rewarded) and 1 s, then a Box on as many cards of the same shuffle as the bet
    // multiplier (at most every card) and 1 s.
    [[nodiscard]] plat::anim::SequencePtr CreateFreeTools();

    [[nodiscard]] int pageCount() const;
    // Slides the cards to a page in 0.3 s; the page shown again does nothing.
    void ShowPage(int page);
    [[nodiscard]] bool IsNowShowPanel(const BingoPanelCtrl& panel) const;
    [[nodiscard]] std::vector<PanelRef> GetNowShowPanels() const;

    // The cards meeting condition, in index order; empty without a condition.
    [[nodiscard]] std::vector<PanelRef> FindPanels(const PanelCondition& condition) const;
    // The first card meeting condition, or none; with opration, a copy of the cards is handed to it first
    // (to shuffle it, say) and searched in its new order.
    [[nodiscard]] PanelRef FindPanel(const PanelCondition& condition,
                                     const PanelsOpration& opration = {}) const;
    void OprationPanels(const PanelAction& action) const;

    // For every card in Operation its called but undaubed cells, in card order.
    [[nodiscard]] std::vector<NodePtr> GetAllMissNodes() const;
    // The recap layout: the BINGO buttons hide; from three cards on they are gathered at half size in the
    // recap container.
    void MovePanelToShowMissBallContaner();

    // The slot spin: the cards' block goes above the HUD under showParent, and every card in Operation is
    // frozen with its slot handle shown.
    void ShowUseSlotTools(const plat::Ref<plat::Node>& showParent);
    // The end of the slot spin: the frozen cards hide their handles and, unless the round is over, play
    // again; 0.5 s later the block comes back under the cards area.
    void DoUseSloteToolsFinish();

    // Bus 103: Init to Playing puts every card in Operation; other changes do nothing here.
    void OnGameMainStateChange(int id, const std::any& message);

    // The one judging path of a daub request: nothing for no cell, a daubed cell or a tap on a waiting
    // cell; a pending DaudAnyOne takes it; else right when the number was called and the cell is not
    // SelectedError, wrong otherwise.
    void OnSelectGridNode(const PanelRef& panel, const NodePtr& cell, int kind);
    // A pending DaudAnyOne daubs the cell right whatever its number and ends the tool (bus 151); false
    // (the request not taken) for any other state of the tool.
    bool DealHaveUseToolsSelect(const PanelRef& panel, const NodePtr& cell, int kind);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline std::weak_ptr<GameMainContentObjsCtrl> instance_;
};

} // namespace bingo
