#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bingo {

// The rule for a user id that names a folder of its own under a data folder (the account store, the record
// files). Ids can come from server replies, so an id must stay one harmless path component.
class UserIdRule {
public:
    // Bytes of UTF-8.
    static constexpr std::size_t kMaxLength = 128;

    // What log lines show in place of a user id's folder: the id is the account's login id.
    static constexpr std::string_view kFolderInLogs = "<account>";

    // Not empty, at most kMaxLength bytes, not ".", and free of "/", "\", "..", NUL and other control
    // characters.
    [[nodiscard]] static bool IsSafe(std::string_view userId);
    // The text for a log line: every "/<userId>/" in it written "/<account>/" (kFolderInLogs).
    [[nodiscard]] static std::string HiddenIn(std::string text, std::string_view userId);
};

} // namespace bingo
