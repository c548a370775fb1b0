#pragma once

#include <cstdint>
#include <vector>

namespace bingo {

// One message received from the server: its id and the payload after the id.
struct NetServerFrame {
    int id = 0;
    std::vector<std::uint8_t> payload;
};

} // namespace bingo
