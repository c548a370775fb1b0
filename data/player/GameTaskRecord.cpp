/*
 * Keeps the account's task records as one shared in-memory list and stores them as a single JSON
 * text in the player's progress. The first use of the list decodes that text, and a lookup hands
 * out the listed object itself, so a caller changes a record in place. Changes reach the progress
 * only through Save, which rebuilds the text from the whole list.
 */
#include "data/player/GameTaskRecord.h"

#include "data/player/AccountBoundInstance.h"
#include "data/player/KXPlayer.h"
#include "data/player/KXSyncFunction.h"
#include "platform/core/WallClock.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace bingo {
namespace {

using Records = std::vector<std::shared_ptr<GameTaskRecord>>;

AccountBoundInstance<Records>& Instance() {
    static AccountBoundInstance<Records> instance("GameTaskRecord list",
                                                  AccountBoundInstance<Records>::OnAccountClose::Drop);
    return instance;
}

std::shared_ptr<Records> LoadRecords() {
    auto records = std::make_shared<Records>();
    const std::shared_ptr<KXPlayer> progress = KXPlayer::i();
    const std::string& text = progress->taskData;
    if (text.empty()) {
        return records;
    }
    std::optional<std::vector<GameTaskRecord>> decoded =
        MiniJsonExtensions::NewDecodeJosn<std::vector<GameTaskRecord>>(text);
    // Each record moves into its own shared object, so one handed out by GetRecoder stays valid
    // when the list grows.
    for (GameTaskRecord& record : decoded.value_or(std::vector<GameTaskRecord>{})) {
        records->push_back(std::make_shared<GameTaskRecord>(std::move(record)));
    }
    return records;
}

std::shared_ptr<Records> AllRecords() {
    return Instance().Get(LoadRecords);
}

// Writes the shared list, so a record not yet passed to AddRecoder is not stored by its own
// isSave.
void SaveWhen(bool isSave) {
    if (isSave) {
        GameTaskRecord::Save();
    }
}

} // namespace

GameTaskRecord::GameTaskRecord(std::int32_t index, GameTaskType type) : taskIndex(index), taskType(type) {}

std::shared_ptr<GameTaskRecord> GameTaskRecord::GetRecoder(GameTaskType type) {
    const std::shared_ptr<Records> records = AllRecords();
    const auto found =
        std::ranges::find_if(*records, [type](const auto& record) { return record->taskType == type; });
    return found != records->end() ? *found : nullptr;
}

void GameTaskRecord::AddRecoder(std::shared_ptr<GameTaskRecord> record, bool isSave) {
    if (!record) {
        return;
    }
    AllRecords()->push_back(std::move(record));
    SaveWhen(isSave);
}

void GameTaskRecord::Save() {
    const std::shared_ptr<Records> records = AllRecords();
    std::vector<GameTaskRecord> values;
    values.reserve(records->size());
    for (const auto& record : *records) {
        values.push_back(*record);
    }
    // The new text has to be in place before KXPlayer is saved; the sync follows last.
    KXPlayer::i()->taskData = MiniJsonExtensions::NewToJson(values);
    KXPlayer::Save(true);
    KXSyncFunction::SendSyncTaskData();
}

void GameTaskRecord::DropLoaded() {
    Instance().Drop();
}

// A restart leaves finishTime and taskData as they were.
void GameTaskRecord::StartDo(bool isSave) {
    startTime = plat::WallClock::Now();
    progress = 0;
    taskState = GameTaskState::InProgress;
    SaveWhen(isSave);
}

// The value is a change, not a total: progress 3 with value 2 gives 5. taskState stays as it is.
void GameTaskRecord::UpdateProgress(std::int32_t value, bool isSave) {
    progress += value;
    SaveWhen(isSave);
}

void GameTaskRecord::Finish(bool isSave) {
    finishTime = plat::WallClock::Now();
    taskState = GameTaskState::Finish;
    SaveWhen(isSave);
}

} // namespace bingo
