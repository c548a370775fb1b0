#pragma once

#include "platform/core/Component.h"
#include "platform/core/Delegate.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/ui/Property.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIEvent.h"
#include "toolkit/DymicScrollItem.h"

#include <array>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace bingo {

// A recycling one-axis list on the scroll view of its node. It keeps only the item objects that can show
// at once, ceil(view length / item length) + 1, sizes the content for every data item, and as the content
// scrolls hands the item objects that leave one end to the data items coming in at the other, through
// the update callback. Items are copies of the item template under the content, positioned along the axis
// from the content's start (top for Vert, left for Hori); they never move in the node tree.
// Property: "direction" (Hori, Vert).
class DynamicScrollRect final : public plat::Component {
public:
    static constexpr const char* kTypeName = "DynamicScrollRect";
    static constexpr std::string_view kMissingPartsError = "ItemPrefab or ScrollRect is null";
    static constexpr std::string_view kBothAxesError =
        "DymicScrollRect dont support _scrollRect horizontal and vertical both!!!";
    static constexpr std::string_view kEmptyItemError = "DymicScrollRect item length along the axis is 0";

    enum class Direction { Hori = 0, Vert = 1 };
    static constexpr std::array<std::pair<std::string_view, Direction>, 2> kDirectionNames{
        {{"Hori", Direction::Hori}, {"Vert", Direction::Vert}}};

    using UpdateDataIndex = plat::Delegate<void(const plat::Ref<plat::Node>&, int)>;

    Direction direction = Direction::Hori;

    // Stores the list's data count, binding callback and item template and builds the list, at once when
    // the component has started, else when it starts.
    void Init(int itemCount, UpdateDataIndex updateDataIndex, plat::Ref<plat::ui::RectTransform> itemPrefab);
    // Binds every live item again to the data item it shows; nothing before Init.
    void ReInitItems();
    // Sizes the content again and binds the items anew; nothing before Init.
    void ReBuildScrollRect();

    // The scroll view on this node.
    [[nodiscard]] plat::Ref<plat::ui::ScrollRect> scrollRect();
    // The live items in data order.
    [[nodiscard]] const std::vector<DymicScrollItem>& itemList() const noexcept { return _itemList; }
    [[nodiscard]] int itemShowCount() const noexcept { return _itemShowCount; }

    static constexpr auto Properties() {
        return std::tuple{plat::ui::Property("direction", &DynamicScrollRect::direction, kDirectionNames)};
    }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Build();
    // Reads the axis, the item length and the count of item objects; false (logged) when the list
    // cannot be built.
    bool MeasureAxis();
    void SizeContent();
    void CreateItems();
    [[nodiscard]] int FirstShownIndex();
    [[nodiscard]] plat::ui::UIEvent<plat::Vector2>::Listener ScrollListener();
    void OnScrollValueChanged(plat::Vector2 normalizedPosition);
    // Moves the front or back item to the other end when the list scrolled by one item, else binds every
    // item anew from first.
    void Recycle(int first);
    void Bind(DymicScrollItem& item, int dataIndex);
    void PositionItems();
    [[nodiscard]] float ContentPositionAlongAxis();

    bool _isInit = false;
    plat::Ref<plat::ui::RectTransform> _itemPrefab;
    UpdateDataIndex _updateDataIndex;
    plat::Ref<plat::ui::ScrollRect> _scrollRect;
    int _itemShowCount = 0;
    int _itemDataCount = 0;
    int _direction = 1;
    // Half the view's length along the axis, signed as the item positions run; the list does not read it.
    plat::Vector2 _active;
    float _itemSize = 0.0F;
    plat::Vector3 _itemStartPos;
    int _dirSign = 1;
    std::vector<DymicScrollItem> _itemList;
    bool isStarted_ = false;
};

} // namespace bingo
