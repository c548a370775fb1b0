#pragma once

#include "data/common/GameTaskState.h"
#include "data/common/GameTaskType.h"
#include "platform/core/LocalDateTime.h"
#include "toolkit/base/Field.h"

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace bingo {

// The progress of one task. All records are saved together as one JSON list in KXPlayer.taskData; the
// process-wide list is read from there on first use (an empty text gives an empty list) and dropped when the
// account store closes, so that the next account reads its own. With no account open the list read is not
// kept (see AccountBoundInstance).
struct GameTaskRecord {
    std::int32_t taskIndex = 0; // TaskConfig.index
    GameTaskType taskType = GameTaskType::Achiever;
    plat::LocalDateTime startTime;
    plat::LocalDateTime finishTime;
    std::int32_t progress = 0;
    GameTaskState taskState = GameTaskState::WaitStart;
    std::string taskData; // the task system's own data

    GameTaskRecord() = default;
    GameTaskRecord(std::int32_t index, GameTaskType type);

    bool operator==(const GameTaskRecord&) const = default;

    // The first record of the type; null when there is none.
    [[nodiscard]] static std::shared_ptr<GameTaskRecord> GetRecoder(GameTaskType type);
    // Appends the record (null is ignored); isSave saves the list.
    static void AddRecoder(std::shared_ptr<GameTaskRecord> record, bool isSave);
    // KXPlayer.taskData = the JSON of the whole list, then KXPlayer.Save(true).
    static void Save();
    // Forgets the list, so that the next use reads KXPlayer.taskData again.
    static void DropLoaded();

    // Started now with no progress; isSave saves the list.
    void StartDo(bool isSave);
    // progress + value; isSave saves the list.
    void UpdateProgress(std::int32_t value, bool isSave);
    // Finished now; isSave saves the list.
    void Finish(bool isSave);

    static constexpr auto Fields() {
        return std::tuple{
            Field("taskIndex", &GameTaskRecord::taskIndex), Field("taskType", &GameTaskRecord::taskType),
            Field("startTime", &GameTaskRecord::startTime), Field("finishTime", &GameTaskRecord::finishTime),
            Field("progress", &GameTaskRecord::progress),   Field("taskState", &GameTaskRecord::taskState),
            Field("taskData", &GameTaskRecord::taskData)};
    }
};

} // namespace bingo
