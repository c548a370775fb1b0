#pragma once

#include <string_view>

namespace bingo {

// Tests on the server's reply texts.
class NetWorkExtent {
public:
    NetWorkExtent() = delete;

    // True when the text is a JSON object whose "Code" is 1.
    [[nodiscard]] static bool IsNetSucceed(std::string_view json);
};

} // namespace bingo
