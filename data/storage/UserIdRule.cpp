#include "data/storage/UserIdRule.h"

#include <algorithm>

namespace bingo {
namespace {

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;

bool IsForbiddenCharacter(char c) {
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

} // namespace bingo
