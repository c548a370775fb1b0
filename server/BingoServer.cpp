/*
 * Owns the game, web and resource servers and an optional tick thread, and starts and stops them
 * as one, with the destructor stopping whatever the owner left running.
 */
#include "server/BingoServer.h"

namespace bingo::server {

BingoServer::BingoServer(BingoServerSettings settings, std::shared_ptr<const ServerClock> clock)
    : settings_(std::move(settings))
    , game_(settings_.game, std::move(clock))
    , web_(settings_.apkVersion, settings_.channelVersions)
    , resource_(settings_.game.dataFolder / kPictureFolder) {}

BingoServer::~BingoServer() {
    Stop();
}

BingoServer::Ports BingoServer::Start() {
    Ports ports;
    ports.game = game_.Start();
    ports.web = web_.Start(settings_.webAddress, settings_.webPort);
    ports.resource = resource_.Start(settings_.resourceAddress, settings_.resourcePort);
    return ports;
}

void BingoServer::TickEvery(std::chrono::milliseconds period) {
    ticker_ = std::make_unique<TickThread>(period, [this] { game_.Tick(); });
}

void BingoServer::Stop() {
    // The tick thread goes first, so that it does not call Tick on a game server being stopped.
    ticker_.reset();
    game_.Stop();
    web_.Stop();
    resource_.Stop();
}

} // namespace bingo::server
