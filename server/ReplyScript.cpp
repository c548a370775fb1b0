/*
 * Keeps the scripted behaviour per message id in a set and two maps. An id without an entry is
 * answered normally, so switching something off erases its entry.
 */
#include "server/ReplyScript.h"

namespace bingo::server {

void ReplyScript::DropReplies(int messageId, bool drop) {
    if (drop) {
        dropped_.insert(messageId);
    } else {
        dropped_.erase(messageId);
    }
}

void ReplyScript::DelayReplies(int messageId, std::int64_t delayMs) {
    // Stored delays are above 0, so the 0 from DelayOf can only mean no delay.
    if (delayMs > 0) {
        delays_[messageId] = delayMs;
    } else {
        delays_.erase(messageId);
    }
}

std::int64_t ReplyScript::DelayOf(int messageId) const {
    const auto found = delays_.find(messageId);
    return found != delays_.end() ? found->second : 0;
}

void ReplyScript::Refuse(int messageId, std::optional<int> code) {
    // A code of 0 is still a refusal; only an empty optional clears.
    if (code) {
        refusals_[messageId] = *code;
    } else {
        refusals_.erase(messageId);
    }
}

std::optional<int> ReplyScript::RefusalOf(int messageId) const {
    const auto found = refusals_.find(messageId);
    return found != refusals_.end() ? std::optional<int>(found->second) : std::nullopt;
}

} // namespace bingo::server
