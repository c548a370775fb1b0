/*
 * Fills the hook slots with defaults that log the operation's name and otherwise do next to
 * nothing, so callers can invoke a slot without testing it first. Missing builds the basic
 * default, and the other two builders wrap it to fit their signatures. The defaults share logged_,
 * which limits each name to one log line until it is cleared.
 */
#include "session/SessionHooks.h"

#include "framework/Util.h"

namespace bingo {

SessionHooks::SessionHooks() {
    Reset();
}

void SessionHooks::Reset() {
    // Values go to the slots in the order the struct declares them; swapped, two slots of the same
    // type would still compile.
    tasks_ = {Missing("KXGameTaskManager.OutInit"), Missing("KXGameTaskManager.RemoveEvent")};
    friends_ = {Missing("FriendsMannager.OutInit"), Missing("FriendsMannager.Destroy")};
    playerMessages_ = {Missing("PlayerMsgManger.OutInit"), Missing("PlayerMsgManger.Clearn")};
    messageReceiver_ = {Missing("FriendsMessageReciver.OutInit"), Missing("FriendsMessageReciver.Clearn")};
    dailySpin_ = {Missing("DailySpinUICtrl.Init"), MissingAnswer("DailySpinUICtrl.CheckCanFreepin")};
    // The default reports the close at once, so a caller that waits for onClose before its next
    // step is not held up.
    breakEgg_ = {[missing = Missing("BreakEggUICtrl.Show")](const std::function<void()>& onClose) {
        missing();
        if (onClose) {
            onClose();
        }
    }};
    newMessages_ = {MissingAnswer("PlayerMsgManger.HaveNewMessage")};
    // Without a tournament clock there is no time to show: silent.
    tournamentClock_ = {[](const TournamentClockHooks::Listener& /*listener*/) {},
                        [](const TournamentClockHooks::Listener& /*listener*/) {}};
    seasons_ = {Missing("RankDataManager.OutInit"), Missing("RankDataManager.Destroy"),
                Missing("RankDataManager.DoCheckOffLinePoint"),
                Missing("RankDataManager.SendUpdateSeasonDeatil")};
    doubleGames_ = {MissingWithNumber("DoubleUICtrl.Show")};
    ballStrip_ = {Missing("TopbarBallPartUICtrl.RestShowBalls"),
                  MissingWithNumber("TopbarBallPartUICtrl.ShowCallNumber")};
    // Without the widget no picture is shown.
    headPicture_ = {
        [missing = Missing("PlayerHeadPicCtrl.InitAndLevel")](
            const plat::Ref<plat::Node>& /*holder*/, const std::string& /*gameId*/,
            const std::string& /*headPicPath*/, int /*level*/) { missing(); },
        [missing = Missing("PlayerHeadPicCtrl.InitHeadPic")](
            const plat::Ref<plat::Node>& /*holder*/, const std::string& /*headPicPath*/) { missing(); },
        [missing = Missing("PlayerHeadPicCtrl.ClickHeadPicShowInfo")](
            const plat::Ref<plat::Node>& /*holder*/) { missing(); }};
    // The new defaults start with an empty log, as at a new login.
    logged_.clear();
}

std::function<void()> SessionHooks::Missing(std::string_view operation) {
    // The closure keeps its own copy of the name but points to this instance, so a copied default
    // must not outlive it.
    return [this, name = std::string(operation)] {
        // insert reports true just for a name not yet in the set.
        if (logged_.insert(name).second) {
            Util::Log(name + " is not installed: nothing done");
        }
    };
}

// False reads as no free spin due and no new message.
std::function<bool()> SessionHooks::MissingAnswer(std::string_view operation) {
    return [missing = Missing(operation)] {
        missing();
        return false;
    };
}

std::function<void(int)> SessionHooks::MissingWithNumber(std::string_view operation) {
    // The number is dropped and not logged: calls with 5 and then 12 give one line together.
    return [missing = Missing(operation)](int /*number*/) { missing(); };
}

} // namespace bingo
