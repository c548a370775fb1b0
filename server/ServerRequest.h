#pragma once

#include "server/ClientLink.h"
#include "toolkit/base/JsonValue.h"

#include <optional>

namespace bingo::server {

// One request as the services see it: the connection it came on, its id and its decoded JSON body (none
// for a text that is not a JSON object).
struct ServerRequest {
    ClientLink& link;
    int messageId;
    const std::optional<JsonObject>& body;
};

} // namespace bingo::server
