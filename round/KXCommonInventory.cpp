/*
 * Changes what the player owns, deals random powers and cards, and plays the flight of a reward to
 * the top bar. ChangePlayerItemData picks the store by item type, and the fly methods end in it
 * when they are asked to update data. The random methods only return what was dealt or drawn; the
 * caller books it through ChangePowersCount or ChangeCardCollectData. The batch methods change
 * each entry without saving and save once at the end.
 */
#include "data/config/CardCollectConfig.h"
#include "data/config/TableDataMannager.h"
#include "data/player/KXCardCollectData.h"
#include "data/player/KXDataManager.h"
#include "data/player/KXPlayerDataManager.h"
#include "data/player/PlayerDataManager.h"
#include "data/storage/CacheDataManager.h"
#include "framework/SchudleManger.h"
#include "framework/TipUIManagerCtrl.h"
#include "platform/core/Random.h"
#include "round/KXCommonFunction.h"
#include "round/RoundHooks.h"
#include "toolkit/SoundType.h"
#include "toolkit/base/EnumNames.h"
#include "toolkit/base/SomeExtend.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace bingo {
namespace {

constexpr double kFlySoundQuietSeconds = 1.0;
constexpr double kFlySoundDelaySeconds = 1.0;

// The result stack of the type, made at 0 on first use.
ToolsItem& StackOf(std::vector<ToolsItem>& stacks, ItemType type) {
    // Stacks are matched by the text name of the type, not by the enum value. The reference
    // returned is good only until the next new stack, which may move the vector's storage.
    const NullableText name(EnumToText(type));
    const auto found = std::ranges::find(stacks, name, &ToolsItem::type);
    if (found != stacks.end()) {
        return *found;
    }
    return stacks.emplace_back(type, 0);
}

// Deals count units over the list in turn, again and again, one for each entry that pick(entry) gives a
// type; a pass that gives none ends the deal early.
template <class List, class Pick>
std::vector<ToolsItem> DealUnits(List& list, int count, Pick&& pick) {
    std::vector<ToolsItem> dealt;
    int made = 0;
    // Without this flag a list that is empty or used up before count is reached would loop for
    // ever. Each pass has to give at least one unit for another to start.
    bool gave = true;
    while (made < count && gave) {
        gave = false;
        for (auto& entry : list) {
            if (made >= count) {
                break;
            }
            if (const auto type = pick(entry)) {
                ++StackOf(dealt, *type).count;
                ++made;
                gave = true;
            }
        }
    }
    return dealt;
}

void PlayRewardSound() {
    KXCommonFunction::PlaySound(SoundType::reward);
}

} // namespace

// The gather test comes before the plain power test, so a type that passes both is spread over its
// group. A type that matches no branch changes nothing, and isBroadcaset has an effect only for
// keys, diamonds and coins.
void KXCommonFunction::ChangePlayerItemData(ItemType type, int count, bool isBroadcaset, bool isSave) {
    if (type == ItemType::Key) {
        KXPlayerDataManager::ChangeKeyCount(count, isBroadcaset, isSave);
    } else if (type == ItemType::Diamond) {
        PlayerDataManager::ChangeDiamon(count, isBroadcaset, isSave);
    } else if (type == ItemType::Coin) {
        PlayerDataManager::ChangeCoin(count, isBroadcaset, isSave);
    } else if (IsGatherPower(type)) {
        ChangeGatherPowerCount(GetPowerGather(type), count, isSave);
    } else if (IsPower(type)) {
        KXDataManager::ChangeToolsCount(type, count, isSave);
    }
}

void KXCommonFunction::ChangeGatherPowerCount(std::vector<ItemType>* gathers, int allCount, bool isSave,
                                              std::vector<ItemType>* changedType) {
    if (gathers == nullptr || gathers->empty()) {
        return;
    }
    // This reorders the caller's own list, not a copy. The new order decides which members get the
    // units left over after the last full pass.
    SomeExtend::RandomConfuse(*gathers, 0);
    const int step = allCount >= 1 ? 1 : -1;
    int changed = 0;
    // Walks from 0 to allCount one unit at a time, up or down. With three members and allCount -5,
    // the first pass takes one from each and the second one from the first two: -2, -2, -1. For 0
    // the step is -1, but the loop never starts.
    while (changed != allCount) {
        for (const ItemType member : *gathers) {
            if (changed == allCount) {
                break;
            }
            KXDataManager::ChangeToolsCount(member, step, false);
            // One entry per unit, so a member changed twice is listed twice.
            if (changedType != nullptr) {
                changedType->push_back(member);
            }
            changed += step;
        }
    }
    if (isSave) {
        KXDataManager::SaveToolsData();
    }
}

void KXCommonFunction::ChangePowersCount(std::span<const ToolsItem> items, bool isAdd, bool isSave) {
    if (items.empty()) {
        return;
    }
    for (const ToolsItem& item : items) {
        // The counts are given as positive amounts; isAdd alone sets the sign.
        KXDataManager::ChangeToolsCount(ToolsKeyToType(item.type), isAdd ? item.count : -item.count, false);
    }
    if (isSave) {
        KXDataManager::SaveToolsData();
    }
}

std::vector<ToolsItem> KXCommonFunction::RandomGetPowers(int count) {
    std::vector<ToolsItem> owned = KXDataManager::ToToolsItems();
    // Asking for more than is owned returns all of it. An exact match goes on to the deal below.
    if (KXDataManager::GetAllToolsCount() < count) {
        return owned;
    }
    SomeExtend::RandomConfuse(owned, 0);
    // Works on the local copy, whose counts go down as units are dealt; the player's own counts
    // stay as they are. Owning 3 of one power and 1 of another, a request for 3 takes one of each
    // in the first pass and one more of the first in the second, if that one leads the order.
    return DealUnits(owned, count, [](ToolsItem& stack) -> std::optional<ItemType> {
        if (stack.count <= 0) {
            return std::nullopt;
        }
        --stack.count;
        return ToolsKeyToType(stack.type);
    });
}

std::vector<ToolsItem> KXCommonFunction::RandomCreatePowers(std::span<const ItemType> gather, int count) {
    if (gather.empty()) {
        return {};
    }
    std::vector<ItemType> order(gather.begin(), gather.end());
    SomeExtend::RandomConfuse(order, 0);
    // A type is given for each entry, so the deal runs to count and stays even: 7 units over three
    // types give 3, 2 and 2.
    return DealUnits(order, count, [](ItemType type) { return std::optional(type); });
}

std::vector<CardReward> KXCommonFunction::RandomGetCardReward(int count) {
    std::vector<CardReward> rewards;
    const auto rows = TableDataMannager::instance().GetTableRowDatas<CardCollectConfig>();
    if (!rows) {
        return rewards;
    }
    std::vector<const CardCollectConfig*> named;
    for (const CardCollectConfig& row : *rows) {
        // Rows without names are left out, since no valid name index could be drawn for them.
        if (!row.names.empty()) {
            named.push_back(&row);
        }
    }
    if (named.empty()) {
        return rewards;
    }
    for (int drawn = 0; drawn < count; ++drawn) {
        // Both draws use the size as the upper bound and so rely on Range excluding it. Rows are
        // not removed once drawn, so the same card can come up again.
        const CardCollectConfig& row =
            *named[static_cast<std::size_t>(plat::Random::Range(0, static_cast<int>(named.size())))];
        rewards.emplace_back(row.level, plat::Random::Range(0, static_cast<int>(row.names.size())));
    }
    return rewards;
}

void KXCommonFunction::ChangeCardCollectData(std::span<const CardReward> rewards) {
    if (rewards.empty()) {
        return;
    }
    const auto album = KXCardCollectData::i();
    for (const CardReward& reward : rewards) {
        album->ChangeCardCount(reward.level, reward.index, reward.count, false);
    }
    KXCardCollectData::Save();
}

void KXCommonFunction::ChangePlayerItemDataFlyObj(ItemType type, int count, plat::Vector3 startPos,
                                                  const Callback& callback) {
    FlyObjToTopBarUpdateData(type, count, startPos, true, callback);
}

void KXCommonFunction::FlyObjToTopBar(ItemType type, int count, plat::Vector3 startPos,
                                      const Callback& callback) {
    FlyObjToTopBarUpdateData(type, count, startPos, false, callback);
}

void KXCommonFunction::FlyObjToTopBarUpdateData(ItemType type, int count, plat::Vector3 startPos,
                                                bool isUpdateData, const Callback& callback) {
    // The data changes when the flight hands over, not when it starts. Everything is captured by
    // value because the flight can outlast this call.
    auto arrive = [type, count, isUpdateData, callback] {
        if (isUpdateData) {
            ChangePlayerItemData(type, count, true, true);
        }
        SomeExtend::MyInvoke(callback);
    };
    const TopBarHooks& topBar = RoundHooks::topBar();
    const plat::Ref<plat::Node> icon =
        topBar.instance() ? topBar.GetIconByType(type) : plat::Ref<plat::Node>();
    // With no top bar or no icon for the type there is nothing to fly to, so the change and the
    // callback happen before this method returns, without a sound.
    if (!icon) {
        arrive();
        return;
    }
    PlayFlyObjSound();
    TipUIManagerCtrl::instance().FlyAddObj(icon, startPos, icon->position(), count, arrive);
}

void KXCommonFunction::PlayFlyObjSound() {
    CacheDataManager& cache = CacheDataManager::instance();
    // While the key is cached, further flights add no sound, so several rewards started together
    // share one.
    if (cache.ExitsKey(kFlyRewardSoundKey)) {
        return;
    }
    cache.Cache(kFlyRewardSoundKey, 1, kFlySoundQuietSeconds, false);
    SchudleManger::instance().Schudle(SchudleManger::Action::Bind<&PlayRewardSound>(), kFlySoundDelaySeconds);
}

} // namespace bingo
