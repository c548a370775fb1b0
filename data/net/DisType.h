#pragma once

namespace bingo {

// Why an established connection ended.
enum class DisType {
    Exception = 0,  // a read failed, or the connection was closed on this side
    Disconnect = 1, // the server closed the stream
};

} // namespace bingo
