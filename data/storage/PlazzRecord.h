#pragma once

#include "data/storage/RecordBase.h"
#include "data/storage/RecordTableFile.h"
#include "platform/core/Delegate.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bingo {

// The puzzle-map pieces of one room level (table "BingoPlazzRecord", one record per level), mirrored as a
// JSON text in the game progress. Line after the time: level as a short, isReward as a byte, plazzCount as a
// short, then one byte per piece (only 1 reads as true, collected).
class PlazzRecord : public RecordBase {
public:
    // What the rebuild needs of a room's configuration row.
    struct LevelPieces {
        std::int32_t level = 0;
        std::int32_t mapCount = 0;
    };
    // Receives the sync text of the table after every save (GetPlazzSyncData), to keep it in the game
    // progress and save that.
    using ProgressMirror = plat::Delegate<void(const std::string& plazzData)>;

    static constexpr std::string_view dataBaseName = "BingoPlazzRecord";

    using RecordBase::RecordBase;

    std::int32_t level = 0;
    // The level's map is finished.
    bool isReward = false;
    std::int32_t plazzCount = 0;
    // One per piece, true when collected.
    std::vector<bool> plazzData;
    // Collected pieces: recounted when the line is read or a piece changes.
    std::int32_t nowGetPlazzCount = 0;

    void ReadLine(ByteBuffer& buffer) override;
    // False when level or plazzCount is beyond a short.
    [[nodiscard]] bool WriteLine(ByteBuffer& buffer) const override;

    // The first record of the level; none when there is none.
    [[nodiscard]] static std::shared_ptr<PlazzRecord> GetRecoder(std::int32_t level);
    // A new record with plazzCount pieces (none for a negative count), none collected, added to the table
    // and its file at once.
    static std::shared_ptr<PlazzRecord> CreateNewLine(std::int32_t level, std::int32_t plazzCount);
    // Stamps the line now and adds it to the table and to its file at once, whatever isSave says.
    static void InserData(std::shared_ptr<PlazzRecord> line, bool isSave);
    // Sets the piece when 0 <= index < plazzCount, recounts, and with isSave saves (SaveData).
    void UpdateLine(int index, bool isGet, bool isSave);
    // The indexes of the pieces whose state is isGet, ascending.
    [[nodiscard]] std::vector<int> GetMapIndexsByState(bool isGet) const;
    void UpdateGetMapCount();

    // Rewrites the table and hands its sync text to the progress mirror.
    static void SaveData();
    // The dictionary writer's JSON of an object from each record's level (decimal text) to its
    // nowGetPlazzCount; the empty text for an empty or missing table.
    [[nodiscard]] static std::string GetPlazzSyncData();
    // The records whose map is finished; 0 without a table.
    [[nodiscard]] static int GetAllFinishPlazzCount();
    // Rebuilds the table from a sync text, rewriting it (the progress is not saved). The whole text is
    // checked first: anything but a JSON object whose every value is an integer from 0 to the 32-bit
    // maximum changes nothing (logged unless empty). Then, for each level row in order that the object
    // names, a record with mapCount pieces of which min(count, mapCount) drawn at random are collected;
    // nowGetPlazzCount is the count as given, isReward whether it reaches mapCount.
    static void RestPlazzData(std::string_view syncData, std::span<const LevelPieces> levels);

    // The mirror SaveData hands the sync text to; empty to have none.
    static void SetProgressMirror(ProgressMirror mirror);

private:
    [[nodiscard]] static RecordListPtr<PlazzRecord> Table();
    [[nodiscard]] static std::shared_ptr<PlazzRecord> MakeLine(std::int32_t level, std::int32_t plazzCount);

    static inline ProgressMirror progressMirror_;
};

} // namespace bingo
