#pragma once

#include <string>
#include <string_view>

namespace bingo {

// A message text as the log shows it. The values of the keys that name a login identity (the unique ids and
// the device address a guest logs in with) are hidden, at any depth and inside texts that hold JSON
// themselves, such as the player documents; game ids and everything else stay. A text that is not JSON
// cannot be told apart, so only its length is shown.
class MessageLogText {
public:
    // What stands in place of a hidden value.
    static constexpr std::string_view kHidden = "***";
    // Texts nested in texts deeper than this are hidden whole when they hold JSON.
    static constexpr int kMaxNestedTexts = 4;

    MessageLogText() = delete;

    [[nodiscard]] static std::string Of(std::string_view text);
};

} // namespace bingo
