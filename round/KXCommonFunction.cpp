/*
 * Answers questions about item kinds, merges item stacks, and announces view and card changes on
 * the message bus. Names become kinds through ToolsKeyToType, which PackToolItem also uses for its
 * stacks. Most helpers compute their answer from their arguments and the configuration. Lasting
 * state is limited to the lists in PowerGathers, handed out by pointer, and the view choice in
 * KXSwapValue.
 */
#include "round/KXCommonFunction.h"

#include "data/config/KXConst.h"
#include "data/player/KXDataManager.h"
#include "data/player/KXSwapValue.h"
#include "framework/MessageManger.h"
#include "framework/ProjectMessage.h"
#include "framework/SingleSysObj.h"
#include "round/BingoGridNode.h"
#include "toolkit/base/EnumNames.h"

#include <algorithm>
#include <string>

namespace bingo {
namespace {

// The power-up groups as lists that a shuffle may reorder for every later reader.
class PowerGathers : public SingleSysObj<PowerGathers> {
public:
    // The pointer leads into this object's own list, so the caller must not delete it, and changes
    // made through it stay. The lists are separate copies: reordering one group leaves the order
    // of the full list alone.
    std::vector<ItemType>* Of(ItemType type) {
        switch (type) {
        case ItemType::Power:
            return &all_;
        case ItemType::BasicPower:
            return &basic_;
        case ItemType::SuperPower:
            return &super_;
        case ItemType::EpicPower:
            return &epic_;
        case ItemType::OtherPower:
            return &other_;
        default:
            return nullptr;
        }
    }

private:
    // Copies, so that a shuffle never touches the configured order. The begin and end come from
    // two calls, so allPowers must hand out the same container each time.
    std::vector<ItemType> all_{KXDataManager::allPowers().begin(), KXDataManager::allPowers().end()};
    std::vector<ItemType> basic_{KXConst::basicPower.begin(), KXConst::basicPower.end()};
    std::vector<ItemType> super_{KXConst::superPower.begin(), KXConst::superPower.end()};
    std::vector<ItemType> epic_{KXConst::epicPower.begin(), KXConst::epicPower.end()};
    std::vector<ItemType> other_{KXConst::otherPower.begin(), KXConst::otherPower.end()};
};

} // namespace

ItemType KXCommonFunction::ToolsKeyToType(std::string_view name) {
    return EnumFromName<ItemType>(name).value_or(ItemType::None);
}

// Null is tested first, so the value is read only when there is a text.
ItemType KXCommonFunction::ToolsKeyToType(const NullableText& name) {
    return name.IsNull() ? ItemType::None : ToolsKeyToType(std::string_view(name.Value()));
}

ItemType KXCommonFunction::ExchangeToolType(ItemType type) {
    switch (type) {
    case ItemType::CoinTool:
        return ItemType::Coin;
    case ItemType::XpTool:
        return ItemType::Xp;
    case ItemType::DiamondTool:
        return ItemType::Diamond;
    case ItemType::BingoTool:
        return ItemType::Bingo;
    default:
        return type;
    }
}

// Derived from the count, so the two answers cannot disagree.
bool KXCommonFunction::IsAutoSelectTools(ItemType type) {
    return GetAutoSelectCount(type) > 0;
}

int KXCommonFunction::GetAutoSelectCount(ItemType type) {
    switch (type) {
    case ItemType::AutoSelect1:
        return 1;
    case ItemType::AutoSelect2:
        return 2;
    case ItemType::AutoSelect3:
        return 3;
    case ItemType::AutoSelect4:
        return 4;
    default:
        return 0;
    }
}

// These are the same kinds that PowerGathers::Of has a list for. A new group must be added in both
// places, or a kind reported as a group would have a null list.
bool KXCommonFunction::IsGatherPower(ItemType type) {
    switch (type) {
    case ItemType::Power:
    case ItemType::BasicPower:
    case ItemType::SuperPower:
    case ItemType::EpicPower:
    case ItemType::OtherPower:
        return true;
    default:
        return false;
    }
}

bool KXCommonFunction::IsPower(ItemType type) {
    return IsGatherPower(type) ||
           std::ranges::find(KXDataManager::allPowers(), type) != KXDataManager::allPowers().end();
}

std::vector<ItemType>* KXCommonFunction::GetPowerGather(ItemType type) {
    return PowerGathers::instance().Of(type);
}

int KXCommonFunction::GetOpenLevel(int playerLevel) {
    const auto rows = KXDataManager::GetAllLevelConfig();
    // The fallback below reads the last row, so a missing or empty table has to leave here.
    if (!rows || rows->empty()) {
        return 0;
    }
    // Rows are tested in table order and the first match wins, with no sorting. With unlock levels
    // 1, 5 and 10, player level 5 picks the second row, and 11 matches none and takes the last.
    const auto open = std::ranges::find_if(
        *rows, [playerLevel](const GameLevelConfig& row) { return row.unLockLevel >= playerLevel; });
    return open != rows->end() ? open->level : rows->back().level;
}

// Order and duplicates are kept, so each number sits at its node's index. Every pointer must be
// non-null, as none is checked.
std::vector<int> KXCommonFunction::BingoGridNodesToNumbers(std::span<const NodePtr> nodes) {
    std::vector<int> numbers;
    numbers.reserve(nodes.size());
    for (const NodePtr& node : nodes) {
        numbers.push_back(node->number);
    }
    return numbers;
}

// Stacks are matched by name, not by kind, so two different unknown names stay two stacks although
// both become None. For example, A x2, B x1, A x3 gives A x5, B x1.
std::vector<ToolsItem> KXCommonFunction::PackToolItem(std::span<const ToolsItem> items) {
    std::vector<ToolsItem> packed;
    // Runs parallel to packed: the name at an index belongs to the stack at the same index, so
    // both must grow together.
    std::vector<NullableText> names;
    for (const ToolsItem& item : items) {
        const auto found = std::ranges::find(names, item.type);
        if (found == names.end()) {
            names.push_back(item.type);
            packed.emplace_back(ToolsKeyToType(item.type), item.count);
        } else {
            packed[static_cast<std::size_t>(found - names.begin())].count += item.count;
        }
    }
    return packed;
}

void KXCommonFunction::ChangeGameInRightShowType() {
    // The new view is stored before the message goes out, because the message carries no payload
    // and receivers have to read the value. Any value other than the side panel switches to the
    // side panel.
    KXSwapValue::gameInRightShowType = KXSwapValue::gameInRightShowType == KXSwapValue::kSidePanelView
                                           ? KXSwapValue::kCalledNumbersView
                                           : KXSwapValue::kSidePanelView;
    MessageManger::SendMessage(ProjectMessage::GameInRightShowTypeChange);
}

void KXCommonFunction::PlayerInGameReset() {}

void KXCommonFunction::SendCardDataChange(int level, int index) {
    constexpr int kNone = -1;
    // The level is tested first, so an index passed with level -1 is dropped. Zero counts as a
    // real value: (2, 0) sends [2, 0], while (2, -1) sends [2].
    if (level == kNone) {
        MessageManger::SendMessage(ProjectMessage::OnPlayerCardDataChange);
    } else if (index == kNone) {
        MessageManger::SendMessage(ProjectMessage::OnPlayerCardDataChange, std::vector<int>{level});
    } else {
        // The braces matter: with parentheses the vector would hold level copies of index instead
        // of the two values.
        MessageManger::SendMessage(ProjectMessage::OnPlayerCardDataChange, std::vector<int>{level, index});
    }
}

} // namespace bingo
