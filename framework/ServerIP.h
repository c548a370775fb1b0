#pragma once

namespace bingo {

// Which entry of `AppConst::ServersIps` is the game server.
enum class ServerIP {
    Remote = 0,
    LocalStab = 1,
    LocalDevelop = 2,
};

} // namespace bingo
