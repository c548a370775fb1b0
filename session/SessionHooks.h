#pragma once

#include "framework/SingleSysObj.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace bingo {

// The task engine, KXGameTaskManager.
struct TaskServiceHooks {
    std::function<void()> OutInit;
    // Removes the engine's handlers and clears its init flag.
    std::function<void()> RemoveEvent;
};

// The friend store, FriendsMannager.
struct FriendServiceHooks {
    std::function<void()> OutInit;
    std::function<void()> Destroy;
};

// The player-message store PlayerMsgManger, and its receiver FriendsMessageReciver: the same two steps.
struct MessageServiceHooks {
    std::function<void()> OutInit;
    std::function<void()> Clearn;
};

// The daily-spin clock, DailySpinUICtrl.
struct DailySpinHooks {
    std::function<void()> Init;
};

// The season manager, RankDataManager.
struct SeasonServiceHooks {
    std::function<void()> OutInit;
    std::function<void()> Destroy;
    std::function<void()> DoCheckOffLinePoint;
    std::function<void()> SendUpdateSeasonDeatil;
};

// The session manager's calls up into the per-login services above it. Each slot starts with a default
// that logs once per login and does nothing; app/ at start-up, or a test, replaces the slots it serves.
// Fresh defaults come with a fresh instance (SingletonRegistry::DestroyAll). Main thread only.
class SessionHooks : public SingleSysObj<SessionHooks> {
public:
    SessionHooks();

    [[nodiscard]] static TaskServiceHooks& tasks() { return instance().tasks_; }
    [[nodiscard]] static FriendServiceHooks& friends() { return instance().friends_; }
    [[nodiscard]] static MessageServiceHooks& playerMessages() { return instance().playerMessages_; }
    [[nodiscard]] static MessageServiceHooks& messageReceiver() { return instance().messageReceiver_; }
    [[nodiscard]] static DailySpinHooks& dailySpin() { return instance().dailySpin_; }
    [[nodiscard]] static SeasonServiceHooks& seasons() { return instance().seasons_; }

    // A new login: each missing service logs once more.
    void StartLogin() { logged_.clear(); }
    // Puts every slot back to its default.
    void Reset();

private:
    [[nodiscard]] std::function<void()> Missing(std::string_view operation);

    TaskServiceHooks tasks_;
    FriendServiceHooks friends_;
    MessageServiceHooks playerMessages_;
    MessageServiceHooks messageReceiver_;
    DailySpinHooks dailySpin_;
    SeasonServiceHooks seasons_;
    std::set<std::string, std::less<>> logged_;
};

} // namespace bingo
