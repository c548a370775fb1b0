/*
 * Reads and changes the player's keys, dauber choice, extra power-up selection and break-egg
 * savings, which live in KXPlayer and KXOther; only the last colour and its index are cached here.
 * Missing values are filled in and saved when first read, so a getter can cause a file write. A
 * change goes into the shared document first; the save and, for keys, the bus message follow.
 */
#include "data/player/KXPlayerDataManager.h"

#include "data/config/DaubsInfoConfig.h"
#include "data/config/KXConfig.h"
#include "data/config/KXConst.h"
#include "data/config/TableDataMannager.h"
#include "data/player/ClampedSum.h"
#include "data/player/KXOther.h"
#include "data/player/KXPlayer.h"
#include "framework/MessageManger.h"
#include "framework/ProjectCommonFunction.h"
#include "framework/ProjectConstValue.h"
#include "framework/ProjectMessage.h"
#include "toolkit/base/EnumNames.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

namespace bingo {
namespace {

// Static state, as the design names it.
plat::Color _duadColorCache = ProjectConstValue::transparency;
// The index _duadColorCache was made for. The starting -1 pairs with the transparent colour, so a
// lookup of -1 at that point also gives transparent.
std::int32_t _nowCacheColorIndex = -1;

// The stack of the kind in the list; null when there is none.
template <class Stacks>
auto* StackOf(Stacks& stacks, ItemType type) {
    // The stacks hold their kind as text, so the ItemType is turned into its name for the search.
    // The result points into the list and is valid only while the list is not resized.
    const NullableText name(EnumToText(type));
    const auto found = std::ranges::find(stacks, name, &ToolsItem::type);
    return found != stacks.end() ? &*found : nullptr;
}

// The savings of the progress, the default ones stored first when there are none.
std::vector<ToolsItem>& SavingsOf(KXPlayer& progress) {
    // The returned reference points into progress, so the caller must hold the KXPlayer for as
    // long as it uses the list.
    if (!progress.playerBreakEggSave || progress.playerBreakEggSave->empty()) {
        progress.playerBreakEggSave = KXConfig::breackEggDefaultReward;
        KXPlayer::Save(true);
    }
    return *progress.playerBreakEggSave;
}

} // namespace

void KXPlayerDataManager::ChangeKeyCount(std::int32_t count, bool isBroadcaset, bool isSave) {
    if (count == 0) {
        return;
    }
    const std::shared_ptr<KXPlayer> progress = KXPlayer::i();
    // Read before the write because the message carries the old count: with 5 keys and a count of
    // -2, keyCount becomes 3 and the message holds 5.
    const std::int32_t before = progress->keyCount;
    progress->keyCount = ClampedSum(before, count);
    if (isSave) {
        KXPlayer::Save(true);
    }
    if (isBroadcaset) {
        MessageManger::SendMessage(ProjectMessage::PlayerKeyCountChange, static_cast<std::int64_t>(before));
    }
}

std::string KXPlayerDataManager::GetUseDaudName() {
    const std::shared_ptr<KXOther> other = KXOther::i();
    if (!other->useDaudName.empty()) {
        return other->useDaudName;
    }
    const std::int32_t index = other->useDaudIndex;
    const auto style = TableDataMannager::instance().GetTableOneRowData<DaubsInfoConfig>(
        [index](const DaubsInfoConfig& row) { return row.index == index; });
    if (!style) {
        return {};
    }
    other->useDaudName = style->name;
    KXOther::Save(true);
    return other->useDaudName;
}

plat::Color KXPlayerDataManager::GetUseDaudColor() {
    const std::int32_t index = KXOther::i()->daudUseColorIndex;
    if (index == _nowCacheColorIndex) {
        return _duadColorCache;
    }
    // Returning here leaves the cache untouched, so its colour and index still belong together.
    if (index < 0 || static_cast<std::size_t>(index) >= KXConst::daudsColors.size()) {
        return ProjectConstValue::transparency;
    }
    _duadColorCache =
        ProjectCommonFunction::HexStringToColor(KXConst::daudsColors[static_cast<std::size_t>(index)]);
    _nowCacheColorIndex = index;
    return _duadColorCache;
}

std::vector<ItemType> KXPlayerDataManager::GetBuyOtherItemSelect() {
    const std::shared_ptr<KXOther> other = KXOther::i();
    if (!other->buyOtherSelectItem) {
        other->buyOtherSelectItem.emplace(KXConst::otherPower.begin(), KXConst::otherPower.end());
        KXOther::Save(true);
    }
    return *other->buyOtherSelectItem;
}

std::vector<ToolsItem> KXPlayerDataManager::GetPlayerBreakEggSave() {
    return SavingsOf(*KXPlayer::i());
}

void KXPlayerDataManager::ChangeBreakEggSave(ItemType type, std::int32_t count, bool /*isSave*/) {
    const std::shared_ptr<KXPlayer> progress = KXPlayer::i();
    ToolsItem* stack = StackOf(SavingsOf(*progress), type);
    const ToolsItem* cap = StackOf(KXConfig::breakEggMaxValue, type);
    if (stack == nullptr || cap == nullptr || stack->count == cap->count) {
        return;
    }
    // With a cap of 100, a stack of 90 and a count of 20 give 110, held to 100. A stack already at
    // 100 has returned above without a save.
    stack->count = std::min(ClampedSum(stack->count, count), cap->count);
    KXPlayer::Save(true);
}

} // namespace bingo
