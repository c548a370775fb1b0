/*
 * Fills the shared round state and then opens the round screen, both for offline rounds and for
 * rounds begun by a server push. StartFromPush filters and decodes the message and hands over to
 * Start, which both kinds of round go through. The settings travel in KXSwapValue and the call
 * plan in CallNumberManager, and both are set before GameMain opens.
 */
#include "tools/roundsim/RoundStarter.h"

#include "data/net/NetworkCode.h"
#include "data/player/KXDataManager.h"
#include "data/player/KXSwapValue.h"
#include "data/player/KXSyncFunction.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "round/BingoNumberCreater.h"
#include "round/CallNumberManager.h"
#include "round/GameEffectManagerUICtrl.h"
#include "round/KXCommonFunction.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <optional>
#include <vector>

namespace bingo::tools {

void RoundStarter::Start(const RoundStart& start) {
    GameEffectManagerUICtrl::Init();
    KXDataManager::ClearnLastRounderData();

    // Both flags are written at every start, so an offline round does not inherit them from an
    // online one before it.
    KXSwapValue::isPlayOnline = start.online;
    KXSwapValue::joinByHalfWay = start.online && start.halfWay;
    KXSwapValue::nowRounderCardCount = start.cardCount;
    KXSwapValue::nowRounderPlayLevel = start.level;
    auto& caller = CallNumberManager::instance();
    if (start.online) {
        KXSwapValue::nowRounderData = start.round;
        caller.ResetCallNumber(start.round.CallNumbers,
                               KXSwapValue::joinByHalfWay ? start.round.CalledNumbers : std::vector<int>{});
        // Milliseconds become seconds here: a NowStateWaitTime of 2500 resumes the caller at 2.5.
        caller.SetIsStop(false, static_cast<float>(start.round.NowStateWaitTime) / 1000.0F);
    } else {
        caller.ResetCallNumber(BingoNumberCreater::CreateSystemCallNumber(kOfflineCallCount), {});
        caller.SetIsStop(true, 0.0F);
    }

    UIManager::instance().OpenUI(UITypeDefine::GameMain);
    KXSyncFunction::SendSyncWealth();
}

bool RoundStarter::StartFromPush(std::string_view json, std::int32_t cardCount, std::int32_t level) {
    const std::optional<JsonObject> body = MiniJsonExtensions::DecodeJson(json);
    // The code is tested first, so a body with another code never reaches DealGetRounderStateMsg.
    if (MiniJsonExtensions::GetInt(body, "Code") != NetworkCode::ServerNotifiCode ||
        !KXCommonFunction::DealGetRounderStateMsg(json)) {
        return false;
    }
    // The round data is read back from KXSwapValue, so this must come after DealGetRounderStateMsg
    // has accepted the message.
    Start({.cardCount = cardCount,
           .level = level,
           .online = true,
           .halfWay = MiniJsonExtensions::GetBool(body, "JoinByHalfWay", false),
           .round = KXSwapValue::nowRounderData});
    return true;
}

} // namespace bingo::tools
