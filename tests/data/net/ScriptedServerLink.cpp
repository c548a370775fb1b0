/*
 * Decides the outcome of a connect from the host name alone. A refusal or a missing address is
 * reported from inside Connect itself, while any other host stays pending until Close fails it.
 */
#include "ScriptedServerLink.h"

#include <utility>

namespace bingo::test {

ScriptedServerLink::ScriptedServerLink(plat::net::TcpCallbacks callbacks) : callbacks_(std::move(callbacks)) {
    ++live_;
}

ScriptedServerLink::~ScriptedServerLink() {
    --live_;
}

std::unique_ptr<ServerLink> ScriptedServerLink::Make(plat::net::TcpCallbacks callbacks) {
    return std::make_unique<ScriptedServerLink>(std::move(callbacks));
}

void ScriptedServerLink::Connect(const std::string& host, std::uint16_t /*port*/,
                                 const plat::net::TcpOptions& /*options*/) {
    if (host == kRefusingHost) {
        callbacks_.onConnectFailed("Connection refused");
        return;
    }
    if (host == kNamelessHost) {
        callbacks_.onConnectFailed(std::string(plat::net::kNoAddressReason));
        return;
    }
    connecting_ = true;
}

bool ScriptedServerLink::Write(std::span<const std::uint8_t> /*bytes*/) {
    return false;
}

void ScriptedServerLink::Close() {
    // The flag is cleared before the callback runs, so a second Close, even one made from inside
    // the callback, reports nothing.
    if (std::exchange(connecting_, false)) {
        callbacks_.onConnectFailed(std::string(plat::net::kClosedLocallyReason));
    }
}

} // namespace bingo::test
