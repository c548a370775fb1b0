#pragma once

#include "data/net/NetClock.h"
#include "data/net/SteadyNetClock.h"
#include "framework/SingleSysObj.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <stop_token>
#include <thread>

namespace bingo {

// Keeps the game-server connection alive: a thread sends a heartbeat every heartBetInterval and closes the
// connection when no heartbeat reply has been handed out on the main thread for more than serverInteval,
// so a main thread that stops dispatching ends the connection too. Times are read from a monotonic clock.
// Start and StopHeartBet on the main thread; ResetLastReciveTime from any thread.
class HeartBetManager : public SingleSysObj<HeartBetManager> {
public:
    static constexpr std::chrono::seconds heartBetInterval{3};
    static constexpr std::chrono::seconds serverInteval{5};

    HeartBetManager() = default;

    // While no heartbeat thread runs.
    void UseClock(std::shared_ptr<NetClock> clock);

    void OutInit();
    // Starts the heartbeat thread unless the current one is still running.
    void Start();
    // Ends the heartbeat thread and waits for it; it sends nothing once this returns.
    void StopHeartBet();
    void ResetLastReciveTime();

    [[nodiscard]] bool IsRunning() const { return running_.load(); }
    [[nodiscard]] NetClock::TimePoint lastReceiveTime() const;

private:
    void HeartBetThread(const std::stop_token& stop);

    std::shared_ptr<NetClock> clock_ = SteadyNetClock::Shared();
    std::atomic<NetClock::TimePoint::rep> lastTimeReciveTime{0};
    std::atomic<bool> running_{false};
    // Declared last: stopped and joined first.
    std::jthread heartBetThread;
};

} // namespace bingo
