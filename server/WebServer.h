#pragma once

#include "server/HttpService.h"

#include <cstdint>
#include <map>
#include <string>

namespace bingo::server {

// The latest app version a store channel offers, and whether updating to it is mandatory.
struct ApkVersion {
    std::string version = "1.0.0";
    bool forceUp = false;
};

// The web server: the app version check "/info/ApkLastVersion?chanel=<channel>".
class WebServer {
public:
    static constexpr std::uint16_t kDefaultPort = 5209;

    // Channels without an entry of their own get the default.
    WebServer(ApkVersion defaultVersion, std::map<std::string, ApkVersion> channelVersions);

    std::uint16_t Start(const std::string& address, std::uint16_t port) { return http_.Start(address, port); }
    void Stop() { http_.Stop(); }

private:
    ApkVersion defaultVersion_;
    std::map<std::string, ApkVersion> channelVersions_;
    HttpService http_;
};

} // namespace bingo::server
