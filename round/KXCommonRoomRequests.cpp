/*
 * Tells the server that the player enters or leaves a room, and asks for the full round
 * information after a reconnect. The room message is dropped when the player is not online; the
 * reconnect request makes no such test.
 */
#include "data/net/NetMessage.h"
#include "data/net/NetworkCode.h"
#include "data/net/NetworkManager.h"
#include "data/player/KXSwapValue.h"
#include "round/KXCommonFunction.h"
#include "round/RoundHooks.h"
#include "toolkit/base/JsonWriter.h"

namespace bingo {

void KXCommonFunction::SendInOutRoomMessage(int code, bool reconnect) {
    if (!KXSwapValue::isPlayOnline) {
        return;
    }
    const JsonObject body{
        {"Code", code}, {"Reconnect", reconnect}, {"GameLevel", KXSwapValue::nowRounderPlayLevel}};
    NetworkManager::instance().SendStringMessage(NetMessage::PlayerInOutRoom,
                                                 JsonWriter::Write(body, JsonWriter::Style::Compact));
}

void KXCommonFunction::SendInGameReconnectMsg() {
    // The winners' list is told to update before the round information is requested.
    RoundHooks::winners().UpdateBingoUserList();
    const JsonObject body{{"Code", NetworkCode::SuccessCode}};
    NetworkManager::instance().SendStringMessage(NetMessage::GetRounderAllInfo,
                                                 JsonWriter::Write(body, JsonWriter::Style::Compact));
}

} // namespace bingo
