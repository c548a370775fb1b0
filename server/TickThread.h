#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace bingo::server {

// Runs an action at a fixed period on a thread of its own until stopped or destroyed.
class TickThread {
public:
    TickThread(std::chrono::milliseconds period, std::function<void()> action);
    ~TickThread();

    TickThread(const TickThread&) = delete;
    TickThread& operator=(const TickThread&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::jthread thread_;
};

} // namespace bingo::server
