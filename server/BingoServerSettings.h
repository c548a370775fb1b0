#pragma once

#include "server/GameServerSettings.h"
#include "server/ResourceServer.h"
#include "server/WebServer.h"

#include <cstdint>
#include <map>
#include <string>

namespace bingo::server {

// The three servers of `bingo-server`, all on loopback unless told otherwise.
struct BingoServerSettings {
    GameServerSettings game;
    std::string webAddress = "127.0.0.1";
    std::uint16_t webPort = WebServer::kDefaultPort;
    std::string resourceAddress = "127.0.0.1";
    std::uint16_t resourcePort = ResourceServer::kDefaultPort;
    ApkVersion apkVersion;
    std::map<std::string, ApkVersion> channelVersions;
};

} // namespace bingo::server
