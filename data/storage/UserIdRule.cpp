/*
 * Decides whether a user id can serve as a folder name, and masks that folder in log text.
 */
#include "data/storage/UserIdRule.h"

#include <algorithm>
#include <cstddef>

namespace bingo {
namespace {

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;

bool IsForbiddenCharacter(char c) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and fail the test below;
    // unsigned, they pass.
    const auto code = static_cast<unsigned char>(c);
    return code < kFirstPrintable || code == kDelete || c == '/' || c == '\\';
}

} // namespace

bool UserIdRule::IsSafe(std::string_view userId) {
    if (userId.empty() || userId.size() > kMaxLength || userId == ".") {
        return false;
    }
    if (userId.find("..") != std::string_view::npos) {
        return false;
    }
    return std::ranges::none_of(userId, IsForbiddenCharacter);
}

std::string UserIdRule::HiddenIn(std::string text, std::string_view userId) {
    if (userId.empty()) {
        return text;
    }
    const std::string folder = "/" + std::string(userId) + "/";
    const std::string hidden = "/" + std::string(kFolderInLogs) + "/";
    // Resuming at + 1 lets the closing slash open the next match, so with id 7 both folders in
    // "/7/7/" are replaced.
    for (std::size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at + 1)) {
        text.replace(at, folder.size(), hidden);
    }
    return text;
}

} // namespace bingo
