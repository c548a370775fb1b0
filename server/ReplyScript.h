#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>

namespace bingo::server {

// What tests script about the server's answers: heartbeats left unanswered, replies of a message id dropped
// or held back, requests of an id refused with a code, and register answers asking for a data copy.
class ReplyScript {
public:
    bool answerHeartbeats = true;
    bool askDataCopy = false;

    void DropReplies(int messageId, bool drop);
    [[nodiscard]] bool Drops(int messageId) const { return dropped_.contains(messageId); }

    void DelayReplies(int messageId, std::int64_t delayMs);
    [[nodiscard]] std::int64_t DelayOf(int messageId) const;

    // Requests of the id get {"Code": code} and are not handled; none clears it.
    void Refuse(int messageId, std::optional<int> code);
    [[nodiscard]] std::optional<int> RefusalOf(int messageId) const;

private:
    std::set<int> dropped_;
    std::map<int, std::int64_t> delays_;
    std::map<int, int> refusals_;
};

} // namespace bingo::server
