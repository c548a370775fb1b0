#pragma once

#include <cstdint>
#include <vector>

namespace bingo {

// One message received from the server: its id, the payload after the id, and the connection it came on
// (SocketClient::generation), so that frames of an earlier connection can be told from those of the current
// one.
struct NetServerFrame {
    int id = 0;
    std::vector<std::uint8_t> payload;
    std::uint64_t connection = 0;
};

} // namespace bingo
