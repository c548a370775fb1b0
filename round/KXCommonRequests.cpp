/*
 * Sends the round requests and keeps KXSwapValue::nowRounderData up to date from the server's
 * messages. DealGetRounderStateMsg replaces the whole state from a JSON reply, while
 * UpdateRounderData overwrites just the four counters and then tells the listeners.
 */
#include "data/net/NetMessage.h"
#include "data/net/NetworkCode.h"
#include "data/net/NetworkManager.h"
#include "data/net/RounderStateMsgCont.h"
#include "data/player/KXSwapValue.h"
#include "framework/MessageManger.h"
#include "framework/ProjectMessage.h"
#include "round/KXCommonFunction.h"
#include "toolkit/base/FieldJson.h"
#include "toolkit/base/JsonWriter.h"
#include "toolkit/base/MiniJsonExtensions.h"

namespace bingo {

void KXCommonFunction::SendPlayerBingoMessage(int panelIndex, int code) {
    const JsonObject body{{"PIndex", panelIndex}, {"Code", code}};
    NetworkManager::instance().SendStringMessage(NetMessage::HavePlayerGetBingo,
                                                 JsonWriter::Write(body, JsonWriter::Style::Compact));
}

bool KXCommonFunction::DealGetRounderStateMsg(std::string_view json) {
    const std::optional<JsonObject> body = MiniJsonExtensions::DecodeJson(json);
    const int code = MiniJsonExtensions::GetInt(body, "Code");
    // Both the reply code and the server's own notification code are accepted. Any other code, or
    // a body without a "Msg" object, returns false and leaves the stored round state untouched.
    if (code != NetworkCode::ServerNotifiCode && code != NetworkCode::SuccessCode) {
        return false;
    }
    const JsonObject* state = MiniJsonExtensions::GetHashtable(body, "Msg");
    if (state == nullptr) {
        return false;
    }
    KXSwapValue::nowRounderData = FieldJson::Read<RounderStateMsgCont>(JsonValue(*state));
    return true;
}

void KXCommonFunction::UpdateRounderData(const RounderDataChangeMsg& data) {
    RounderStateMsgCont& round = KXSwapValue::nowRounderData;
    round.CardUserCount = data.UserCount;
    round.CardCount = data.CardCount;
    round.AllBingoCount = data.AllBingoCount;
    round.NowBingoCount = data.NowBingoCount;
    // Sent after the counters are written, so that a listener reading nowRounderData finds the new
    // values.
    MessageManger::SendMessage(ProjectMessage::OnRounderDataChange);
}

} // namespace bingo
