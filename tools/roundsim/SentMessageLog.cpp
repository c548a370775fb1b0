/*
 * Collects messages under a mutex and hands them over in one exchange, so each message is taken
 * once.
 */
#include "tools/roundsim/SentMessageLog.h"

namespace bingo::tools {

void SentMessageLog::Add(int id, std::string text) {
    const std::lock_guard lock(mutex_);
    messages_.emplace_back(id, std::move(text));
}

std::vector<SentMessageLog::Message> SentMessageLog::Take() {
    const std::lock_guard lock(mutex_);
    return std::exchange(messages_, {});
}

} // namespace bingo::tools
