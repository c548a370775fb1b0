#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace bingo::tools {

// The string messages the client wrote, {id, text}, oldest first, until taken. Any thread.
class SentMessageLog {
public:
    using Message = std::pair<int, std::string>;

    void Add(int id, std::string text);
    // The messages written since the last take.
    [[nodiscard]] std::vector<Message> Take();

private:
    std::mutex mutex_;
    std::vector<Message> messages_;
};

} // namespace bingo::tools
