#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace bingo::server::test {

// Holds the first thread that passes it until the test releases it, so that a test can act while a server
// hook waits on a request thread. Later passes go through at once.
class HookGate {
public:
    // Only a guard against a hung test.
    static constexpr std::chrono::seconds kGiveUp{10};

    void Pass() {
        std::unique_lock lock(mutex_);
        if (held_) {
            return;
        }
        held_ = true;
        changed_.notify_all();
        changed_.wait_for(lock, kGiveUp, [this] { return released_; });
    }
    bool AwaitHeld() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kGiveUp, [this] { return held_; });
    }
    void Release() {
        const std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    bool released_ = false;
};

} // namespace bingo::server::test
