#pragma once

#include "framework/SingleSysObj.h"
#include "platform/core/Delegate.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"

#include <cstdint>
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
    // A free spin is due.
    std::function<bool()> CheckCanFreepin;
};

// The break-egg bank, BreakEggUICtrl: Show opens it; onClose (may be empty) runs once it has closed.
struct BreakEggHooks {
    std::function<void(const std::function<void()>& onClose)> Show;
};

// The unread player messages of PlayerMsgManger.
struct NewMessageHooks {
    std::function<bool()> HaveNewMessage;
};

// The tournament clock, TournamentTimeManager: its onTimeUpdate reports the seconds left.
struct TournamentClockHooks {
    using Listener = plat::Delegate<void(std::int64_t secondsLeft)>;
    std::function<void(const Listener&)> AddTimeUpdate;
    std::function<void(const Listener&)> RemoveTimeUpdate;
};

// The season manager, RankDataManager.
struct SeasonServiceHooks {
    std::function<void()> OutInit;
    std::function<void()> Destroy;
    std::function<void()> DoCheckOffLinePoint;
    std::function<void()> SendUpdateSeasonDeatil;
};

// The double-or-nothing games, DoubleUICtrl: Show(i) opens game i (0 coin, 1 dice, 2 wheel, 3 high card).
struct DoubleGameHooks {
    std::function<void(int)> Show;
};

// The waiting room's called-ball strip, TopbarBallPartUICtrl: rebuilt from the caller's called list, or
// showing one newly called number.
struct ReadingBallStripHooks {
    std::function<void()> RestShowBalls;
    std::function<void(int)> ShowCallNumber;
};

// The head-picture widget PlayerHeadPicCtrl on a node (a top bar's "PlayerHeadPic"): the player's picture
// with the level, a new picture, and a tap that opens the player's own profile.
struct HeadPictureHooks {
    std::function<void(const plat::Ref<plat::Node>& holder, const std::string& gameId,
                       const std::string& headPicPath, int level)>
        InitAndLevel;
    std::function<void(const plat::Ref<plat::Node>& holder, const std::string& headPicPath)> InitHeadPic;
    std::function<void(const plat::Ref<plat::Node>& holder)> ClickHeadPicShowInfo;
};

// The session's calls up into the layers above it: the session manager's per-login services and the
// waiting room's double-or-nothing games and ball strip. Each slot starts with a default that logs once
// per login and does nothing; app/ at start-up, or a test, replaces the slots it serves.
// Fresh defaults come with a fresh instance (SingletonRegistry::DestroyAll). Main thread only.
class SessionHooks : public SingleSysObj<SessionHooks> {
public:
    SessionHooks();

    [[nodiscard]] static TaskServiceHooks& tasks() { return instance().tasks_; }
    [[nodiscard]] static FriendServiceHooks& friends() { return instance().friends_; }
    [[nodiscard]] static MessageServiceHooks& playerMessages() { return instance().playerMessages_; }
    [[nodiscard]] static MessageServiceHooks& messageReceiver() { return instance().messageReceiver_; }
    [[nodiscard]] static DailySpinHooks& dailySpin() { return instance().dailySpin_; }
    [[nodiscard]] static BreakEggHooks& breakEgg() { return instance().breakEgg_; }
    [[nodiscard]] static NewMessageHooks& newMessages() { return instance().newMessages_; }
    [[nodiscard]] static TournamentClockHooks& tournamentClock() { return instance().tournamentClock_; }
    [[nodiscard]] static SeasonServiceHooks& seasons() { return instance().seasons_; }
    [[nodiscard]] static DoubleGameHooks& doubleGames() { return instance().doubleGames_; }
    [[nodiscard]] static ReadingBallStripHooks& ballStrip() { return instance().ballStrip_; }
    [[nodiscard]] static HeadPictureHooks& headPicture() { return instance().headPicture_; }

    // A new login: each missing service logs once more.
    void StartLogin() { logged_.clear(); }
    // Puts every slot back to its default.
    void Reset();

private:
    [[nodiscard]] std::function<void()> Missing(std::string_view operation);
    // The same default for a question: it answers false.
    [[nodiscard]] std::function<bool()> MissingAnswer(std::string_view operation);
    // The same default for an operation taking a number.
    [[nodiscard]] std::function<void(int)> MissingWithNumber(std::string_view operation);

    TaskServiceHooks tasks_;
    FriendServiceHooks friends_;
    MessageServiceHooks playerMessages_;
    MessageServiceHooks messageReceiver_;
    DailySpinHooks dailySpin_;
    BreakEggHooks breakEgg_;
    NewMessageHooks newMessages_;
    TournamentClockHooks tournamentClock_;
    SeasonServiceHooks seasons_;
    DoubleGameHooks doubleGames_;
    ReadingBallStripHooks ballStrip_;
    HeadPictureHooks headPicture_;
    std::set<std::string, std::less<>> logged_;
};

} // namespace bingo
