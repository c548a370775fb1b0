#pragma once

#include "server/RoomTiming.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace bingo::server {

// Where the game server listens, where it keeps its store, and its rooms.
struct GameServerSettings {
    static constexpr std::uint16_t kDefaultPort = 5208;

    std::string address = "127.0.0.1";
    std::uint16_t port = kDefaultPort; // 0: any free port
    std::filesystem::path dataFolder;
    std::vector<std::int32_t> levels; // one set of rooms per level
    std::int32_t roomsPerLevel = 2;
    RoomTiming timing;
    std::uint64_t seed = 0;
};

} // namespace bingo::server
