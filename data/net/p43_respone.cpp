/*
 * Reads a rank list out of a JSON reply and finds a player's entry in it; each way a reply can
 * fall short ends in an empty result, not an exception for bad fields.
 */
#include "data/net/p43_respone.h"

#include "data/net/NetSting.h"
#include "data/net/NetworkCode.h"
#include "framework/Util.h"
#include "toolkit/base/FieldJson.h"
#include "toolkit/base/JsonError.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <algorithm>

namespace bingo {

std::optional<p43_respone> p43_respone::GetFromString(std::string_view json) {
    const std::optional<JsonObject> reply = MiniJsonExtensions::DecodeJson(json);
    if (!reply) {
        return std::nullopt;
    }
    try {
        // Checked before "Msg" is touched, so a failed reply may carry anything there.
        if (MiniJsonExtensions::GetInt(*reply, NetSting::code) != NetworkCode::SuccessCode) {
            return std::nullopt;
        }
        const JsonObject* message = MiniJsonExtensions::GetHashtable(*reply, NetSting::msg);
        if (message == nullptr) {
            return std::nullopt;
        }
        return FieldJson::Read<p43_respone>(*message);
    } catch (const JsonError& error) {
        // Only a field that does not map is logged; the other empty results are silent.
        Util::LogException(error);
        return std::nullopt;
    }
}

std::optional<UserPointItem> p43_respone::GetUserPointItem(std::string_view gameId) const {
    const auto found = std::ranges::find_if(RankList, [gameId](const UserPointItem& item) {
        // Entries without a player are skipped. The result is a copy, so changing it leaves
        // RankList as it was.
        return item.Player && item.Player->gameId == gameId;
    });
    if (found == RankList.end()) {
        return std::nullopt;
    }
    return *found;
}

} // namespace bingo
