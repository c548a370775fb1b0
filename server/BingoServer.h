#pragma once

#include "server/BingoServerSettings.h"
#include "server/GameServer.h"
#include "server/ResourceServer.h"
#include "server/ServerClock.h"
#include "server/TickThread.h"
#include "server/WebServer.h"

#include <chrono>
#include <cstdint>
#include <memory>

namespace bingo::server {

// The game server, the web server and the resource server together, as `bingo-server` runs them.
class BingoServer {
public:
    struct Ports {
        std::uint16_t game = 0;
        std::uint16_t web = 0;
        std::uint16_t resource = 0;
    };

    static constexpr std::string_view kPictureFolder = "pictures";

    // The store and the pictures are kept in the game settings' data folder.
    BingoServer(BingoServerSettings settings, std::shared_ptr<const ServerClock> clock);
    ~BingoServer();

    BingoServer(const BingoServer&) = delete;
    BingoServer& operator=(const BingoServer&) = delete;

    // Starts the three servers; throws when one cannot listen.
    Ports Start();
    // Ticks the game server on a thread of its own, for real-time play.
    void TickEvery(std::chrono::milliseconds period);
    void Stop();

    [[nodiscard]] GameServer& Game() { return game_; }

private:
    BingoServerSettings settings_;
    GameServer game_;
    WebServer web_;
    ResourceServer resource_;
    std::unique_ptr<TickThread> ticker_;
};

} // namespace bingo::server
