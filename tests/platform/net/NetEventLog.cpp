/*
 * Turns a connection's callbacks into text events and collected bytes that a test on another
 * thread can wait for or copy out. The callbacks write under mutex_ and then signal changed_, on
 * which the waiting methods sleep. Readers get copies, so later callbacks cannot change what a
 * test is looking at. The callbacks hold a plain pointer to the log, so it must outlive the
 * connections that use them.
 */
#include "NetEventLog.h"

#include <algorithm>
#include <utility>

namespace plat::net::test {

TcpCallbacks NetEventLog::Callbacks(std::function<void(std::span<const std::uint8_t>)> onReceived) {
    return TcpCallbacks{
        .onConnected = [this] { Record("connected"); },
        .onConnectFailed = [this](const std::string& reason) { Record("connectFailed:" + reason); },
        .onReceived =
            [this, onReceived = std::move(onReceived)](std::span<const std::uint8_t> bytes) {
                {
                    // The lock ends before onReceived runs, because that handler may use this log
                    // or close the connection, which records again, and a std::mutex must not be
                    // locked twice by one thread. The bytes are thus visible to waiters before the
                    // handler has run, and stay recorded if it throws.
                    const std::lock_guard lock(mutex_);
                    received_.append(bytes.begin(), bytes.end());
                    callbackThreads_.push_back(std::this_thread::get_id());
                }
                changed_.notify_all();
                if (onReceived) {
                    onReceived(bytes);
                }
            },
        .onClosedByPeer = [this] { Record("closedByPeer"); },
        .onReadError = [this](const std::string& reason) { Record("readError:" + reason); },
    };
}

bool NetEventLog::WaitForEvent(std::string_view prefix, std::size_t count) {
    return WaitUntil([this, prefix, count] { return CountLocked(prefix) >= count; });
}

bool NetEventLog::WaitForReceived(std::size_t byteCount) {
    return WaitUntil([this, byteCount] { return received_.size() >= byteCount; });
}

std::vector<std::string> NetEventLog::Events() const {
    const std::lock_guard lock(mutex_);
    return events_;
}

std::size_t NetEventLog::CountEvents(std::string_view prefix) const {
    const std::lock_guard lock(mutex_);
    return CountLocked(prefix);
}

std::string NetEventLog::Received() const {
    const std::lock_guard lock(mutex_);
    return received_;
}

bool NetEventLog::AnyCallbackOn(std::thread::id thread) const {
    const std::lock_guard lock(mutex_);
    return std::ranges::find(callbackThreads_, thread) != callbackThreads_.end();
}

void NetEventLog::Record(std::string event) {
    {
        const std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
        callbackThreads_.push_back(std::this_thread::get_id());
    }
    changed_.notify_all();
}

// The caller must hold mutex_. WaitForEvent counts inside its wait, where the mutex is already
// held, so calling CountEvents there would lock it twice. The prefix "connected" does not match
// "connectFailed:".
std::size_t NetEventLog::CountLocked(std::string_view prefix) const {
    return static_cast<std::size_t>(std::ranges::count_if(
        events_, [prefix](const std::string& event) { return event.starts_with(prefix); }));
}

bool NetEventLog::WaitUntil(const std::function<bool()>& done) {
    std::unique_lock lock(mutex_);
    // The condition is checked before sleeping, so a report that came earlier counts too. At the
    // time limit the result is that of a last check.
    return changed_.wait_for(lock, kWaitLimit, done);
}

} // namespace plat::net::test
