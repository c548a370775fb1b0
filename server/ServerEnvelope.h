#pragma once

#include "toolkit/base/JsonValue.h"

#include <string>

namespace bingo::server {

// The texts of the server's replies and pushes: a JSON object with "Code" first, then the message's own keys,
// then "Msg" or "Msgs".
class ServerEnvelope {
public:
    ServerEnvelope() = delete;

    [[nodiscard]] static std::string Code(int code);
    [[nodiscard]] static std::string WithMsg(int code, JsonValue msg, const JsonObject& keys = {});
    [[nodiscard]] static std::string WithMsgs(int code, JsonArray msgs);
};

} // namespace bingo::server
