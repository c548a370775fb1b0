#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace bingo::server {

// The room levels of the authored room table (the text source of GameLevelConfig).
class LevelTable {
public:
    LevelTable() = delete;

    // The levels in table order. Throws std::runtime_error for a file that cannot be read or has no rows.
    [[nodiscard]] static std::vector<std::int32_t> Load(const std::filesystem::path& sourceFile);
};

} // namespace bingo::server
