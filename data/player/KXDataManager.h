#pragma once

#include "data/common/ItemType.h"
#include "data/common/ToolsItem.h"
#include "data/config/GameLevelConfig.h"
#include "data/config/PlayerLevelUpData.h"
#include "data/config/TableDataMannager.h"
#include "toolkit/base/JsonValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace bingo {

// The power-up counts and the tools document, the current round's reward tally, the room tuning and call
// interval of the current round, and the level-up progress. Main thread only.
//
// The counts are kept as a map from ItemType name to count, saved as its dictionary JSON text in
// KXPlayer.power. The map is built on first use: from that text when it is a JSON object of counts, else
// from the "defultcount" of every entry of the tools document "GameData/ToolsConfig", else (text and
// document both unusable) empty. Only an empty text with no document leaves the map absent.
class KXDataManager {
public:
    // As a level or experience argument: the player's own (the level of the next band for the level-up
    // rows, see each operation).
    static constexpr std::int32_t kPlayerValue = -1;

    // Combines a level band's row and the experience share into a progress.
    using LevelUpCombine = std::function<float(const PlayerLevelUpData& row, float experienceShare)>;

    KXDataManager() = delete;

    // ---- Power-ups

    // The count of the power-up; 0 when there is none. When the map built by this call leaves
    // KXPlayer.power empty (a new player), the map is saved first.
    [[nodiscard]] static std::int32_t GetToolsCount(ItemType type);
    // 0: nothing. Otherwise the count becomes max(0, count before + count); isSave saves the map.
    static void ChangeToolsCount(ItemType type, std::int32_t count, bool isSave);
    // KXPlayer.power = the map's JSON text, KXPlayer saved with a file write, bus message 21 posted. Nothing
    // while the map is absent: its text would be no map.
    static void SaveToolsData();
    // The counts map, built on first use; null while absent.
    [[nodiscard]] static const JsonObject* allToolsData();
    // Forgets the counts map: the next use builds it from KXPlayer.power again.
    static void ClearnToolsCache();
    // The twelve power-ups of the basic, super, epic and other groups, in that order.
    [[nodiscard]] static std::span<const ItemType> allPowers();
    // The sum of the counts of allPowers().
    [[nodiscard]] static std::int32_t GetAllToolsCount();
    // The kinds the tools document lists (names of no kind skipped), in the order of allPowers() and then
    // in document order; none when the document is missing.
    [[nodiscard]] static std::optional<std::vector<ItemType>> GetAllToolsTypes();
    // The kinds of GetAllToolsTypes() with a count above 0, in the same order.
    [[nodiscard]] static std::vector<ItemType> GetPlayerHaveTools();
    // A stack (kind, count) for each kind of GetPlayerHaveTools().
    [[nodiscard]] static std::vector<ToolsItem> ToToolsItems();
    // The tools document's entry of the kind; null when the document or the entry is missing.
    [[nodiscard]] static const JsonObject* GetToolConfigDataByType(ItemType type);
    // The entry's "descript"; empty when there is no entry.
    [[nodiscard]] static std::string GetToolsDescript(ItemType type);
    // KXPlayer.power.
    [[nodiscard]] static std::string playerGameToolsData();
    // Stores the text in KXPlayer.power, saves KXPlayer with a file write and posts bus message 21. The
    // counts map is rebuilt from the new text on its next use, so that it cannot write the old counts back.
    static void playerGameToolsData(std::string power);

    // ---- The current round's reward tally

    // Makes the tally when absent; then adds count to the kind's amount (None is ignored).
    static void AddNowRounderReward(ItemType type, std::int32_t count);
    // 0 when the tally or the kind's entry is absent.
    [[nodiscard]] static std::int32_t GetNowRounderReward(ItemType type);
    // The tally has an entry for the kind, whatever its amount.
    [[nodiscard]] static bool NowRounderHaveReward(ItemType type);
    // At a round start: posts bus message 124, then drops the tally and clears the last round's ranks,
    // PreventBadBingo flag, screenshots and share flag of KXSwapValue.
    static void ClearnLastRounderData();

    // ---- Room tuning and call interval

    // The first room row of the level; null when there is none.
    [[nodiscard]] static std::shared_ptr<const GameLevelConfig> GetLevelConfig(std::int32_t level);
    // Every room row; null when the table cannot be read.
    [[nodiscard]] static TableRows<GameLevelConfig> GetAllLevelConfig();
    // The row of KXSwapValue::nowRounderPlayLevel, kept while the room stays the same (a missing row is
    // looked up again on the next read); null when there is none.
    [[nodiscard]] static std::shared_ptr<const GameLevelConfig> nowRounderLevelConfig();
    // The experience of one daubed number before the bet multiplier; 0 without a room row.
    [[nodiscard]] static std::int32_t clickNumberExp();
    // Seconds between calls: online the round's CallSpeed in whole seconds (fractions dropped), offline the
    // interval of KXOther::callNumberSpeed (that of speed 0 for a speed outside the table).
    [[nodiscard]] static float callNumberInterval();

    // ---- Level-up. A share of a need that is not positive counts as met.

    // The first band holding the level (kPlayerValue: PlayerData.playerLevel + 1); null when none does.
    [[nodiscard]] static std::shared_ptr<const PlayerLevelUpData> GetPlayerLevelUpdata(std::int32_t level);
    // The mean of the experience and play-time shares towards the next level; 0 without its band.
    [[nodiscard]] static float SelfLevelUpProgress();
    // The experience share of exper towards level + 1 (kPlayerValue: the player's own), or
    // clamp01(combine(row, share)) when combine is given; 0 without the band.
    [[nodiscard]] static float GetLevelUpProgress(const LevelUpCombine& combine,
                                                  std::int32_t exper = kPlayerValue,
                                                  std::int32_t level = kPlayerValue);
    // GetLevelUpProgress combining the mean of the play-time share (negative play times count 0) and the
    // experience share.
    [[nodiscard]] static float GetLevelUpProgressForPlayTimes(std::int32_t playTimes,
                                                              std::int32_t exper = kPlayerValue,
                                                              std::int32_t level = kPlayerValue);
    // The band of the level (kPlayerValue: the next level) exists and both KXPlayer.nowLevelPlayTimes and
    // PlayerData.exper reach its needs.
    [[nodiscard]] static bool CheckCanLevelUp(std::int32_t level);
};

} // namespace bingo
