#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace bingo::server {

// The threads that handle requests: the work of one connection runs one at a time in posting order, the
// work of different connections side by side. Thread-safe.
class RequestWorkers {
public:
    // Must not throw.
    using Work = std::function<void()>;

    explicit RequestWorkers(std::size_t threadCount);
    // Runs the work posted so far, then joins.
    ~RequestWorkers();

    RequestWorkers(const RequestWorkers&) = delete;
    RequestWorkers& operator=(const RequestWorkers&) = delete;

    // Queues the work behind the connection's earlier work; answers how much of the connection's work then
    // waits to start, this one included.
    std::size_t Post(std::uint64_t linkId, Work work);
    // Waits until the work posted so far has run.
    void WaitIdle();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable idle_;
    // A connection is here while it has work waiting or running; its queue holds the waiting work.
    std::map<std::uint64_t, std::deque<Work>> queues_;
    // The connections with work waiting and none running, in the order they became so.
    std::deque<std::uint64_t> readyLinks_;
    bool stopping_ = false;
    // Last, so that the threads end before the rest goes.
    std::vector<std::jthread> threads_;
};

} // namespace bingo::server
