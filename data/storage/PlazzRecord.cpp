/*
 * Keeps one record of puzzle pieces per level, saves it through GameDataBaseManger and exchanges
 * piece counts with the game progress as JSON text. Records found through GetRecoder are the
 * table's own objects, so UpdateLine changes the cached list directly and SaveData then writes the
 * whole table and passes the counts to the mirror. RestPlazzData goes the other way, from counts
 * back to records. The text holds counts only, so a rebuild restores how many pieces a level has,
 * not which ones.
 */
#include "data/storage/PlazzRecord.h"

#include "data/storage/GameDataBaseManger.h"
#include "framework/Util.h"
#include "platform/core/WallClock.h"
#include "toolkit/base/JsonValue.h"
#include "toolkit/base/MiniJsonExtensions.h"
#include "toolkit/base/SomeExtend.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>
#include <utility>

namespace bingo {
namespace {

constexpr std::uint8_t kCollected = 1;
constexpr std::uint8_t kMissing = 0;

bool FitsShort(std::int32_t value) {
    // Accepts 0 to 65535; -1 and 65536 are refused, where a plain cast would wrap them.
    return std::in_range<std::uint16_t>(value);
}

// The whole sync object when every value is a piece count (an integer from 0 to the 32-bit maximum).
std::optional<JsonObject> DecodeSyncData(std::string_view syncData) {
    std::optional<JsonObject> object = MiniJsonExtensions::DecodeJson(syncData);
    if (!object) {
        Util::LogError("PlazzRecord: the puzzle sync text is not a JSON object; the table is kept");
        return std::nullopt;
    }
    // One bad value rejects the whole text, because RestPlazzData clears the table afterwards and
    // reads each value without checking it again.
    for (const auto& [key, value] : *object) {
        const auto* count = value.If<std::int64_t>();
        if (count == nullptr || *count < 0 || *count > std::numeric_limits<std::int32_t>::max()) {
            Util::LogError("PlazzRecord: the puzzle sync text holds no piece count under \"" + key +
                           "\"; the table is kept");
            return std::nullopt;
        }
    }
    return object;
}

} // namespace

void PlazzRecord::ReadLine(ByteBuffer& buffer) {
    RecordBase::ReadLine(buffer);
    level = buffer.ReadShort();
    isReward = buffer.ReadByte() == kCollected;
    plazzCount = buffer.ReadShort();
    // Needed when the object already holds pieces, since the loop below only appends.
    plazzData.clear();
    plazzData.reserve(static_cast<std::size_t>(plazzCount));
    for (std::int32_t piece = 0; piece < plazzCount; ++piece) {
        plazzData.push_back(buffer.ReadByte() == kCollected);
    }
    // The line does not store the count, so it is derived from the pieces just read.
    UpdateGetMapCount();
}

bool PlazzRecord::WriteLine(ByteBuffer& buffer) const {
    // The range checks come first, so a level or piece count that does not fit is refused before
    // any byte is written.
    if (!FitsShort(level) || !FitsShort(plazzCount) || !RecordBase::WriteLine(buffer)) {
        return false;
    }
    buffer.WriteShort(static_cast<std::uint16_t>(level));
    buffer.WriteByte(isReward ? kCollected : kMissing);
    buffer.WriteShort(static_cast<std::uint16_t>(plazzCount));
    for (std::int32_t piece = 0; piece < plazzCount; ++piece) {
        const auto index = static_cast<std::size_t>(piece);
        // Exactly plazzCount bytes must follow, as ReadLine reads that many. Pieces absent from
        // plazzData go out as missing: with plazzCount 4 and pieces true, false, true the bytes
        // are 1, 0, 1, 0.
        buffer.WriteByte(index < plazzData.size() && plazzData[index] ? kCollected : kMissing);
    }
    return true;
}

std::shared_ptr<PlazzRecord> PlazzRecord::GetRecoder(std::int32_t level) {
    const RecordListPtr<PlazzRecord> table = Table();
    if (!table) {
        return nullptr;
    }
    const auto found = std::ranges::find_if(*table, [level](const std::shared_ptr<PlazzRecord>& record) {
        return record && record->level == level;
    });
    return found != table->end() ? *found : nullptr;
}

std::shared_ptr<PlazzRecord> PlazzRecord::CreateNewLine(std::int32_t level, std::int32_t plazzCount) {
    std::shared_ptr<PlazzRecord> line = MakeLine(level, plazzCount);
    // The caller gets the same object the table holds. With no user open the insert does nothing,
    // and the returned line belongs to no table.
    InserData(line, false);
    return line;
}

void PlazzRecord::InserData(std::shared_ptr<PlazzRecord> line, bool /*isSave*/) {
    if (!line) {
        return;
    }
    // Stamped before the insert, which encodes the line for the file.
    line->time = plat::WallClock::NowTicks();
    GameDataBaseManger::instance().InsertData(dataBaseName, std::move(line), true);
}

void PlazzRecord::UpdateLine(int index, bool isGet, bool isSave) {
    // Both limits are tested because plazzCount and plazzData are separate public fields and may
    // differ in length.
    if (index < 0 || index >= plazzCount || static_cast<std::size_t>(index) >= plazzData.size()) {
        return;
    }
    plazzData[static_cast<std::size_t>(index)] = isGet;
    UpdateGetMapCount();
    if (isSave) {
        // Writes the table's list, so the change reaches the file only if this record is in that
        // list.
        SaveData();
    }
}

std::vector<int> PlazzRecord::GetMapIndexsByState(bool isGet) const {
    std::vector<int> indexes;
    for (std::size_t index = 0; index < plazzData.size(); ++index) {
        if (plazzData[index] == isGet) {
            indexes.push_back(static_cast<int>(index));
        }
    }
    return indexes;
}

void PlazzRecord::UpdateGetMapCount() {
    nowGetPlazzCount = static_cast<std::int32_t>(std::ranges::count(plazzData, true));
}

void PlazzRecord::SaveData() {
    GameDataBaseManger& dataBase = GameDataBaseManger::instance();
    if (!dataBase.isInited()) {
        // No user's tables: there is nothing to mirror, and an empty text would wipe the progress's pieces.
        return;
    }
    // Throws when the file cannot be written, so the mirror never receives counts that the table
    // failed to store.
    dataBase.SaveData<PlazzRecord>(dataBaseName);
    if (!progressMirror_) {
        Util::LogWarning("PlazzRecord: no progress mirror; the pieces were saved to the table only");
        return;
    }
    progressMirror_(GetPlazzSyncData());
}

std::string PlazzRecord::GetPlazzSyncData() {
    const RecordListPtr<PlazzRecord> table = Table();
    if (!table || table->empty()) {
        return {};
    }
    JsonObject pieces;
    for (const auto& record : *table) {
        if (record) {
            pieces.Set(std::to_string(record->level), record->nowGetPlazzCount);
        }
    }
    return MiniJsonExtensions::ToJson(pieces);
}

int PlazzRecord::GetAllFinishPlazzCount() {
    const RecordListPtr<PlazzRecord> table = Table();
    if (!table) {
        return 0;
    }
    return static_cast<int>(std::ranges::count_if(
        *table, [](const std::shared_ptr<PlazzRecord>& record) { return record && record->isReward; }));
}

void PlazzRecord::RestPlazzData(std::string_view syncData, std::span<const LevelPieces> levels) {
    GameDataBaseManger& dataBase = GameDataBaseManger::instance();
    if (syncData.empty() || !dataBase.isInited()) {
        return;
    }
    // Decoded before the table is touched, so a rejected text leaves the present records as they
    // are.
    const std::optional<JsonObject> counts = DecodeSyncData(syncData);
    if (!counts) {
        return;
    }
    if (const RecordListPtr<PlazzRecord> table = Table()) {
        // Empties the cached list in place; the inserts below then append to that same list.
        table->clear();
    }
    for (const LevelPieces& row : levels) {
        // Only levels found on both sides get a record: a row the text does not name is skipped,
        // and a level in the text without a row is dropped.
        const JsonValue* value = counts->Find(std::to_string(row.level));
        if (value == nullptr) {
            continue;
        }
        // Both dereferences rely on DecodeSyncData having proved each value an integer within 32
        // bits.
        const auto count = static_cast<std::int32_t>(*value->If<std::int64_t>());
        std::shared_ptr<PlazzRecord> line = MakeLine(row.level, row.mapCount);
        // Shuffling the indexes 0 to n-1 and taking the first few picks distinct pieces, with no
        // repeated draws.
        std::vector<int> pieces(line->plazzData.size());
        std::iota(pieces.begin(), pieces.end(), 0);
        SomeExtend::RandomConfuse(pieces, 0);
        // The cap keeps the loop inside pieces. With mapCount 9 and count 12, nine pieces are set,
        // nowGetPlazzCount stays 12 and isReward is true; with count 4, four are set and isReward
        // is false.
        const auto collected = std::min(static_cast<std::size_t>(count), pieces.size());
        for (std::size_t taken = 0; taken < collected; ++taken) {
            line->plazzData[static_cast<std::size_t>(pieces[taken])] = true;
        }
        line->nowGetPlazzCount = count;
        line->isReward = count >= row.mapCount;
        // Only the list grows here; the file is written once after the loop instead of once per
        // level.
        dataBase.InsertData(dataBaseName, std::move(line), false);
    }
    // Calls the database directly, not PlazzRecord::SaveData, which would send the counts back to
    // the mirror.
    dataBase.SaveData<PlazzRecord>(dataBaseName);
}

void PlazzRecord::SetProgressMirror(ProgressMirror mirror) {
    progressMirror_ = std::move(mirror);
}

RecordListPtr<PlazzRecord> PlazzRecord::Table() {
    return GameDataBaseManger::instance().ReadData<PlazzRecord>(dataBaseName);
}

std::shared_ptr<PlazzRecord> PlazzRecord::MakeLine(std::int32_t level, std::int32_t plazzCount) {
    auto line = std::make_shared<PlazzRecord>();
    line->level = level;
    line->plazzCount = std::max(plazzCount, 0);
    // Sized to the clamped count, so a new line has one flag for each piece it will write.
    line->plazzData.assign(static_cast<std::size_t>(line->plazzCount), false);
    return line;
}

} // namespace bingo
