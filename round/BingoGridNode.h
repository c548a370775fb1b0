#pragma once

#include "data/common/ItemType.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"
#include "round/NodeSelectState.h"
#include "toolkit/GridNode.h"

#include <memory>

namespace bingo {

class BingoPanelCtrl;

// One cell of a bingo card: its grid node (column = horiPosIndex, row = vertPosIndex), its number, its
// state in the round, and its view: the cell's UI object (a copy of the card's cell template) with the
// number label, the daub mark, the item icon, the hint mark, the missed mark and the background. A cell
// without a UI object has no view, and the view operations do nothing.
class BingoGridNode : public GridNode {
public:
    // Generation marks (keyNodeState), written while the card is filled.
    static constexpr int kPlainNode = 0;
    static constexpr int kKeyOrLineNode = 1; // a key cell, or a cell of a target card's chosen line
    static constexpr int kTargetKeyNode = 2; // a key cell of a target card off its chosen line
    static constexpr int kSeededNode = 3;    // a cell seeded with an early number
    static constexpr int kNoNumber = -1;

    int keyNodeState = kPlainNode;
    int tempflag = 0; // scratch mark used while cells are picked for power-ups
    int number = kNoNumber;
    ItemType itemType = ItemType::None;
    NodeSelectState selectState = NodeSelectState::UnSelected;

    // The view, bound by InitNodeObj; typeIcon is set when an item's icon is put on the cell.
    plat::Ref<plat::ui::Text> numberText;
    plat::Ref<plat::Node> seleced;
    plat::Ref<plat::Node> typeIcon;
    plat::Ref<plat::Node> numberTip;
    plat::Ref<plat::Node> missedIcon;
    plat::Ref<plat::Node> background;
    [[nodiscard]] const plat::Ref<plat::Node>& nodeObj() const { return _nodeObj; }

    // Binds the cell to its UI object and its children "Number", "Missed", "NumberTip", "Selectd" and
    // "Background"; shows the number label.
    void InitNodeObj(const plat::Ref<plat::Node>& nodeObj);
    // Writes the number into the label.
    void ShowSetNumberAction();
    // Shows the missed mark and the number label above the cell's other children; with isAnimation the
    // mark's clip plays from its start.
    void ShowMissed(bool isAnimation);
    // Shows or hides the hint mark; a shown one goes above the cell's other children and, with
    // isPlayAnimation, plays its clip from its start.
    void ShowNumberTip(bool isShow, bool isPlayAnimation);
    // With a parent, the background moves under it and follows the cell's object there (so that a card can
    // draw every background beneath every cell); with none it stops following and goes back under the
    // cell's object as its first child.
    void SetBackgroundParent(const plat::Ref<plat::Node>& parent);
    // Destroys the cell's UI objects (its object, its background wherever it is, its item icon) and unbinds
    // the view.
    void DestroyNodeObj();

    // The card that owns the cell; null once the card is gone.
    [[nodiscard]] plat::Ref<BingoPanelCtrl> panel() const;
    void SetPanel(const plat::Ref<BingoPanelCtrl>& owner);

    // Back to a new cell's state, still of its card and without a view: for a card set up for another
    // round, which destroys the cells' objects first.
    void Renew();

private:
    plat::Ref<plat::Node> _nodeObj;
    // Weak: the card owns its grid and so its cells.
    std::weak_ptr<BingoPanelCtrl> _panel;
};

} // namespace bingo
