#pragma once

#include "server/RoomTiming.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace bingo::server {

// Where the game server listens, where it keeps its store, its rooms, and the limits of its connections.
struct GameServerSettings {
    static constexpr std::uint16_t kDefaultPort = 5208;
    static constexpr std::size_t kDefaultMaxConnections = 256;
    static constexpr std::size_t kDefaultMaxQueuedReplyBytes = 4 * 1024 * 1024;
    // Far above the client's heartbeat period.
    static constexpr std::int64_t kDefaultIdleTimeoutMs = 60'000;

    std::string address = "127.0.0.1";
    std::uint16_t port = kDefaultPort; // 0: any free port
    std::filesystem::path dataFolder;
    std::vector<std::int32_t> levels; // one set of rooms per level
    std::int32_t roomsPerLevel = 2;
    RoomTiming timing;
    std::uint64_t seed = 0;
    // Connections past this many are closed as they come.
    std::size_t maxConnections = kDefaultMaxConnections;
    // Reply bytes a connection has not taken yet; past them it is closed.
    std::size_t maxQueuedReplyBytes = kDefaultMaxQueuedReplyBytes;
    // A connection that sends nothing for this long is closed; 0: never.
    std::int64_t idleTimeoutMs = kDefaultIdleTimeoutMs;
    // The threads that decode and handle requests, each connection's in arrival order.
    std::size_t requestThreads = 4;
    // Requests of one connection received and not yet handled; past them it is closed.
    std::size_t maxWaitingRequests = 64;
};

} // namespace bingo::server
