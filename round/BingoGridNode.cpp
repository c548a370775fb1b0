/*
 * Ties a card cell's data to its UI object: it binds the named children, shows the marks, moves
 * the background between parents and tears the view down. The view operations check their handles
 * first, so a cell that is not bound, or lacks a child, skips that part. For another round the
 * order is DestroyNodeObj, then Renew, then a new InitNodeObj.
 */
#include "round/BingoGridNode.h"

#include "platform/anim/Animation.h"
#include "platform/core/World.h"
#include "round/BingoPanelCtrl.h"
#include "toolkit/AnimationExtent.h"
#include "toolkit/FollowSceneObject.h"

#include <string>
#include <string_view>
#include <utility>

namespace bingo {
namespace {

plat::Ref<plat::Node> Child(const plat::Ref<plat::Node>& parent, std::string_view name) {
    return parent ? parent->Find(name) : plat::Ref<plat::Node>();
}

// Shows the mark above its siblings; with animation its clip plays from the start.
void ShowOnTop(const plat::Ref<plat::Node>& mark, bool animation) {
    if (!mark) {
        return;
    }
    mark->SetActive(true);
    mark->SetAsLastSibling();
    if (animation) {
        AnimationExtent::OrderPlay(mark->GetComponent<plat::anim::Animation>());
    }
}

void DestroyIfAlive(const plat::Ref<plat::Node>& node) {
    if (node) {
        plat::World::Instance().Destroy(node);
    }
}

} // namespace

plat::Ref<BingoPanelCtrl> BingoGridNode::panel() const {
    return plat::Ref<BingoPanelCtrl>(_panel.lock());
}

void BingoGridNode::SetPanel(const plat::Ref<BingoPanelCtrl>& owner) {
    _panel = owner.shared();
}

void BingoGridNode::InitNodeObj(const plat::Ref<plat::Node>& nodeObj) {
    _nodeObj = nodeObj;
    const plat::Ref<plat::Node> label = Child(nodeObj, "Number");
    // A missing child leaves its handle empty, and rebinding replaces the handles found by name;
    // typeIcon is not among them and keeps its value.
    numberText = label ? label->GetComponent<plat::ui::Text>() : plat::Ref<plat::ui::Text>();
    missedIcon = Child(nodeObj, "Missed");
    numberTip = Child(nodeObj, "NumberTip");
    seleced = Child(nodeObj, "Selectd");
    background = Child(nodeObj, "Background");
    if (label) {
        label->SetActive(true);
    }
}

void BingoGridNode::ShowSetNumberAction() {
    if (numberText) {
        numberText->SetText(std::to_string(number));
    }
}

void BingoGridNode::ShowMissed(bool isAnimation) {
    ShowOnTop(missedIcon, isAnimation);
    // Raised after the mark, so the number ends up as the last sibling and stays readable over it.
    if (numberText) {
        numberText->node()->SetActive(true);
        numberText->node()->SetAsLastSibling();
    }
}

void BingoGridNode::ShowNumberTip(bool isShow, bool isPlayAnimation) {
    if (!numberTip) {
        return;
    }
    if (isShow) {
        ShowOnTop(numberTip, isPlayAnimation);
    } else {
        numberTip->SetActive(false);
    }
}

void BingoGridNode::SetBackgroundParent(const plat::Ref<plat::Node>& parent) {
    if (!background || !_nodeObj) {
        return;
    }
    // An existing follower is reused, so moving the background out repeatedly does not stack
    // components on it. On the way back the component stays, with its target cleared.
    plat::Ref<FollowSceneObject> follow = background->GetComponent<FollowSceneObject>();
    if (parent) {
        if (!follow) {
            follow = background->AddComponent<FollowSceneObject>();
        }
        background->SetParent(parent, true);
        follow->SetFollowTran(_nodeObj);
    } else {
        if (follow) {
            follow->SetFollowTran({});
        }
        background->SetParent(_nodeObj, true);
        background->SetAsFirstSibling();
    }
}

void BingoGridNode::DestroyNodeObj() {
    DestroyIfAlive(typeIcon);
    // Destroyed on its own because SetBackgroundParent may have moved it out from under the cell's
    // object, whose destruction would then miss it.
    DestroyIfAlive(background);
    DestroyIfAlive(_nodeObj);
    numberText = {};
    seleced = {};
    typeIcon = {};
    numberTip = {};
    missedIcon = {};
    background = {};
    _nodeObj = {};
}

// The assignment resets every field to its initial value, so number becomes kNoNumber again and
// the view handles become empty. It destroys no UI objects: any still bound would stay in the
// scene with the cell no longer holding them. The card link has to be put back afterwards because
// the kept cell has none.
void BingoGridNode::Renew() {
    // Copied from a kept new cell, with the card link moved aside and back: no counts of the card change.
    static const BingoGridNode kNewCell;
    std::weak_ptr<BingoPanelCtrl> panel = std::move(_panel);
    *this = kNewCell;
    _panel = std::move(panel);
}

} // namespace bingo
