#pragma once

#include "data/net/NetMessage.h"
#include "data/net/NetworkManager.h"
#include "data/player/KXSwapValue.h"
#include "data/player/KXSyncFunction.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"

namespace bingo::test {

// The round summary's last step, for tests that play on past a round until the summary exists: the round
// screen closes, the wallet and the round statistics are uploaded (message 10, sync types 1 and 6), and the
// waiting room opens again; online its open callback asks for the room's state (message 26, empty body).
inline void ReturnFromRound() {
    UIManager::instance().Close(UITypeDefine::GameMain);
    KXSyncFunction::SendSyncWealth();
    KXSyncFunction::SendSyncRankInfo();
    UIManager::instance().OpenUI(
        UITypeDefine::GameReadingUI, {}, [](const plat::Ref<plat::Node>& /*screen*/) {
            if (KXSwapValue::isPlayOnline) {
                NetworkManager::instance().SendStringMessage(NetMessage::GetRounderAllInfo, "");
            }
        });
}

} // namespace bingo::test
