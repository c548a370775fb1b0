#pragma once

#include "data/common/ItemType.h"
#include "data/common/ToolsItem.h"
#include "toolkit/base/Field.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace bingo {

// The player's game progress, saved as JSON under the account key "datakey_3". The album and the task
// records live inside it as JSON texts (KXCardCollectData, GameTaskRecord). The process-wide instance `i()`
// loads on first use.
struct KXPlayer {
    static constexpr std::int32_t kDefaultKeyCount = 5;
    static constexpr std::int32_t kDefaultUnlockCardCount = 2;

    std::string power; // the power-up counts: a JSON object from ItemType name to count
    std::int32_t keyCount = kDefaultKeyCount;
    std::int32_t smallLevelOpen = 1;
    std::string cardCollectData; // the album (KXCardCollectData) as JSON
    std::int32_t specilBoundsTimes = 0;
    std::int32_t allBingoCount = 0;
    std::int32_t allFinishPlazzCount = 0;
    std::int32_t allRounderTimes = 0;
    std::int32_t allPlayCardCount = 0;
    std::vector<std::int32_t> aleryHaveDaubs; // DaubsInfoConfig.index of the dauber styles owned
    std::optional<std::vector<ToolsItem>> playerBreakEggSave;
    std::optional<std::vector<ItemType>> smallLevelRewards;
    std::string taskData; // the task records (GameTaskRecord) as a JSON list
    std::int32_t unlockCardCount = kDefaultUnlockCardCount;
    std::string plazzData; // puzzle pieces: a JSON object from room level (text) to piece count
    std::int32_t nowLevelPlayTimes = 0;
    std::int32_t lastLoginSeasonId = 0;

    bool operator==(const KXPlayer&) const = default;

    // The kept instance, else the stored one (a default one when none is stored). With no account open the
    // instance is not kept (see AccountBoundInstance).
    [[nodiscard]] static std::shared_ptr<KXPlayer> i();
    // With an instance kept: the profile's data version + 1 (in memory only), then this document's JSON
    // stored; writeDisk writes the account file now.
    static void Save(bool writeDisk);
    // Save, then drop the instance: the next use reads the store again.
    static void Destroy(bool writeDisk);
    // Keeps the progress decoded from the server's text in place of the instance (empty text is ignored),
    // drops the album and the task list read from the old one and rebuilds the puzzle-piece table from the
    // new plazzData. No document is saved. Throws JsonError for text that is no progress document.
    static void ReInit(std::string_view text);
    // The instance's JSON text, loading it first when needed.
    [[nodiscard]] static std::string ToJson();
    // Mirrors the puzzle table's sync text after its save: plazzData = the text, then Save(true). Meant as
    // the table's progress mirror (PlazzRecord::SetProgressMirror).
    static void OnPlazzDataSaved(const std::string& plazzData);

    static constexpr auto Fields() {
        return std::tuple{Field("power", &KXPlayer::power),
                          Field("keyCount", &KXPlayer::keyCount),
                          Field("smallLevelOpen", &KXPlayer::smallLevelOpen),
                          Field("cardCollectData", &KXPlayer::cardCollectData),
                          Field("specilBoundsTimes", &KXPlayer::specilBoundsTimes),
                          Field("allBingoCount", &KXPlayer::allBingoCount),
                          Field("allFinishPlazzCount", &KXPlayer::allFinishPlazzCount),
                          Field("allRounderTimes", &KXPlayer::allRounderTimes),
                          Field("allPlayCardCount", &KXPlayer::allPlayCardCount),
                          Field("aleryHaveDaubs", &KXPlayer::aleryHaveDaubs),
                          Field("playerBreakEggSave", &KXPlayer::playerBreakEggSave),
                          Field("smallLevelRewards", &KXPlayer::smallLevelRewards),
                          Field("taskData", &KXPlayer::taskData),
                          Field("unlockCardCount", &KXPlayer::unlockCardCount),
                          Field("plazzData", &KXPlayer::plazzData),
                          Field("nowLevelPlayTimes", &KXPlayer::nowLevelPlayTimes),
                          Field("lastLoginSeasonId", &KXPlayer::lastLoginSeasonId)};
    }
};

} // namespace bingo
