#pragma once

#include <cstddef>
#include <string_view>

namespace bingo {

// The rule for a user id that names a folder of its own under a data folder (the account store, the record
// files). Ids can come from server replies, so an id must stay one harmless path component.
class UserIdRule {
public:
    // Bytes of UTF-8.
    static constexpr std::size_t kMaxLength = 128;

    // Not empty, at most kMaxLength bytes, not ".", and free of "/", "\", "..", NUL and other control
    // characters.
    [[nodiscard]] static bool IsSafe(std::string_view userId);
};

} // namespace bingo
