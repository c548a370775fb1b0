/*
 * Decides which screen follows the round summary, one step per call: a pending level-up, then the
 * puzzle map, then the step board, and at last the waiting room. RunNextStep remembers no
 * position; it looks at the stored level-up event and at _rewardShows, and takes a show off that
 * list before opening its screen, so the next call moves on. DoSummaryCountine hands this step to
 * the caller's close action, which chooses when to run it.
 */
#include "data/config/KXConst.h"
#include "data/net/NetMessage.h"
#include "data/net/NetworkManager.h"
#include "data/player/KXSwapValue.h"
#include "data/player/KXSyncFunction.h"
#include "data/storage/CanSaveEventManager.h"
#include "data/storage/PlazzRecord.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "framework/Util.h"
#include "progress/PlayerLevelUpUICtrl.h"
#include "progress/SummaryUICtrl.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace bingo {
namespace {

// The whole text as a decimal integer; none for anything else.
std::optional<std::int32_t> ParseLevel(std::string_view text) {
    std::int32_t level = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
    // Parsing stops at the first character that is not part of the number, so "12a" gives 12 but
    // fails the test of end. Empty text is an error.
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return level;
}

bool IsPuzzleDue() {
    const auto record = PlazzRecord::GetRecoder(KXSwapValue::nowRounderPlayLevel);
    // A level without a record counts as not yet rewarded.
    return !record || !record->isReward;
}

} // namespace

void SummaryUICtrl::DoSummaryCountine(const CloseAction& closeAciton) {
    if (closeAciton) {
        closeAciton(&SummaryUICtrl::RunNextStep);
    }
}

void SummaryUICtrl::RunNextStep() {
    // The level-up screen removes its event when it pays, so a level-up cut off before its pay shows again.
    auto& events = CanSaveEventManager::instance();
    if (const auto levelUp = events.GetEvent(KXConst::cse_PlayerLevelUp, false, false)) {
        if (const auto level = ParseLevel(levelUp->data)) {
            PlayerLevelUpUICtrl::Show(*level, levelUp->id);
            return;
        }
        Util::LogError("The post-round chain drops a level-up event without a level: \"" + levelUp->data +
                       "\"");
        // The event has to go before the call below, which would otherwise find it again and
        // recurse without end.
        events.RemoveEvent(levelUp->id, true);
        RunNextStep();
        return;
    }
    const auto map = std::ranges::find(_rewardShows, ItemType::Map);
    // A map that is not due stays in the list and does not hold up the step board.
    if (map != _rewardShows.end() && IsPuzzleDue()) {
        _rewardShows.erase(map);
        UIManager::instance().OpenUI(UITypeDefine::MapRewardUI);
        return;
    }
    if (const auto bingo = std::ranges::find(_rewardShows, ItemType::Bingo); bingo != _rewardShows.end()) {
        _rewardShows.erase(bingo);
        UIManager::instance().OpenUI(UITypeDefine::SmallLevelUI);
        return;
    }
    OpenWaitingRoom();
}

void SummaryUICtrl::OpenWaitingRoom() {
    // The chain ends here: a map whose puzzle was already paid leaves its show behind.
    _rewardShows.clear();
    KXSyncFunction::SendSyncWealth();
    KXSyncFunction::SendSyncRankInfo();
    // Copied here, so a later change of the flag does not alter what the callback does.
    const bool isOnline = KXSwapValue::isPlayOnline;
    UIManager::instance().OpenUI(UITypeDefine::GameReadingUI, {}, [isOnline](const plat::Ref<plat::Node>&) {
        if (isOnline) {
            NetworkManager::instance().SendStringMessage(NetMessage::GetRounderAllInfo, "");
        }
    });
}

} // namespace bingo
