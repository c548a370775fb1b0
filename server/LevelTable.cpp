/*
 * Walks a JSON text file down to its "rows" array and collects the level of each row. An
 * unreadable file, broken JSON, and a missing or empty array end in the same exception.
 */
#include "server/LevelTable.h"

#include "data/config/GameLevelConfig.h"
#include "platform/io/FileSystem.h"
#include "toolkit/base/FieldJson.h"
#include "toolkit/base/JsonReader.h"

#include <stdexcept>

namespace bingo::server {

std::vector<std::int32_t> LevelTable::Load(const std::filesystem::path& sourceFile) {
    const auto text = plat::FileSystem::ReadAllText(sourceFile);
    const std::optional<JsonValue> table =
        text ? JsonReader::Parse(*text, JsonReader::TrailingText::Refuse) : std::nullopt;
    // Null passes down these steps, so the one check below covers each failure.
    const JsonObject* object = table ? table->If<JsonObject>() : nullptr;
    const JsonValue* rows = object != nullptr ? object->Find("rows") : nullptr;
    const JsonArray* list = rows != nullptr ? rows->If<JsonArray>() : nullptr;
    if (list == nullptr || list->empty()) {
        throw std::runtime_error("no room levels in " + sourceFile.string());
    }
    std::vector<std::int32_t> levels;
    for (const JsonValue& row : *list) {
        // Levels that occur twice stay twice.
        levels.push_back(FieldJson::Read<GameLevelConfig>(row).level);
    }
    return levels;
}

} // namespace bingo::server
