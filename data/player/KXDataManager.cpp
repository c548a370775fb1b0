/*
 * Serves the player's power-up counts, the reward tally of the current round, the room's tuning
 * row and the level-up progress. Power-up counts live in a static map, built on demand from the
 * saved text or from the tools document's starting counts; changes go into the map, and saving
 * turns it back into text and announces it. The round's tally and cached room row last until
 * ClearnLastRounderData. Level-up methods compare the player's experience and plays with the table
 * row whose level band covers the wanted level.
 */
#include "data/player/KXDataManager.h"

#include "data/config/KXConst.h"
#include "data/player/ClampedSum.h"
#include "data/player/KXOther.h"
#include "data/player/KXPlayer.h"
#include "data/player/KXSwapValue.h"
#include "data/player/PlayerData.h"
#include "framework/GameAsset.h"
#include "framework/MessageManger.h"
#include "framework/ProjectAssetDefine.h"
#include "framework/ProjectMessage.h"
#include "framework/ResourceManager.h"
#include "framework/SingletonRegistry.h"
#include "framework/Util.h"
#include "platform/io/TextAsset.h"
#include "toolkit/base/EnumNames.h"
#include "toolkit/base/JsonConvert.h"
#include "toolkit/base/JsonError.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <iterator>
#include <map>
#include <utility>

namespace bingo {
namespace {

constexpr std::string_view kToolsKey = "tools";
constexpr std::string_view kDefaultCountKey = "defultcount";
constexpr std::string_view kDescriptKey = "descript";
constexpr std::int32_t kCallSpeedUnitsPerSecond = 1000; // the server's call speed is in milliseconds
// Two shares of at most 1 each, weighted by a half, keep their sum within 0 to 1.
constexpr float kShareWeight = 0.5F;

// The array is sized as the sum of the four groups, and each copy continues where the previous one
// ended. The order of the groups here is also the display order that FixedRank gives.
constexpr auto kAllPowerTypes = [] {
    std::array<ItemType, KXConst::basicPower.size() + KXConst::superPower.size() + KXConst::epicPower.size() +
                             KXConst::otherPower.size()>
        all{};
    auto next = all.begin();
    for (const std::span<const ItemType> group :
         {std::span<const ItemType>(KXConst::basicPower), std::span<const ItemType>(KXConst::superPower),
          std::span<const ItemType>(KXConst::epicPower), std::span<const ItemType>(KXConst::otherPower)}) {
        next = std::ranges::copy(group, next).out;
    }
    return all;
}();

// Static state, as the design names it.
std::shared_ptr<const GameLevelConfig> _levelConfig;
// Absent means not built yet, which differs from an empty map: an absent one is built on the next
// use.
std::optional<JsonObject> _allToolsData;   // ItemType name -> count, every value an integer
std::optional<JsonObject> _toolConfigData; // the tools document's "tools" object
std::optional<std::vector<ItemType>> _allToolsTypes;
std::optional<std::map<ItemType, std::int32_t>> _nowRounderRewards;

std::string NameOf(ItemType type) {
    return EnumToText(type);
}

// Forgets the tools document and its kinds; joined to the singleton registry once read, so that tests can
// start from a document of their own.
void ForgetToolsDocument() {
    // The kinds are derived from the document, so both are forgotten together; otherwise the old
    // kinds would outlive it.
    _toolConfigData.reset();
    _allToolsTypes.reset();
}

// The "tools" object of the tools document, loaded once it can be; null while the document is missing or
// is no tools document (logged).
const JsonObject* ToolConfigData() {
    if (_toolConfigData) {
        return &*_toolConfigData;
    }
    const auto document =
        ResourceManager::instance().LoadAsset<plat::TextAsset>(ProjectAssetDefine::KXToolsConfigAsset);
    if (!document) {
        const GameAsset& asset = ProjectAssetDefine::KXToolsConfigAsset;
        Util::LogError("KXDataManager: the tools document " + asset.abName() + asset.assetName() +
                       " is missing");
        // A failure is not remembered, so the next call tries to load the document again.
        return nullptr;
    }
    const std::optional<JsonObject> decoded = MiniJsonExtensions::DecodeJson(document->text());
    const JsonObject* tools = MiniJsonExtensions::GetHashtable(decoded, kToolsKey);
    if (tools == nullptr) {
        Util::LogError("KXDataManager: the tools document has no \"tools\" object");
        return nullptr;
    }
    // Copied because tools points into the local decoded object, which ends with this call.
    // Callers get a pointer to the static copy.
    _toolConfigData = *tools;
    SingletonRegistry::Join(&ForgetToolsDocument);
    return &*_toolConfigData;
}

// The counts of a saved text; none when it is no JSON object of counts.
std::optional<JsonObject> DecodeCounts(std::string_view power) {
    std::optional<JsonObject> stored = MiniJsonExtensions::DecodeJson(power);
    if (!stored) {
        return std::nullopt;
    }
    JsonObject counts;
    try {
        for (const auto& [name, count] : *stored) {
            // Converting every count now means that later reads of the map meet integers only. One
            // value that cannot be converted rejects the whole text, since a partly read map would
            // lose counts on the next save.
            counts.Set(name, JsonConvert::ToInt32(count));
        }
    } catch (const JsonError&) {
        return std::nullopt;
    }
    return counts;
}

// The start counts of the tools document; none without the document. An entry without a usable
// "defultcount" starts at 0.
std::optional<JsonObject> DefaultCounts() {
    const JsonObject* tools = ToolConfigData();
    if (tools == nullptr) {
        return std::nullopt;
    }
    JsonObject counts;
    for (const auto& [name, entry] : *tools) {
        std::int32_t start = 0;
        // The try is inside the loop, so a bad entry costs only its own start count. A negative
        // start is raised to 0.
        try {
            start = std::max(0, MiniJsonExtensions::GetInt(entry.If<JsonObject>(), kDefaultCountKey));
        } catch (const JsonError&) {
            Util::LogError("KXDataManager: the start count of " + name +
                           " in the tools document is no number");
        }
        counts.Set(name, start);
    }
    return counts;
}

// Builds the counts map when absent; true when this call built it.
bool BuildToolsData() {
    if (_allToolsData) {
        return false;
    }
    const std::string power = KXPlayer::i()->power;
    if (power.empty()) {
        _allToolsData = DefaultCounts();
        return true;
    }
    _allToolsData = DecodeCounts(power);
    if (!_allToolsData) {
        // Possible from the server's copy of the progress: the counts cannot be kept, the starting ones
        // are the closest to the player's.
        Util::LogError(
            "KXDataManager: the saved power-up counts are unreadable, the starting counts apply: " + power);
        // Falling back to an empty object means that unreadable text still ends in a map. The
        // saved text itself is left alone until the next save.
        _allToolsData = DefaultCounts().value_or(JsonObject{});
    }
    return true;
}

std::int32_t CountIn(const JsonObject& counts, ItemType type) {
    const JsonValue* count = counts.Find(NameOf(type));
    return count != nullptr ? JsonConvert::ToInt32(*count) : 0;
}

// Position in the fixed order: the group members first, other kinds after them.
std::size_t FixedRank(ItemType type) {
    // A kind in none of the groups gets the array's size as its rank, so all such kinds tie behind
    // the group members.
    return static_cast<std::size_t>(
        std::ranges::distance(kAllPowerTypes.begin(), std::ranges::find(kAllPowerTypes, type)));
}

float Clamp01(float value) {
    return std::clamp(value, 0.0F, 1.0F);
}

// have / need within 0 to 1; a need that is not positive is met.
float Share(std::int32_t have, std::int32_t need) {
    // Also keeps a zero need out of the division. Otherwise 30 of 120 gives 0.25, and 150 of 120
    // is held at 1.
    if (need <= 0) {
        return 1.0F;
    }
    return Clamp01(static_cast<float>(have) / static_cast<float>(need));
}

std::int32_t PlayerLevel() {
    return PlayerData::i()->playerLevel;
}

} // namespace

// ---- Power-ups

std::int32_t KXDataManager::GetToolsCount(ItemType type) {
    // Starting counts are stored as soon as they are first read here. The empty text tells them
    // from counts that came out of a save. SaveToolsData finds the map already built, so it does
    // not start over.
    if (BuildToolsData() && KXPlayer::i()->power.empty()) {
        SaveToolsData();
    }
    return _allToolsData ? CountIn(*_allToolsData, type) : 0;
}

void KXDataManager::ChangeToolsCount(ItemType type, std::int32_t count, bool isSave) {
    if (count == 0) {
        return;
    }
    // GetToolsCount has to come first, because it builds the map that is written below; a map
    // created empty instead would drop the other counts. Holding 2 and changing by -5 gives 0.
    const std::int32_t changed = std::max(0, ClampedSum(GetToolsCount(type), count));
    if (!_allToolsData) {
        _allToolsData.emplace(); // no document and nothing saved: the change is still the player's
    }
    _allToolsData->Set(NameOf(type), changed);
    if (isSave) {
        SaveToolsData();
    }
}

void KXDataManager::SaveToolsData() {
    BuildToolsData();
    // Without a map there is nothing to encode, and the saved text stays as it was.
    if (!_allToolsData) {
        return;
    }
    // The text is set before the save and the message, so a listener that reads the progress finds
    // the new counts.
    KXPlayer::i()->power = MiniJsonExtensions::ToJson(*_allToolsData);
    KXPlayer::Save(true);
    MessageManger::SendMessage(ProjectMessage::PlayerPowerDataChange);
}

// The pointer holds until the counts are cleared. Unlike GetToolsCount, this builds starting
// counts without storing them.
const JsonObject* KXDataManager::allToolsData() {
    BuildToolsData();
    return _allToolsData ? &*_allToolsData : nullptr;
}

// Changes made with isSave false are lost here; the next use builds the map from the saved text
// again.
void KXDataManager::ClearnToolsCache() {
    _allToolsData.reset();
}

std::span<const ItemType> KXDataManager::allPowers() {
    return kAllPowerTypes;
}

std::int32_t KXDataManager::GetAllToolsCount() {
    std::int32_t sum = 0;
    // Only kinds in the four groups are summed; a count saved under another name is left out.
    for (const ItemType type : kAllPowerTypes) {
        sum = ClampedSum(sum, GetToolsCount(type));
    }
    return sum;
}

std::optional<std::vector<ItemType>> KXDataManager::GetAllToolsTypes() {
    if (_allToolsTypes) {
        return _allToolsTypes;
    }
    const JsonObject* tools = ToolConfigData();
    if (tools == nullptr) {
        return std::nullopt;
    }
    std::vector<ItemType> types;
    for (const auto& entry : *tools) {
        // Names in the document that match no ItemType are skipped.
        if (const std::optional<ItemType> type = EnumFromName<ItemType>(entry.first)) {
            types.push_back(*type);
        }
    }
    // A stable sort keeps kinds of equal rank, those outside the groups, in the order in which the
    // document gave them.
    std::ranges::stable_sort(types, {}, FixedRank);
    _allToolsTypes = std::move(types);
    return _allToolsTypes;
}

std::vector<ItemType> KXDataManager::GetPlayerHaveTools() {
    // Starts from the document's kinds, so a count held for a kind that the document lacks does
    // not show up. Without the document the list is empty.
    std::vector<ItemType> have = GetAllToolsTypes().value_or(std::vector<ItemType>{});
    std::erase_if(have, [](ItemType type) { return GetToolsCount(type) <= 0; });
    return have;
}

std::vector<ToolsItem> KXDataManager::ToToolsItems() {
    std::vector<ToolsItem> items;
    for (const ItemType type : GetPlayerHaveTools()) {
        items.emplace_back(type, GetToolsCount(type));
    }
    return items;
}

const JsonObject* KXDataManager::GetToolConfigDataByType(ItemType type) {
    const JsonObject* tools = ToolConfigData();
    const JsonValue* entry = tools != nullptr ? tools->Find(NameOf(type)) : nullptr;
    return entry != nullptr ? entry->If<JsonObject>() : nullptr;
}

std::string KXDataManager::GetToolsDescript(ItemType type) {
    const JsonObject* entry = GetToolConfigDataByType(type);
    return entry != nullptr ? MiniJsonExtensions::GetString(entry, kDescriptKey).ValueOr("") : std::string();
}

std::string KXDataManager::playerGameToolsData() {
    return KXPlayer::i()->power;
}

void KXDataManager::playerGameToolsData(std::string power) {
    KXPlayer::i()->power = std::move(power);
    // The map has to go before the message is sent: otherwise GetToolsCount would still answer
    // from the old counts, and the next SaveToolsData would write them over the new text.
    ClearnToolsCache();
    KXPlayer::Save(true);
    MessageManger::SendMessage(ProjectMessage::PlayerPowerDataChange);
}

// ---- The current round's reward tally

void KXDataManager::AddNowRounderReward(ItemType type, std::int32_t count) {
    if (!_nowRounderRewards) {
        _nowRounderRewards.emplace();
    }
    if (type == ItemType::None) {
        return;
    }
    // A kind's first reward creates its entry at 0, so even a count of 0 makes
    // NowRounderHaveReward true for it.
    std::int32_t& amount = (*_nowRounderRewards)[type];
    amount = ClampedSum(amount, count);
}

std::int32_t KXDataManager::GetNowRounderReward(ItemType type) {
    if (!_nowRounderRewards) {
        return 0;
    }
    const auto found = _nowRounderRewards->find(type);
    return found != _nowRounderRewards->end() ? found->second : 0;
}

bool KXDataManager::NowRounderHaveReward(ItemType type) {
    return _nowRounderRewards && _nowRounderRewards->contains(type);
}

void KXDataManager::ClearnLastRounderData() {
    // Sent before anything is cleared, so that a listener reached during the send can still read
    // the ended round's rewards and flags.
    MessageManger::SendMessage(ProjectMessage::ClearnLastRounderData);
    _nowRounderRewards.reset();
    KXSwapValue::getBingoRanks.reset();
    KXSwapValue::nowRounderHavePreventBadBingo = false;
    KXSwapValue::nowRounderCaptures.clear();
    KXSwapValue::nowRounderIsShare = false;
    // The next round reads its room's row again: the tables may have been updated in between.
    _levelConfig.reset();
}

// ---- Room tuning and call interval

std::shared_ptr<const GameLevelConfig> KXDataManager::GetLevelConfig(std::int32_t level) {
    return TableDataMannager::instance().GetTableOneRowData<GameLevelConfig>(
        [level](const GameLevelConfig& row) { return row.level == level; });
}

TableRows<GameLevelConfig> KXDataManager::GetAllLevelConfig() {
    return TableDataMannager::instance().GetTableRowDatas<GameLevelConfig>();
}

std::shared_ptr<const GameLevelConfig> KXDataManager::nowRounderLevelConfig() {
    // The row is looked up again when the room level changes. A level without a row leaves the
    // cache empty, so each call repeats the search.
    if (!_levelConfig || _levelConfig->level != KXSwapValue::nowRounderPlayLevel) {
        _levelConfig = GetLevelConfig(KXSwapValue::nowRounderPlayLevel);
    }
    return _levelConfig;
}

std::int32_t KXDataManager::clickNumberExp() {
    const std::shared_ptr<const GameLevelConfig> room = nowRounderLevelConfig();
    return room ? room->clickNumberExp : 0;
}

float KXDataManager::callNumberInterval() {
    if (KXSwapValue::isPlayOnline) {
        return static_cast<float>(KXSwapValue::nowRounderData.CallSpeed / kCallSpeedUnitsPerSecond);
    }
    const std::int32_t speed = KXOther::i()->callNumberSpeed;
    // Checked for a negative value before the cast to unsigned; a saved speed outside the table
    // uses the first interval.
    const bool inTable = speed >= 0 && static_cast<std::size_t>(speed) < KXConst::callNumberIntervals.size();
    return KXConst::callNumberIntervals[inTable ? static_cast<std::size_t>(speed) : 0];
}

// ---- Level-up

std::shared_ptr<const PlayerLevelUpData> KXDataManager::GetPlayerLevelUpdata(std::int32_t level) {
    // kPlayerValue stands for the player's next level: at level 4 the row for 5 is wanted. Both
    // ends of a band belong to it, so a row from 3 to 5 matches.
    const std::int32_t wanted = level == kPlayerValue ? PlayerLevel() + 1 : level;
    return TableDataMannager::instance().GetTableOneRowData<PlayerLevelUpData>(
        [wanted](const PlayerLevelUpData& row) { return row.minLevel <= wanted && wanted <= row.maxLevel; });
}

float KXDataManager::SelfLevelUpProgress() {
    const std::shared_ptr<const PlayerLevelUpData> next = GetPlayerLevelUpdata(PlayerLevel() + 1);
    if (!next) {
        return 0.0F;
    }
    // Experience and plays count half each: 50 of 100 experience and 4 of 4 plays give (0.5 + 1) *
    // 0.5 = 0.75.
    return (Share(PlayerData::i()->exper, next->needXp) +
            Share(KXPlayer::i()->nowLevelPlayTimes, next->needPlayTimes)) *
           kShareWeight;
}

float KXDataManager::GetLevelUpProgress(const LevelUpCombine& combine, std::int32_t exper,
                                        std::int32_t level) {
    // Experience and level are replaced independently, so a caller can give one and take the other
    // from the player.
    const std::int32_t have = exper == kPlayerValue ? PlayerData::i()->exper : exper;
    const std::int32_t from = level == kPlayerValue ? PlayerLevel() : level;
    const std::shared_ptr<const PlayerLevelUpData> next = GetPlayerLevelUpdata(from + 1);
    if (!next) {
        return 0.0F;
    }
    const float share = Share(have, next->needXp);
    // The caller's function may return any number, so its result is clamped; the plain share is
    // within 0 to 1 already. Without a function, experience alone decides.
    return combine ? Clamp01(combine(*next, share)) : share;
}

float KXDataManager::GetLevelUpProgressForPlayTimes(std::int32_t playTimes, std::int32_t exper,
                                                    std::int32_t level) {
    const std::int32_t played = std::max(0, playTimes);
    // Passes the plays in through the combine function, so the row is searched only once. With 3
    // of 4 plays and an experience share of 0.25, the result is (0.75 + 0.25) * 0.5 = 0.5.
    return GetLevelUpProgress(
        [played](const PlayerLevelUpData& row, float experienceShare) {
            return (Share(played, row.needPlayTimes) + experienceShare) * kShareWeight;
        },
        exper, level);
}

bool KXDataManager::CheckCanLevelUp(std::int32_t level) {
    // The level is looked up as given, without adding 1, so it names the level to reach. Both
    // needs must be met in full; a surplus of one does not offset the other, and a level outside
    // the bands gives false.
    const std::shared_ptr<const PlayerLevelUpData> band = GetPlayerLevelUpdata(level);
    return band && KXPlayer::i()->nowLevelPlayTimes >= band->needPlayTimes &&
           PlayerData::i()->exper >= band->needXp;
}

} // namespace bingo
