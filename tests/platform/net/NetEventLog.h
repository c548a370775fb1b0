#pragma once

#include "platform/net/TcpCallbacks.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace plat::net::test {

// Records what a connection reports, so that a test can wait for it on a condition variable.
// Events read "connected", "connectFailed:<reason>", "closedByPeer" and "readError:<reason>".
class NetEventLog {
public:
    // Far above any loopback round trip; reached only when the awaited report never comes.
    static constexpr std::chrono::seconds kWaitLimit{30};

    // Callbacks that record into this log; onReceived runs `onReceived` after recording, when given.
    [[nodiscard]] TcpCallbacks Callbacks(std::function<void(std::span<const std::uint8_t>)> onReceived = {});

    // Waits until at least `count` events start with the prefix.
    [[nodiscard]] bool WaitForEvent(std::string_view prefix, std::size_t count = 1);
    [[nodiscard]] bool WaitForReceived(std::size_t byteCount);

    [[nodiscard]] std::vector<std::string> Events() const;
    [[nodiscard]] std::size_t CountEvents(std::string_view prefix) const;
    [[nodiscard]] std::string Received() const;
    [[nodiscard]] bool AnyCallbackOn(std::thread::id thread) const;

private:
    void Record(std::string event);
    [[nodiscard]] std::size_t CountLocked(std::string_view prefix) const;
    [[nodiscard]] bool WaitUntil(const std::function<bool()>& done);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> events_;
    std::string received_;
    std::vector<std::thread::id> callbackThreads_;
};

} // namespace plat::net::test
