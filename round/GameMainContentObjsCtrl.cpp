/*
 * Owns the cards of a round and passes the round's events on to them. CreatePanels clones the
 * cards, numbers them in order and gives each a bingo target; paging, free items, the recap and
 * the slot spin then work on that same list. A card enters play when the round goes from Init to
 * Playing, and a slot spin freezes and releases it through its panel state. A chosen cell comes
 * back through the card's callback to OnSelectGridNode, which lets an active tool act first and
 * otherwise checks the number against the calls.
 */
#include "round/GameMainContentObjsCtrl.h"

#include "data/common/GameState.h"
#include "data/common/ToolsItem.h"
#include "data/config/KXConst.h"
#include "data/player/KXOther.h"
#include "data/player/KXPlayer.h"
#include "data/player/KXSwapValue.h"
#include "data/storage/PlazzRecord.h"
#include "framework/MessageManger.h"
#include "framework/ProjectCommonFunction.h"
#include "framework/ProjectMessage.h"
#include "platform/anim/Tweens.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "round/BingoCardLayout.h"
#include "round/BingoGridNode.h"
#include "round/BingoPanelNumberCreater.h"
#include "round/CallNumberManager.h"
#include "round/NodeOprations.h"
#include "toolkit/base/SomeExtend.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <memory>

namespace bingo {
namespace {

using plat::anim::Tweens;

// An empty node gives an empty component, so callers test just the result.
template <class T>
plat::Ref<T> ComponentOf(const plat::Ref<plat::Node>& node) {
    return node ? node->GetComponent<T>() : plat::Ref<T>();
}

// Wraps one item with a count of one in the list form that the card expects; the array lives only
// for the duration of the call.
void PutFreeTool(BingoPanelCtrl& panel, ItemType type) {
    const std::array<ToolsItem, 1> items{ToolsItem(type, 1)};
    panel.CreateToolsGridNode(items);
}

} // namespace

plat::Ref<GameMainContentObjsCtrl> GameMainContentObjsCtrl::instance() {
    return plat::Ref<GameMainContentObjsCtrl>(instance_.lock());
}

void GameMainContentObjsCtrl::Awake() {
    // Stored weakly, so the static pointer does not keep the area alive after its round.
    instance_ = plat::RefOf(*this).shared();
    FindObjs();
    InitUIEvent();
    MessageManger::instance().AddEvent(
        ProjectMessage::OnGameMainStateChange,
        MessageManger::Handler::Bind<&GameMainContentObjsCtrl::OnGameMainStateChange>(plat::RefOf(*this)));
}

void GameMainContentObjsCtrl::Start() {
    if (_panelPrefab) {
        _panelPrefab->SetActive(false);
    }
}

void GameMainContentObjsCtrl::OnDestroy() {
    // The binding is built from the same method and object as in Awake, so that it names the
    // handler registered there.
    MessageManger::instance().RemoveEvent(
        ProjectMessage::OnGameMainStateChange,
        MessageManger::Handler::Bind<&GameMainContentObjsCtrl::OnGameMainStateChange>(plat::RefOf(*this)));
    // Another area may have taken over the pointer in its own Awake before this one is destroyed;
    // only the current holder clears it.
    if (instance_.lock().get() == this) {
        instance_.reset();
    }
}

// ---- The round's cards

void GameMainContentObjsCtrl::CreatePanels(int panelCount) {
    // A single card sits centred at the top, while several fill the grid from the left.
    const auto layout = ComponentOf<plat::ui::GridLayoutGroup>(_cardContaner);
    if (layout) {
        layout->SetChildAlignment(panelCount == 1 ? plat::ui::TextAnchor::UpperCenter
                                                  : plat::ui::TextAnchor::UpperLeft);
    }
    // Weak: the area holds its cards, so a card holding the area would keep both alive for ever.
    const std::weak_ptr<GameMainContentObjsCtrl> self = plat::RefOf(*this).shared();
    for (int i = 0; i < panelCount && _panelPrefab; ++i) {
        const plat::Ref<plat::Node> copy =
            ProjectCommonFunction::CreateObj(_panelPrefab, _cardContaner, true);
        auto panel = copy->GetComponent<BingoPanelCtrl>();
        // The index is the creation order and matches the position in allPanels. Paging decides
        // from it which cards are in view.
        panel->SetIndex(i);
        panel->onSelectGridNode = [self](const PanelRef& card, const NodePtr& cell, int kind) {
            if (const plat::Ref<GameMainContentObjsCtrl> area{self.lock()}) {
                area->OnSelectGridNode(card, cell, kind);
            }
        };
        allPanels.push_back(panel);
    }
    // The container spans its rows of cards (spacing aside), so that a page's offset lands on its row.
    const auto container = ComponentOf<plat::ui::RectTransform>(_cardContaner);
    if (container && layout) {
        // Runs after the loop because pageCount counts the cards just added. ShowPage later
        // divides this height by the same page count to get the height of one row back.
        const float rowsHeight = layout->settings().cellSize.y * static_cast<float>(pageCount());
        container->SetSizeDelta({container->sizeDelta().x, rowsHeight});
    }
    // Last, since the targets are drawn for the full number of cards.
    InitBingoCount();
}

void GameMainContentObjsCtrl::InitBingoCount() {
    const std::vector<int> targets = BingoPanelNumberCreater::InitBingoCount(
        static_cast<int>(allPanels.size()), KXPlayer::i()->allRounderTimes);
    // Targets are matched to cards by position, so the list must hold at least one entry for each
    // card.
    for (std::size_t i = 0; i < allPanels.size(); ++i) {
        allPanels[i]->OutInitPanel(targets[i]);
    }
}

void GameMainContentObjsCtrl::DoSelectCenter() {
    // The centre has the same column and row, so one constant serves for both coordinates. A card
    // without a grid is passed over.
    OprationPanels([](BingoPanelCtrl& panel) {
        if (const BingoGrid* grid = panel.grid()) {
            NodeOprations::DoNodeSelectRight(grid->GetNode(kCardCentreColumn, kCardCentreColumn),
                                             KXConst::nst_StartFree);
        }
    });
}

plat::anim::SequencePtr GameMainContentObjsCtrl::CreateFreeTools() {
    const auto sequence = Tweens::CreateSequence();
    // Shuffled when the sequence starts: by then every card has drawn its numbers, which keeps the shared
    // generator's order of draws (targets, cards, free items) whatever frame the round start runs in.
    const auto shuffled = std::make_shared<std::vector<PanelRef>>();
    const auto self = plat::RefOf(*this);
    sequence->AppendCallback([self, shuffled] {
        *shuffled = self->allPanels;
        SomeExtend::RandomConfuse(*shuffled, 0);
    });
    sequence->AppendInterval(kFreeToolsWaitSeconds);
    // Read while the sequence is being built, unlike the box count below, which is read when its
    // step runs. The map is placed if the level has no record or its record is not yet rewarded;
    // otherwise both that step and its pause are left out.
    const auto record = PlazzRecord::GetRecoder(KXSwapValue::nowRounderPlayLevel);
    if (!record || !record->isReward) {
        sequence->AppendCallback([shuffled] {
            // front() on an empty list is undefined, so a round without cards stops here.
            if (shuffled->empty()) {
                return;
            }
            BingoPanelCtrl& first = *shuffled->front();
            PutFreeTool(first, ItemType::Map);
            first.ShowBigIcon();
            first.ShowButtonMapIcon(true);
        });
        sequence->AppendInterval(kFreeToolStepSeconds);
    }
    sequence->AppendCallback([shuffled] {
        // The clamp to zero comes before the cast, as a negative count would turn into a huge
        // unsigned one. A count of -1 gives no boxes, and 3 with two cards gives 2. Boxes start
        // from the front of the shuffled list, so the card that got the map is also the first to
        // get a box.
        const auto boxes = std::min(static_cast<std::size_t>(std::max(KXOther::i()->lastRounderBetTimes, 0)),
                                    shuffled->size());
        for (std::size_t i = 0; i < boxes; ++i) {
            PutFreeTool(*(*shuffled)[i], ItemType::Box);
            (*shuffled)[i]->ShowButtonBoxIcon(true);
        }
    });
    sequence->AppendInterval(kFreeToolStepSeconds);
    sequence->SetLink(self);
    return sequence;
}

// ---- Pages

int GameMainContentObjsCtrl::pageCount() const {
    // Division rounded up, so a partly filled page counts: if a page held two cards, three cards
    // would give (3 + 2 - 1) / 2 = 2 pages. No cards give 0, which ShowPage tests before dividing.
    return (static_cast<int>(allPanels.size()) + kPanelsPerPage - 1) / kPanelsPerPage;
}

void GameMainContentObjsCtrl::ShowPage(int page) {
    if (page == nowPage) {
        return;
    }
    // Changed before the container is looked at, so IsNowShowPanel follows the new page even when
    // nothing can slide, and at once rather than when the slide ends.
    nowPage = page;
    const auto container = ComponentOf<plat::ui::RectTransform>(_cardContaner);
    if (!container || pageCount() == 0) {
        return;
    }
    // Height of one row plus the gap. With rows of 400, two pages and a gap of 20, the container
    // is 800 high, the step is 800 / 2 + 20 = 420, and page 1 rests at y = 420. The page number is
    // used as given, so callers pass 0 to pageCount() - 1.
    const float pageHeight = container->sizeDelta().y / static_cast<float>(pageCount()) + kPageSpacing;
    Tweens::AnchorPos(container, {container->anchoredPosition().x, pageHeight * static_cast<float>(page)},
                      kPageSlideSeconds)
        ->SetLink(plat::RefOf(*this));
}

bool GameMainContentObjsCtrl::IsNowShowPanel(const BingoPanelCtrl& panel) const {
    // The page covers indexes from first up to, but not including, first + kPanelsPerPage, so
    // neighbouring pages never share a card.
    const int first = kPanelsPerPage * nowPage;
    return panel.index() >= first && panel.index() < first + kPanelsPerPage;
}

std::vector<GameMainContentObjsCtrl::PanelRef> GameMainContentObjsCtrl::GetNowShowPanels() const {
    return FindPanels([this](const BingoPanelCtrl& panel) { return IsNowShowPanel(panel); });
}

// ---- Helpers over the cards

std::vector<GameMainContentObjsCtrl::PanelRef>
GameMainContentObjsCtrl::FindPanels(const PanelCondition& condition) const {
    std::vector<PanelRef> found;
    // An empty condition matches nothing rather than everything.
    if (condition) {
        std::ranges::copy_if(allPanels, std::back_inserter(found),
                             [&](const PanelRef& panel) { return condition(*panel); });
    }
    return found;
}

GameMainContentObjsCtrl::PanelRef GameMainContentObjsCtrl::FindPanel(const PanelCondition& condition,
                                                                     const PanelsOpration& opration) const {
    if (!condition) {
        return {};
    }
    // The operation works on a copy, so it may shuffle or filter the candidates without disturbing
    // allPanels, whose order the page layout depends on. The first match in the resulting order is
    // returned, or an empty reference if there is none.
    std::vector<PanelRef> panels = allPanels;
    if (opration) {
        opration(panels);
    }
    const auto found = std::ranges::find_if(panels, [&](const PanelRef& panel) { return condition(*panel); });
    return found == panels.end() ? PanelRef() : *found;
}

void GameMainContentObjsCtrl::OprationPanels(const PanelAction& action) const {
    if (!action) {
        return;
    }
    // Walks the list itself and not a copy, so an action must not add or remove cards.
    for (const PanelRef& panel : allPanels) {
        action(*panel);
    }
}

std::vector<GameMainContentObjsCtrl::NodePtr> GameMainContentObjsCtrl::GetAllMissNodes() const {
    std::vector<NodePtr> missed;
    for (const PanelRef& panel : allPanels) {
        // Cards in another state, such as those still frozen when the round ended, add no missed
        // cells.
        if (panel->panelSate() == PanelSate::Operation) {
            std::ranges::copy(panel->GetMissedNodes(), std::back_inserter(missed));
        }
    }
    return missed;
}

void GameMainContentObjsCtrl::MovePanelToShowMissBallContaner() {
    // Applies for any number of cards, whereas gathering them needs at least kRecapGatherCount;
    // with fewer they stay where they are.
    OprationPanels([](BingoPanelCtrl& panel) { panel.ActiveBingoButton(false); });
    if (allPanels.size() < static_cast<std::size_t>(kRecapGatherCount) || !_showMissBallContaner) {
        return;
    }
    _showMissBallContaner->SetActive(true);
    for (const PanelRef& panel : allPanels) {
        panel->node()->SetParent(_showMissBallContaner, false);
    }
    // Scaling the container resizes all the gathered cards together.
    _showMissBallContaner->SetLocalScale({kRecapScale, kRecapScale, 1.0F});
}

// ---- The slot spin

void GameMainContentObjsCtrl::ShowUseSlotTools(const plat::Ref<plat::Node>& showParent) {
    if (_gameMainContent && showParent) {
        _gameMainContent->SetParent(showParent, true);
        _gameMainContent->SetAsLastSibling();
    }
    OprationPanels([](BingoPanelCtrl& panel) {
        // Only cards in play are frozen. DoUseSloteToolsFinish recognises them by CantOpration
        // alone, so a card in some other state is neither frozen here nor put back into play
        // there.
        if (panel.panelSate() == PanelSate::Operation) {
            panel.SetPanelSate(PanelSate::CantOpration);
            panel.ShowSlotHand(true);
        }
    });
}

void GameMainContentObjsCtrl::DoUseSloteToolsFinish() {
    // Once the round is over the frozen cards stay out of play: the recap counts only cards in Operation.
    const bool roundGoesOn = KXSwapValue::gameState() != GameState::GameOver;
    OprationPanels([roundGoesOn](BingoPanelCtrl& panel) {
        if (panel.panelSate() == PanelSate::CantOpration) {
            if (roundGoesOn) {
                panel.SetPanelSate(PanelSate::Operation);
            }
            // The hand goes away even when the round is over and the card stays frozen.
            panel.ShowSlotHand(false);
        }
    });
    const auto self = plat::RefOf(*this);
    const auto sequence = Tweens::CreateSequence();
    sequence->AppendInterval(kSlotParentBackSeconds);
    // The content goes back under this object's own node after the pause, whichever parent
    // ShowUseSlotTools gave it. Its presence is tested when the step runs, not when it is queued.
    sequence->AppendCallback([self] {
        if (self->_gameMainContent) {
            self->_gameMainContent->SetParent(self->node(), true);
        }
    });
    sequence->SetLink(self);
}

// ---- Play and daubs

void GameMainContentObjsCtrl::OnGameMainStateChange(int /*id*/, const std::any& message) {
    // The message carries the state being left, and the new one is read from KXSwapValue. The
    // pointer form of any_cast yields null for another type instead of throwing. A return to
    // Playing from a state other than Init changes nothing, so cards frozen by a slot spin stay
    // frozen.
    const auto* previous = std::any_cast<GameState>(&message);
    if (previous == nullptr || *previous != GameState::Init ||
        KXSwapValue::gameState() != GameState::Playing) {
        return;
    }
    OprationPanels([](BingoPanelCtrl& panel) { panel.SetPanelSate(PanelSate::Operation); });
}

void GameMainContentObjsCtrl::OnSelectGridNode(const PanelRef& panel, const NodePtr& cell, int kind) {
    // A correctly daubed cell is final for every kind of selection. A waiting cell refuses only
    // the player's own taps, so other kinds can still complete it.
    if (!cell || cell->selectState == NodeSelectState::SelectedRight ||
        (kind == KXConst::nst_Player && cell->selectState == NodeSelectState::WaitSelect)) {
        return;
    }
    // When the active tool does not handle the selection, the call returns false and the ordinary
    // check below goes on.
    if (KXSwapValue::nowUseToolState != ItemType::None && DealHaveUseToolsSelect(panel, cell, kind)) {
        return;
    }
    // A cell already in SelectedError takes the error path whether or not its number has been
    // called.
    if (cell->selectState != NodeSelectState::SelectedError &&
        CallNumberManager::instance().CheckNumberIsCalled(cell->number)) {
        NodeOprations::DoNodeSelectRight(cell, kind);
    } else {
        NodeOprations::DoNodeSelectError(cell);
    }
}

bool GameMainContentObjsCtrl::DealHaveUseToolsSelect(const PanelRef& /*panel*/, const NodePtr& cell,
                                                     int kind) {
    if (KXSwapValue::nowUseToolState != ItemType::DaudAnyOne) {
        return false;
    }
    // This tool daubs the cell without asking whether its number was called. The caller has
    // already turned away daubed cells, so the tool is not spent on one. The finish message
    // follows the daub, so its receivers find the selection already made.
    NodeOprations::DoNodeSelectRight(cell, kind, true, true, true);
    MessageManger::SendMessage(ProjectMessage::OnPlayerUseToolsFinish, ItemType::DaudAnyOne);
    return true;
}

} // namespace bingo
