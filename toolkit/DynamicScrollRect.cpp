/*
 * Keeps a small pool of item objects in step with a scrolled content rectangle. Build measures the
 * axis, sizes the content, fills the pool and places it; this runs once both Init and Start have
 * happened, in either order, and again on request. After that, scroll events compute the first
 * visible data index, rebind the objects whose data left the view and place them again. The
 * measured item size, shown count and direction sign are shared by all these steps, so they are
 * valid only after a successful measurement.
 */
#include "toolkit/DynamicScrollRect.h"

#include "framework/GuardedCall.h"
#include "framework/Util.h"
#include "platform/ui/NodeCopier.h"
#include "platform/ui/Rect.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace bingo {
namespace {

using plat::Ref;
using plat::ui::RectTransform;

// Axis 0 is x, axis 1 is y.
template <class Vector>
float Along(const Vector& vector, int axis) {
    return axis == 0 ? vector.x : vector.y;
}

template <class Vector>
void SetAlong(Vector& vector, int axis, float value) {
    (axis == 0 ? vector.x : vector.y) = value;
}

} // namespace

void DynamicScrollRect::Init(int itemCount, UpdateDataIndex updateDataIndex, Ref<RectTransform> itemPrefab) {
    _itemDataCount = itemCount;
    _updateDataIndex = std::move(updateDataIndex);
    _itemPrefab = std::move(itemPrefab);
    _isInit = true;
    // Before Start the arguments are only stored, and Start does the build.
    if (isStarted_) {
        Build();
    }
}

void DynamicScrollRect::ReInitItems() {
    if (!_isInit) {
        return;
    }
    for (const DymicScrollItem& item : _itemList) {
        GuardedCall(_updateDataIndex, item.obj, item.dataIndex);
    }
}

void DynamicScrollRect::ReBuildScrollRect() {
    if (_isInit) {
        Build();
    }
}

Ref<plat::ui::ScrollRect> DynamicScrollRect::scrollRect() {
    // Looked up once and cached; SizeContent, CreateItems and OnDestroy then read the field
    // directly.
    if (!_scrollRect) {
        _scrollRect = node()->GetComponent<plat::ui::ScrollRect>();
    }
    return _scrollRect;
}

void DynamicScrollRect::Start() {
    isStarted_ = true;
    // Listening before the first build is harmless, because the scroll handler returns while the
    // item list is empty.
    if (const auto view = scrollRect()) {
        view->onValueChanged().AddListener(ScrollListener());
    }
    if (_isInit) {
        Build();
    }
}

void DynamicScrollRect::OnDestroy() {
    if (_scrollRect) {
        _scrollRect->onValueChanged().RemoveListener(ScrollListener());
    }
    // The callback may hold its owner, which holds this list: let both go.
    _updateDataIndex = {};
}

// Adding and removing both go through here, so they name the same method and object.
plat::ui::UIEvent<plat::Vector2>::Listener DynamicScrollRect::ScrollListener() {
    return plat::ui::UIEvent<plat::Vector2>::Listener::Bind<&DynamicScrollRect::OnScrollValueChanged>(*this);
}

// The order matters: measuring supplies the item size and count that the later steps use, and
// placing needs the filled list. A failed check returns before the item list is touched.
void DynamicScrollRect::Build() {
    const auto view = scrollRect();
    if (!_itemPrefab || !view || !view->content()) {
        Util::LogError(kMissingPartsError);
        return;
    }
    if (view->horizontal() && view->vertical()) {
        Util::LogError(kBothAxesError);
        return;
    }
    if (!MeasureAxis()) {
        return;
    }
    SizeContent();
    CreateItems();
    PositionItems();
}

bool DynamicScrollRect::MeasureAxis() {
    _direction = direction == Direction::Hori ? 0 : 1;
    // Scrolling forward moves the content up (positive y) but left (negative x). Multiplying by
    // this sign makes the scroll offset grow from 0 on both axes.
    _dirSign = direction == Direction::Vert ? 1 : -1;
    _itemSize = Along(_itemPrefab->rect().size(), _direction);
    if (_itemSize <= 0.0F) {
        Util::LogError(kEmptyItemError);
        return false;
    }
    const auto own = node()->GetComponent<RectTransform>();
    const float viewLength = own ? Along(own->rect().size(), _direction) : 0.0F;
    _active = {};
    SetAlong(_active, _direction, -viewLength / 2.0F * static_cast<float>(_dirSign));
    // Enough objects to cover the view at any offset: the partly shown ones at both ends included.
    _itemShowCount = static_cast<int>(std::ceil(viewLength / _itemSize)) + 1;
    _itemStartPos = {};
    SetAlong(_itemStartPos, _direction, -_itemSize / 2.0F * static_cast<float>(_dirSign));
    return true;
}

void DynamicScrollRect::SizeContent() {
    const Ref<RectTransform>& content = _scrollRect->content();
    const float length = _itemSize * static_cast<float>(_itemDataCount);
    // The size delta grows by what the rectangle lacks, so that anchors stretched along the axis count.
    plat::Vector2 sizeDelta = content->sizeDelta();
    // With a content length of 300 and ten items of 100, the delta grows by 700, whatever it was
    // before.
    SetAlong(sizeDelta, _direction,
             Along(sizeDelta, _direction) + length - Along(content->rect().size(), _direction));
    content->SetSizeDelta(sizeDelta);
}

// Children already under the content are reused as items, and copies are added only up to the
// number needed. Surplus children are switched off rather than destroyed, so a later build with
// more data can use them again.
void DynamicScrollRect::CreateItems() {
    const Ref<plat::Node> content = _scrollRect->content()->node();
    _itemList.clear();
    const int shown = std::min(_itemShowCount, _itemDataCount);
    while (content->childCount() < shown) {
        static_cast<void>(plat::ui::NodeCopier::Copy(_itemPrefab->node(), content));
    }
    const int first = FirstShownIndex();
    for (int index = 0; index < content->childCount(); ++index) {
        const Ref<plat::Node> child = content->GetChild(index);
        if (index >= shown) {
            child->SetActive(false);
            continue;
        }
        child->SetActive(true);
        _itemList.emplace_back(child, first + index);
        GuardedCall(_updateDataIndex, child, first + index);
    }
}

// Lets a rebuild keep the current scroll position. With 20 items of 100 and 6 objects, an offset
// of 250 gives 2, and 1950 gives 19, limited to 14 so that the last object shows item 19. The
// early return keeps the upper limit above 0, as std::clamp needs ordered bounds.
int DynamicScrollRect::FirstShownIndex() {
    if (_itemDataCount <= _itemShowCount) {
        return 0;
    }
    const float offset = ContentPositionAlongAxis() * static_cast<float>(_dirSign);
    const int first = static_cast<int>(std::floor(offset / _itemSize));
    return std::clamp(first, 0, _itemDataCount - _itemShowCount);
}

void DynamicScrollRect::OnScrollValueChanged(plat::Vector2 /*normalizedPosition*/) {
    // When every data item has its own object nothing needs recycling. The empty check also covers
    // events before the first successful build, when the item size is still 0 and could not be
    // divided by.
    if (_itemDataCount <= _itemShowCount || _itemList.empty()) {
        return;
    }
    const float position = ContentPositionAlongAxis();
    const int first = static_cast<int>(std::floor(std::abs(position) / _itemSize));
    const int lastDataIndex = _itemDataCount - 1;
    // The index above comes from the absolute position, so a pull beyond the start would look like
    // a forward scroll; this test filters that out.
    const bool pulledPastStart =
        _itemList.front().dataIndex == 0 && position * static_cast<float>(_dirSign) <= 0.0F;
    const bool atEnd = _itemList.back().dataIndex == lastDataIndex && first + _itemShowCount > lastDataIndex;
    if (pulledPastStart || atEnd || first == _itemList.front().dataIndex) {
        return;
    }
    if (_itemList.size() >= 2) {
        Recycle(std::clamp(first, 0, _itemDataCount - _itemShowCount));
    }
    PositionItems();
}

void DynamicScrollRect::Recycle(int first) {
    const int front = _itemList.front().dataIndex;
    const int back = _itemList.back().dataIndex;
    // With items 2 to 7 shown and first at 3, the object of item 2 moves to the back and is bound
    // to 8. The others keep their binding, so the callback runs once. A jump to 5 rebinds all six
    // objects to 5 to 10.
    if (first == front + 1) {
        std::rotate(_itemList.begin(), _itemList.begin() + 1, _itemList.end());
        Bind(_itemList.back(), back + 1);
    } else if (first == front - 1) {
        std::rotate(_itemList.rbegin(), _itemList.rbegin() + 1, _itemList.rend());
        Bind(_itemList.front(), front - 1);
    } else {
        for (std::size_t index = 0; index < _itemList.size(); ++index) {
            Bind(_itemList[index], first + static_cast<int>(index));
        }
    }
}

void DynamicScrollRect::Bind(DymicScrollItem& item, int dataIndex) {
    // Stored before the callback runs, so a callback that reads the item list sees the new index.
    item.dataIndex = dataIndex;
    GuardedCall(_updateDataIndex, item.obj, dataIndex);
}

// Places each object from its data index alone, leaving the other coordinates as they are. For
// items of 100, index 3 lies at -50 - 300 = -350 when vertical and at 50 + 300 = 350 when
// horizontal.
void DynamicScrollRect::PositionItems() {
    for (const DymicScrollItem& item : _itemList) {
        plat::Vector3 position = item.obj->localPosition();
        SetAlong(position, _direction,
                 Along(_itemStartPos, _direction) -
                     _itemSize * static_cast<float>(item.dataIndex * _dirSign));
        item.obj->SetLocalPosition(position);
    }
}

float DynamicScrollRect::ContentPositionAlongAxis() {
    return Along(_scrollRect->content()->anchoredPosition(), _direction);
}

} // namespace bingo
