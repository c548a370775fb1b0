#pragma once

#include "data/common/UserBaseInfo.h"
#include "server/AccountStore.h"
#include "server/LinkRegistry.h"
#include "server/ReplyScript.h"
#include "server/ServerRequest.h"
#include "server/ServerSender.h"

#include <functional>
#include <optional>
#include <string_view>

namespace bingo::server {

// The account messages: register (1), login (2), document upload (6), data sync (10), reconnect (19), the
// guest data move (31) and the first-login reward (34). Logins bind the connection to the account; every
// later request acts for that account only.
class AccountService {
public:
    // Told when a connection stops acting for an account (another login on it, or its account moved).
    using UnbindHandler = std::function<void(std::string_view gameId)>;

    AccountService(AccountStore& store, LinkRegistry& links, ServerSender& sender, const ReplyScript& script);

    // True when the message is one of the account messages (and was handled).
    bool Handle(const ServerRequest& request);
    // Whether the message may come before a login.
    [[nodiscard]] static bool AllowedBeforeLogin(int messageId);

    [[nodiscard]] std::optional<UserBaseInfo> PlayerInfo(std::string_view gameId) const;

    UnbindHandler onUnbind;
    // Told when a connection is bound again by a reconnect; answers whether the player still has a room seat.
    std::function<bool(std::string_view gameId)> onReconnect;

private:
    void Register(const ServerRequest& request);
    void Login(const ServerRequest& request);
    void UpdateDetail(const ServerRequest& request);
    void Sync(const ServerRequest& request);
    void Reconnect(const ServerRequest& request);
    void CopyGuestData(const ServerRequest& request);
    void FirstLoginReward(const ServerRequest& request);

    // The account named by the request's "UniqueId" and "GameId"; none when they do not name one account.
    [[nodiscard]] std::optional<StoredAccount> Identified(const ServerRequest& request) const;
    // Binds the connection to the account; the connection bound to it before is unbound, and told with a
    // forced-offline push when pushOlder is set.
    void Bind(ClientLink& link, const std::string& gameId, bool pushOlder);
    [[nodiscard]] std::optional<StoredAccount> BoundAccount(const ServerRequest& request) const;
    void ReplyCode(const ServerRequest& request, int code);

    AccountStore& store_;
    LinkRegistry& links_;
    ServerSender& sender_;
    const ReplyScript& script_;
};

} // namespace bingo::server
