#include "server/TickThread.h"

namespace bingo::server {

TickThread::TickThread(std::chrono::milliseconds period, std::function<void()> action)
    : thread_([this, period, action = std::move(action)](std::stop_token stop) {
        std::unique_lock lock(mutex_);
        // Wakes only for the period or for the stop; the predicate ends the loop on the stop.
        while (!wake_.wait_for(lock, stop, period, [&stop] { return stop.stop_requested(); })) {
            lock.unlock();
            action();
            lock.lock();
        }
    }) {}

TickThread::~TickThread() {
    thread_.request_stop();
    thread_.join();
}

} // namespace bingo::server
