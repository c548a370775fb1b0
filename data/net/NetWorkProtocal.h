#pragma once

namespace bingo {

// The changes of the connection that the transport reports to the game-server client. They travel beside the
// server's frames, never as frames: a server frame with one of these ids is an ordinary message.
enum class NetWorkProtocal : int {
    Connect = 100,
    ConnectError = 101,
    Exception = 103,
    Disconnect = 104,
};

// True for exactly the ids of NetWorkProtocal.
[[nodiscard]] constexpr bool isNetProtocal(int id) {
    switch (static_cast<NetWorkProtocal>(id)) {
    case NetWorkProtocal::Connect:
    case NetWorkProtocal::ConnectError:
    case NetWorkProtocal::Exception:
    case NetWorkProtocal::Disconnect:
        return true;
    }
    return false;
}

} // namespace bingo
