/*
 * Decodes a reply text and compares its code with the success value; a text that does not decode
 * counts as a failure.
 */
#include "data/net/NetWorkExtent.h"

#include "data/net/NetSting.h"
#include "data/net/NetworkCode.h"
#include "toolkit/base/JsonError.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <optional>

namespace bingo {

bool NetWorkExtent::IsNetSucceed(std::string_view json) {
    const std::optional<JsonObject> reply = MiniJsonExtensions::DecodeJson(json);
    if (!reply) {
        return false;
    }
    try {
        // {"Code":1} gives true, {"Code":7} gives false.
        return MiniJsonExtensions::GetInt(*reply, NetSting::code) == NetworkCode::SuccessCode;
    } catch (const JsonError&) {
        return false; // a "Code" that is no number is no success
    }
}

} // namespace bingo
