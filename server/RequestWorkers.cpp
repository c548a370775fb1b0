/*
 * Runs posted work on a fixed set of threads, with one queue per connection. Post lists a
 * connection as ready when its queue is new; Run takes one piece of work and lists the connection
 * again afterwards if more waits. An id is therefore listed at most once and not while its work
 * runs, which keeps the order. mutex_ guards this state and is released during the work.
 */
#include "server/RequestWorkers.h"

#include <algorithm>
#include <utility>

namespace bingo::server {

RequestWorkers::RequestWorkers(std::size_t threadCount) {
    const std::size_t count = std::max<std::size_t>(threadCount, 1);
    threads_.reserve(count);
    for (std::size_t index = 0; index < count; ++index) {
        threads_.emplace_back([this] { Run(); });
    }
}

RequestWorkers::~RequestWorkers() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    ready_.notify_all();
    // Destroying a std::jthread joins it.
    threads_.clear();
}

std::size_t RequestWorkers::Post(std::uint64_t linkId, Work work) {
    std::size_t waiting = 0;
    {
        const std::lock_guard lock(mutex_);
        const auto [queue, fresh] = queues_.try_emplace(linkId);
        queue->second.push_back(std::move(work));
        waiting = queue->second.size();
        // The connection is already listed or running; listing it again would let two threads run
        // its work at once.
        if (!fresh) {
            return waiting;
        }
        readyLinks_.push_back(linkId);
    }
    ready_.notify_one();
    return waiting;
}

void RequestWorkers::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queues_.empty(); });
}

void RequestWorkers::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        ready_.wait(lock, [this] { return stopping_ || !readyLinks_.empty(); });
        // Reached with nothing ready only when stopping, so listed work still runs first.
        if (readyLinks_.empty()) {
            return;
        }
        const std::uint64_t linkId = readyLinks_.front();
        readyLinks_.pop_front();
        // Map nodes stay put while other connections come and go.
        std::deque<Work>& queue = queues_.at(linkId);
        Work work = std::move(queue.front());
        queue.pop_front();
        lock.unlock();
        work();
        lock.lock();
        if (!queue.empty()) {
            readyLinks_.push_back(linkId);
            ready_.notify_one();
        } else {
            queues_.erase(linkId);
            if (queues_.empty()) {
                idle_.notify_all();
            }
        }
    }
}

} // namespace bingo::server
