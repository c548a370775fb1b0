/*
 * Shows one page of a list at a time and slides to a neighbour on a swipe or a call. InitSwapList
 * has to run first: it sets the pages, the index and the dots, and page changes are refused until
 * then. Update turns a press and its release into AddPage or ReducePage. Both take a turn from one
 * shared clock, store the new index, report it and call Slide, which works out the old page from
 * that index.
 */
#include "toolkit/ListSwapShowCtrl.h"

#include "framework/GuardedCall.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Input.h"
#include "platform/ui/NodeCopier.h"
#include "platform/ui/UIRaycaster.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace bingo {

using plat::Ref;
using plat::ui::RectTransform;

void ListSwapShowCtrl::Awake() {
    if (!isAutoInit) {
        return;
    }
    const Ref<plat::Node> list = node()->Find("List");
    if (!list) {
        return;
    }
    showList.clear();
    for (int index = 0; index < list->childCount(); ++index) {
        // Children without a RectTransform are skipped, so a page's index can differ from its
        // child index.
        if (auto page = list->GetChild(index)->GetComponent<RectTransform>()) {
            showList.push_back(std::move(page));
        }
    }
    if (const Ref<plat::Node> dot = node()->Find("Points/Point")) {
        point = dot->GetComponent<RectTransform>();
    }
    pointTarget = node()->Find("Target");
}

void ListSwapShowCtrl::Start() {
    if (isAutoInit) {
        InitSwapList(showList, 0);
    }
}

void ListSwapShowCtrl::InitSwapList(std::vector<Ref<RectTransform>> pages, int nowIndex) {
    if (pages.empty()) {
        return;
    }
    showList = std::move(pages);
    const int count = static_cast<int>(showList.size());
    // The second modulo brings negative indices into range: with 4 pages, -1 gives (-1 + 4) % 4 =
    // 3.
    _nowIndex = (nowIndex % count + count) % count;
    for (int index = 0; index < count; ++index) {
        const Ref<plat::Node> page = showList[index]->node();
        page->SetLocalPosition(plat::Vector3::zero());
        page->SetActive(index == _nowIndex);
    }
    // Needs the new showList and _nowIndex, so it comes after both are set. Without a template or
    // an indicator the carousel works with no dots.
    if (point && pointTarget) {
        LayOutPoints();
    }
    _isInit = true;
}

void ListSwapShowCtrl::LayOutPoints() {
    // The dots of an earlier list go first, so that a list initialised again shows one dot per page.
    for (const Ref<plat::Node>& dot : _pointsCache) {
        if (dot) {
            plat::World::Instance().DestroyImmediate(dot);
        }
    }
    _pointsCache.clear();
    const float width = point->rect().width;
    const int count = static_cast<int>(showList.size());
    // Centres the row on x = 0. With a width of 20 and 3 pages, firstX is 10 - 30 = -20, and the
    // dots land at -20, 0 and 20.
    const float firstX = width / 2.0F - width * static_cast<float>(count) / 2.0F;
    for (int index = 0; index < count; ++index) {
        const Ref<plat::Node> dot = plat::ui::NodeCopier::Copy(point->node(), point->node()->parent());
        dot->SetLocalPosition({firstX + width * static_cast<float>(index), 0.0F, 0.0F});
        dot->SetActive(true);
        _pointsCache.push_back(dot);
    }
    // World positions are used, so the indicator need not share the dots' parent.
    pointTarget->SetPosition(_pointsCache[static_cast<std::size_t>(_nowIndex)]->position());
    _havePoint = true;
}

void ListSwapShowCtrl::Update() {
    using plat::ui::Input;
    opretionRate += plat::Time::deltaTime();
    // During the wait no input is read, so a press made then starts no swipe. canChangePage stops
    // swipes only: AddPage and ReducePage do not look at it.
    if (opretionRate < kChangeSeconds || !canChangePage) {
        return;
    }
    if (Input::pointerWentDown() && PressLandsOnACarousel()) {
        _isWaitPreeUp = true;
        _preeDowPos = {Input::pointerPosition().x, Input::pointerPosition().y, 0.0F};
    }
    if (!_isWaitPreeUp || !Input::pointerReleased()) {
        return;
    }
    _isWaitPreeUp = false;
    const float distance = Input::pointerPosition().x - _preeDowPos.x;
    // The division is between integers: a screen 1085 wide gives 108, and the swipe must be longer
    // than that in either direction.
    const int threshold = static_cast<int>(Input::screenSize().x) / kSwipeScreenFraction;
    if (std::abs(distance) <= static_cast<float>(threshold)) {
        return;
    }
    // Moving left pulls in the next page from the right.
    if (distance < 0.0F) {
        AddPage();
    } else {
        ReducePage();
    }
}

// Looks through all hits, not just the topmost, and accepts any carousel, this one or another.
bool ListSwapShowCtrl::PressLandsOnACarousel() {
    for (const plat::ui::RaycastResult& hit :
         plat::ui::UIRaycaster::RaycastAll(plat::ui::Input::pointerPosition())) {
        if (hit.node && hit.node->GetComponent<ListSwapShowCtrl>()) {
            return true;
        }
    }
    return false;
}

// The clock restarts only when the turn is granted; a refused call leaves it running. It starts at
// zero, so the first change has to wait as well.
bool ListSwapShowCtrl::TakeChangeTurn() {
    if (!_isInit || opretionRate < kChangeSeconds) {
        return false;
    }
    opretionRate = 0.0F;
    return true;
}

void ListSwapShowCtrl::AddPage() {
    if (!TakeChangeTurn()) {
        return;
    }
    const int last = static_cast<int>(showList.size()) - 1;
    int next = _nowIndex + 1;
    if (next > last) {
        if (!isLoop) {
            // The turn is already spent here, so a try past the end also starts a new wait.
            return;
        }
        next = 0;
    }
    // Stored before the callback and Slide, which both rely on the new index. A callback that asks
    // for another page change is refused, because the clock has just restarted.
    _nowIndex = next;
    GuardedCall(pageChangeCallback, !isLoop && next == last, next, 1);
    Slide(true);
}

void ListSwapShowCtrl::ReducePage() {
    if (!TakeChangeTurn()) {
        return;
    }
    const int last = static_cast<int>(showList.size()) - 1;
    int next = _nowIndex - 1;
    if (next < 0) {
        if (!isLoop) {
            return;
        }
        next = last;
    }
    _nowIndex = next;
    GuardedCall(pageChangeCallback, !isLoop && next == 0, next, -1);
    Slide(false);
}

void ListSwapShowCtrl::Slide(bool forward) {
    using plat::anim::Tweens;
    const int count = static_cast<int>(showList.size());
    // Steps back from the new index, with wrapping. With 4 pages, going forward to 0 gives (0 + 3)
    // % 4 = 3, and going back to 3 gives (3 + 1) % 4 = 0.
    const int oldIndex = forward ? (_nowIndex + count - 1) % count : (_nowIndex + 1) % count;
    const Ref<RectTransform>& newPage = showList[static_cast<std::size_t>(_nowIndex)];
    const Ref<RectTransform>& oldPage = showList[static_cast<std::size_t>(oldIndex)];
    const float side = forward ? 1.0F : -1.0F;
    const float newWidth = newPage->rect().width;
    const plat::Vector3 oldPosition = oldPage->node()->localPosition();
    newPage->node()->SetActive(true);
    // Places the new page edge to edge with the old one. With both 600 wide and the old one at 0,
    // going forward starts the new page at 600; the shift of -600 then ends it at 0 and the old
    // one at -600.
    newPage->node()->SetLocalPosition(
        {oldPosition.x + side * (newWidth / 2.0F + oldPage->rect().width / 2.0F), oldPosition.y,
         oldPosition.z});

    const Ref<ListSwapShowCtrl> self = plat::RefOf(*this);
    const float shift = -side * newWidth;
    Tweens::LocalMoveX(newPage->node(), newPage->node()->localPosition().x + shift, kChangeSeconds)
        ->SetLink(self);
    const Ref<plat::Node> oldNode = oldPage->node();
    // The old page stays active until its slide ends, or it would vanish at once. The node is
    // captured by value, so the callback does not depend on showList staying the same.
    Tweens::LocalMoveX(oldNode, oldPosition.x + shift, kChangeSeconds)->SetLink(self).OnComplete([oldNode] {
        oldNode->SetActive(false);
    });
    if (_havePoint) {
        Tweens::Move(pointTarget, _pointsCache[static_cast<std::size_t>(_nowIndex)]->position(),
                     kChangeSeconds)
            ->SetLink(self);
    }
}

} // namespace bingo
