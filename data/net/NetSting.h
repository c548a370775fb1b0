#pragma once

#include <string_view>

namespace bingo {

// The keys of the envelope of the server's replies and pushes.
struct NetSting {
    static constexpr std::string_view code = "Code";
    static constexpr std::string_view msg = "Msg";
    static constexpr std::string_view msgs = "Msgs";
};

} // namespace bingo
