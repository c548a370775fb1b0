/*
 * Runs a thread that in turn checks how old the last recorded reply is and sends an empty
 * heartbeat. The check comes before the first send, so the time must be stamped shortly before
 * Start: a stamp older than serverInteval closes the connection with nothing sent. The stamp and
 * the running flag are atomics, as other threads touch them.
 */
#include "data/net/HeartBetManager.h"

#include "data/net/NetMessage.h"
#include "data/net/NetworkManager.h"
#include "framework/Util.h"

#include <string>
#include <utility>

namespace bingo {

void HeartBetManager::UseClock(std::shared_ptr<NetClock> clock) {
    clock_ = std::move(clock);
}

void HeartBetManager::OutInit() {
    ResetLastReciveTime();
}

void HeartBetManager::Start() {
    if (running_.load()) {
        return;
    }
    if (heartBetThread.joinable()) {
        heartBetThread.join(); // it ended by itself after closing the connection
    }
    // Set before the thread exists; set afterwards, it could overwrite the false of a thread that
    // ended at once.
    running_ = true;
    heartBetThread = std::jthread([this](const std::stop_token& stop) { HeartBetThread(stop); });
}

void HeartBetManager::StopHeartBet() {
    try {
        heartBetThread.request_stop();
        if (heartBetThread.joinable()) {
            heartBetThread.join();
        }
    } catch (...) {
        Util::LogCurrentException();
    }
    heartBetThread = std::jthread();
}

void HeartBetManager::ResetLastReciveTime() {
    lastTimeReciveTime = clock_->Now().time_since_epoch().count();
}

NetClock::TimePoint HeartBetManager::lastReceiveTime() const {
    return NetClock::TimePoint(NetClock::TimePoint::duration(lastTimeReciveTime.load()));
}

void HeartBetManager::HeartBetThread(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
        const NetClock::TimePoint now = clock_->Now();
        // Looked at once per round, so silence is noticed late: with a reply at 0 s and rounds at
        // 0, 3 and 6 s, the connection closes at 6 s, not 5.
        if (now - lastReceiveTime() > serverInteval) {
            Util::LogWarning("heartbeat: no reply for more than " + std::to_string(serverInteval.count()) +
                             " s, closing the connection");
            NetworkManager::Close();
            break;
        }
        NetworkManager::StaticSendStringMessage(NetMessage::HeartBet, "");
        if (!clock_->SleepUntil(clock_->Now() + heartBetInterval, stop)) {
            break;
        }
    }
    running_ = false;
}

} // namespace bingo
