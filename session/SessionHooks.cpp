#include "session/SessionHooks.h"

#include "framework/Util.h"

namespace bingo {

SessionHooks::SessionHooks() {
    Reset();
}

void SessionHooks::Reset() {
    tasks_ = {Missing("KXGameTaskManager.OutInit"), Missing("KXGameTaskManager.RemoveEvent")};
    friends_ = {Missing("FriendsMannager.OutInit"), Missing("FriendsMannager.Destroy")};
    playerMessages_ = {Missing("PlayerMsgManger.OutInit"), Missing("PlayerMsgManger.Clearn")};
    messageReceiver_ = {Missing("FriendsMessageReciver.OutInit"), Missing("FriendsMessageReciver.Clearn")};
    dailySpin_ = {Missing("DailySpinUICtrl.Init")};
    seasons_ = {Missing("RankDataManager.OutInit"), Missing("RankDataManager.Destroy"),
                Missing("RankDataManager.DoCheckOffLinePoint"),
                Missing("RankDataManager.SendUpdateSeasonDeatil")};
    logged_.clear();
}

std::function<void()> SessionHooks::Missing(std::string_view operation) {
    return [this, name = std::string(operation)] {
        if (logged_.insert(name).second) {
            Util::Log(name + " is not installed: nothing done");
        }
    };
}

} // namespace bingo
