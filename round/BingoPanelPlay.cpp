// BingoPanelCtrl in play: taps, calls and catch-up daubs, the claim, and the card's small effects.
#include "data/config/KXConst.h"
#include "data/player/KXOther.h"
#include "data/player/KXSwapValue.h"
#include "framework/MessageManger.h"
#include "framework/ProjectCommonFunction.h"
#include "framework/ProjectMessage.h"
#include "framework/SchudleManger.h"
#include "framework/Util.h"
#include "platform/anim/Tweens.h"
#include "platform/ui/Image.h"
#include "round/BingoPanelCtrl.h"
#include "round/CallNumberManager.h"
#include "round/GameMainPrefabsCtrl.h"

#include <memory>
#include <string>

namespace bingo {
namespace {

bool IsPlaying() {
    return KXSwapValue::gameState() == GameState::Playing;
}

// A null node is passed over, so callers need not check for a widget that the card lacks.
void SetNodeActive(const plat::Ref<plat::Node>& node, bool active) {
    if (node) {
        node->SetActive(active);
    }
}

template <class Widget>
void SetWidgetActive(const plat::Ref<Widget>& widget, bool active) {
    if (widget) {
        widget->node()->SetActive(active);
    }
}

} // namespace

// Registers the card's two handlers once. The flag turns a repeated call into nothing, so a called
// number is not handled twice by the same card.
void BingoPanelCtrl::Subscribe() {
    if (subscribed_) {
        return;
    }
    subscribed_ = true;
    const auto self = plat::RefOf(*this);
    MessageManger& bus = MessageManger::instance();
    bus.AddEvent(ProjectMessage::OnCallNumber,
                 MessageManger::Handler::Bind<&BingoPanelCtrl::OnCallNumber>(self));
    bus.AddEvent(ProjectMessage::OnReConnectServerSucess,
                 MessageManger::Handler::Bind<&BingoPanelCtrl::OnReConnectServerSucess>(self), self);
}

// Undoes Subscribe and does nothing when the card is not subscribed. Each removal binds the same
// method to the same card as the matching AddEvent, so a handler added there needs its counterpart
// here.
void BingoPanelCtrl::Unsubscribe() {
    if (!subscribed_) {
        return;
    }
    subscribed_ = false;
    const auto self = plat::RefOf(*this);
    MessageManger& bus = MessageManger::instance();
    bus.RemoveEvent(ProjectMessage::OnCallNumber,
                    MessageManger::Handler::Bind<&BingoPanelCtrl::OnCallNumber>(self));
    bus.RemoveEvent(ProjectMessage::OnReConnectServerSucess,
                    MessageManger::Handler::Bind<&BingoPanelCtrl::OnReConnectServerSucess>(self));
}

// Does not touch the cell itself. The daub is handed to whoever set onSelectGridNode, with kind
// telling a player's tap from an automatic daub; with no callback set the request is dropped.
void BingoPanelCtrl::RequestDaub(const NodePtr& cell, int kind) {
    if (onSelectGridNode) {
        onSelectGridNode(plat::RefOf(*this), cell, kind);
    }
}

// A tap counts only while the card is in Operation. Whether the tapped number was called is not
// checked here; the request goes out for whichever cell was hit.
void BingoPanelCtrl::DoClick(plat::Vector3 worldPos) {
    if (_panelSate != PanelSate::Operation || !_grid || !_gridRect) {
        return;
    }
    // The grid finds cells in its own space, so the world point is converted first. A point that
    // hits no cell gives null and the tap is dropped.
    const plat::Vector3 local = _gridRect->node()->InverseTransformPoint(worldPos);
    if (const NodePtr cell = _grid->GetNodeByLocalPos(local)) {
        RequestDaub(cell, KXConst::nst_Player);
    }
}

void BingoPanelCtrl::OnCallNumber(int /*id*/, const std::any& message) {
    // The pointer form of any_cast gives null instead of throwing when the message holds something
    // other than an int.
    const int* number = std::any_cast<int>(&message);
    if (_panelSate != PanelSate::Operation || number == nullptr) {
        return;
    }
    const NodePtr cell = FindNodeByNumber(*number);
    if (!cell) {
        return;
    }
    // Owned by the card, so nothing runs for a card that is gone; a card that left Operation meanwhile (a
    // claim, a frozen slot choice) is caught up later by DoStopedAutoThing when it plays again.
    const std::weak_ptr<BingoGridNode> weakCell = cell;
    const auto self = plat::RefOf(*this);
    // The daub or hint waits for kAutoThingDelay. Play and card state are tested again inside the
    // action because both can change during the wait, and the cell is held weakly so that a
    // waiting action does not keep it alive.
    SchudleManger::instance().Schudle(SchudleManger::Action([self, weakCell] {
                                          const NodePtr later = weakCell.lock();
                                          if (later && self && IsPlaying() &&
                                              self->_panelSate == PanelSate::Operation) {
                                              self->DoAutoThing(later);
                                          }
                                      }),
                                      kAutoThingDelay, self);
}

// Automatic daubing takes precedence: with both settings on, no hint is shown. A cell in
// SelectedError gets no automatic daub, but it does get a hint when only hints are on.
void BingoPanelCtrl::DoAutoThing(const NodePtr& cell) {
    if (!cell) {
        return;
    }
    const auto settings = KXOther::i();
    if (settings->isAutoDaub) {
        if (cell->selectState == NodeSelectState::UnSelected) {
            RequestDaub(cell, KXConst::nst_Auto);
        }
    } else if (settings->isHintNumber) {
        if (cell->selectState == NodeSelectState::UnSelected ||
            cell->selectState == NodeSelectState::SelectedError) {
            cell->ShowNumberTip(true, true);
        }
    }
}

// Walks through the whole called list again to catch up on calls the card did not act on. Cells
// already daubed are passed over by the state tests in DoAutoThing, so it can run more than once
// in a round. Unlike OnCallNumber it also works in StartInit, before the card is in play.
void BingoPanelCtrl::DoStopedAutoThing() {
    if (_panelSate != PanelSate::StartInit && _panelSate != PanelSate::Operation) {
        return;
    }
    const auto settings = KXOther::i();
    if (!settings->isAutoDaub && !settings->isHintNumber) {
        return;
    }
    // A copy: a daub request may lead to calls of its own.
    const std::vector<int> called = CallNumberManager::instance().aleryCallNumbers();
    for (const int number : called) {
        DoAutoThing(FindNodeByNumber(number));
    }
}

// Requests daubs for the given numbers whatever the isAutoDaub setting and the card state are.
// Numbers that are not on the card, and cells that are no longer UnSelected, are skipped.
void BingoPanelCtrl::AutoSelectNumbers(std::span<const int> showedNumbers) {
    for (const int number : showedNumbers) {
        const NodePtr cell = FindNodeByNumber(number);
        if (cell && cell->selectState == NodeSelectState::UnSelected) {
            RequestDaub(cell, KXConst::nst_Auto);
        }
    }
}

void BingoPanelCtrl::OnReConnectServerSucess(int /*id*/, const std::any& /*message*/) {
    DoStopedAutoThing();
}

// Judges the claim and announces the result. Either outcome takes the card out of Operation, so a
// second click, further taps and delayed daubs are ignored from then on.
void BingoPanelCtrl::OnBingoButtonClick() {
    if (!IsPlaying() || _panelSate != PanelSate::Operation) {
        return;
    }
    // The state is set before the message goes out, so listeners that read it from the card find
    // the outcome of the claim.
    _panelSate = CheckIsGetBingo() ? PanelSate::BingoRight : PanelSate::BingoError;
    MessageManger::SendMessage(ProjectMessage::OnPanelStateChange, plat::RefOf(*this));
}

// Puts a grid mask on the card and moves the objects of the given cells under it. An empty list
// returns early, so no mask is created without cells to show.
void BingoPanelCtrl::ShowMissBingo(std::span<const NodePtr> nodes) {
    if (nodes.empty() || !_gridRect) {
        return;
    }
    const plat::Ref<GameMainPrefabsCtrl> holder = GameMainPrefabsCtrl::instance();
    if (!holder || !holder->panleGridMask()) {
        Util::LogWarning("BingoPanelCtrl.ShowMissBingo: the round screen has no grid mask");
        return;
    }
    // The mask becomes a child of the card at the grid's own local position, so it lies over the
    // grid.
    const plat::Ref<plat::Node> mask = ProjectCommonFunction::CreateLocalObj(
        holder->panleGridMask(), node(), _gridRect->node()->localPosition(), true);
    for (const NodePtr& cell : nodes) {
        if (cell && cell->nodeObj()) {
            cell->nodeObj()->SetParent(mask, true);
        }
    }
}

void BingoPanelCtrl::ActiveBingoButton(bool isActive) {
    SetWidgetActive(_bingoButton, isActive);
}

void BingoPanelCtrl::ShowButtonBoxIcon(bool isShow) {
    SetWidgetActive(_bingoButtonBoxIcon, isShow);
}

void BingoPanelCtrl::ShowButtonMapIcon(bool isShow) {
    SetWidgetActive(_bingoButtonMapIcon, isShow);
}

// Plays the big icon's entrance: it is raised above its siblings, scaled from kBigIconStartScale
// to 1, then put back in its former place and tinted, after which the whole card pulses.
void BingoPanelCtrl::ShowBigIcon() {
    if (!_bigItemIcon) {
        return;
    }
    const plat::Ref<plat::ui::Image> icon = _bigItemIcon;
    const plat::Ref<plat::Node> iconNode = icon->node();
    // Read before SetAsLastSibling, which overwrites the index that the callback later restores.
    const int formerIndex = iconNode->GetSiblingIndex();
    SetNodeActive(iconNode, true);
    iconNode->SetAsLastSibling();
    iconNode->SetLocalScale(kBigIconStartScale);
    using plat::anim::Tweens;
    const auto self = plat::RefOf(*this);
    const auto sequence = Tweens::CreateSequence();
    sequence->Append(Tweens::Scale(iconNode, 1.0F, kBigIconSeconds)->SetEase(plat::anim::Ease::InCubic));
    // Appended between the icon's scaling and the card's pulse, so the icon stays on top until it
    // has reached full size. The captured references keep the icon available until then.
    sequence->AppendCallback([iconNode, icon, formerIndex] {
        iconNode->SetSiblingIndex(formerIndex);
        icon->SetColor(KXConst::iconUnActiveColor);
    });
    // Each scale is appended, so the steps run one after another; the last value in kPulseScales
    // is the size the card is left with.
    for (const float scale : kPulseScales) {
        sequence->Append(Tweens::Scale(node(), scale, kPulseStepSeconds));
    }
    sequence->SetLink(self);
}

void BingoPanelCtrl::ShowSlotHand(bool isShow, const std::function<void()>& callback) {
    Util::Log(std::string("BingoPanelCtrl.ShowSlotHand(") + (isShow ? "true" : "false") + "): card " +
              std::to_string(_index) + " has no slot reel yet");
    if (callback) {
        callback();
    }
}

} // namespace bingo
