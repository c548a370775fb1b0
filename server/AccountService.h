#pragma once

#include "data/common/UserBaseInfo.h"
#include "server/AccountStore.h"
#include "server/LinkRegistry.h"
#include "server/PendingWrite.h"
#include "server/ReplyScript.h"
#include "server/ServerRequest.h"
#include "server/ServerSender.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace bingo::server {

// The account messages: register (1), login (2), document upload (6), data sync (10), reconnect (19), the
// guest data move (31) and the first-login reward (34). Logins bind the connection to the account; every
// later request acts for that account only. Handled under the game server's lock, which is let go before
// the store is written: a request that writes answers once its writes are stored.
class AccountService {
public:
    // Told when a connection stops acting for an account (another login on it, or its account moved).
    using UnbindHandler = std::function<void(std::string_view gameId)>;

    AccountService(AccountStore& store, LinkRegistry& links, ServerSender& sender, const ReplyScript& script);

    // Whether the message is one of the account messages.
    [[nodiscard]] static bool Handles(int messageId);
    // Handles one of the account messages; answers what it leaves to be stored, if anything.
    [[nodiscard]] std::optional<PendingWrite> Handle(const ServerRequest& request);
    // Whether the message may come before a login.
    [[nodiscard]] static bool AllowedBeforeLogin(int messageId);

    [[nodiscard]] std::optional<UserBaseInfo> PlayerInfo(std::string_view gameId) const;

    UnbindHandler onUnbind;
    // Told when a connection is bound again by a reconnect; answers whether the player still has a room seat.
    std::function<bool(std::string_view gameId)> onReconnect;

private:
    using Handler = std::optional<PendingWrite> (AccountService::*)(const ServerRequest&);

    // Null for a message that is not one of the account messages.
    [[nodiscard]] static Handler HandlerOf(int messageId);

    std::optional<PendingWrite> Register(const ServerRequest& request);
    std::optional<PendingWrite> Login(const ServerRequest& request);
    std::optional<PendingWrite> UpdateDetail(const ServerRequest& request);
    std::optional<PendingWrite> Sync(const ServerRequest& request);
    std::optional<PendingWrite> Reconnect(const ServerRequest& request);
    std::optional<PendingWrite> CopyGuestData(const ServerRequest& request);
    std::optional<PendingWrite> FirstLoginReward(const ServerRequest& request);

    // Answers a register for the account, offering the data copy when there is one.
    void AnswerRegister(const ServerRequest& request, const StoredAccount& account, bool isOldUser,
                        std::optional<ClientLink::PendingCopy> copy);
    // Once the copy is stored: the connection bound to the moved guest account, if one moved, stops acting
    // for it, and the device is answered.
    void AnswerCopy(const ServerRequest& request, const std::optional<std::string>& movedGameId,
                    const StoredAccount& target);
    // Saves the account, then answers success.
    [[nodiscard]] PendingWrite SaveThenSucceed(const ServerRequest& request, StoredAccount account);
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
