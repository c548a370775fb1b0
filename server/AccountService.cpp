/*
 * Answers a client's account requests, from registering and logging in to uploads and guest
 * copies. HandlerOf picks the method, which works on a copy of the stored account and either
 * replies at once or returns a PendingWrite. That write carries the rows to store and the reply to
 * send afterwards, so a change is not reported as done before it is written. The link ties
 * messages together: Login and Reconnect bind it to the game id that later uploads are looked up
 * by, and Register leaves the copy offer that CopyGuestData must match.
 */
#include "server/AccountService.h"

#include "data/common/ToolsItemDetail.h"
#include "data/net/NetDefine.h"
#include "data/net/NetMessage.h"
#include "data/net/NetSting.h"
#include "data/net/NetworkCode.h"
#include "server/PlayerDocuments.h"
#include "server/ServerEnvelope.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace bingo::server {

namespace {

std::string TextOf(const ServerRequest& request, std::string_view key) {
    return MiniJsonExtensions::GetString(request.body, key).ValueOr("");
}

// The data version a request names; 0 when it names none.
std::int64_t VersionOf(const ServerRequest& request) {
    return request.body && request.body->Contains("Version")
               ? MiniJsonExtensions::GetLong(request.body, "Version")
               : 0;
}

// The data version an upload names (0 when it names none); none for a negative one, which no device counts.
std::optional<std::int64_t> UploadedVersion(const ServerRequest& request) {
    const std::int64_t version = VersionOf(request);
    return version >= 0 ? std::optional(version) : std::nullopt;
}

// Register creates an account without PlayerData, so this stays false until the first accepted
// upload or a guest copy that brings documents. KXPlayer alone does not count.
bool HasDocuments(const StoredAccount& account) {
    return !account.playerData.empty();
}

} // namespace

AccountService::AccountService(AccountStore& store, LinkRegistry& links, ServerSender& sender,
                               const ReplyScript& script)
    : store_(store), links_(links), sender_(sender), script_(script) {}

// The messages a link may send while it holds no account. Uploads, syncs and the first-login
// reward are left out because they find their account through the binding.
bool AccountService::AllowedBeforeLogin(int messageId) {
    return messageId == NetMessage::Register || messageId == NetMessage::Login ||
           messageId == NetMessage::HeartBet || messageId == NetMessage::ReConnectServer ||
           messageId == NetMessage::CopyDataGustToFB;
}

AccountService::Handler AccountService::HandlerOf(int messageId) {
    switch (messageId) {
    case NetMessage::Register:
        return &AccountService::Register;
    case NetMessage::Login:
        return &AccountService::Login;
    case NetMessage::UpdatePlayerDetail:
        return &AccountService::UpdateDetail;
    case NetMessage::PlayerDataRealTimeSync:
        return &AccountService::Sync;
    case NetMessage::ReConnectServer:
        return &AccountService::Reconnect;
    case NetMessage::CopyDataGustToFB:
        return &AccountService::CopyGuestData;
    case NetMessage::GetFirstLoginReward:
        return &AccountService::FirstLoginReward;
    default:
        return nullptr;
    }
}

bool AccountService::Handles(int messageId) {
    return HandlerOf(messageId) != nullptr;
}

// Call it after Handles has said yes for the same id: for another id HandlerOf gives a null member
// pointer, and calling through that is undefined behaviour.
std::optional<PendingWrite> AccountService::Handle(const ServerRequest& request) {
    return (this->*HandlerOf(request.messageId))(request);
}

std::optional<UserBaseInfo> AccountService::PlayerInfo(std::string_view gameId) const {
    const std::optional<StoredAccount> account = store_.FindByGameId(gameId);
    if (!account) {
        return std::nullopt;
    }
    const std::optional<JsonObject> profile = MiniJsonExtensions::DecodeJson(account->playerData);
    UserBaseInfo info;
    info.uniqueId = account->uniqueId;
    info.gameId = account->gameId;
    info.name = account->name;
    info.headPicPath = account->headPic;
    info.playerLevel =
        profile && profile->Contains("playerLevel") ? MiniJsonExtensions::GetInt(profile, "playerLevel") : 1;
    info.playerType = account->userType;
    return info;
}

std::optional<PendingWrite> AccountService::Register(const ServerRequest& request) {
    const std::string uniqueId = TextOf(request, "UniqueId");
    if (uniqueId.empty()) {
        ReplyCode(request, NetworkCode::JosnErrorCode);
        return std::nullopt;
    }
    const std::string guestId = TextOf(request, "GustUniqueId");
    // A copy is offered when the script allows it and the request names a guest id that differs
    // from the new id and is known to the store. Registering "fb1" with guest "g1" qualifies if
    // "g1" is stored; registering "g1" with guest "g1" does not.
    const bool needCopy = script_.askDataCopy && !guestId.empty() && guestId != uniqueId &&
                          store_.FindByUniqueId(guestId).has_value();
    std::optional<ClientLink::PendingCopy> copy =
        needCopy ? std::optional<ClientLink::PendingCopy>({guestId, uniqueId}) : std::nullopt;
    if (const std::optional<StoredAccount> account = store_.FindByUniqueId(uniqueId)) {
        AnswerRegister(request, *account, true, std::move(copy));
        return std::nullopt;
    }
    StoredAccount fresh;
    fresh.uniqueId = uniqueId;
    fresh.name = TextOf(request, "Name");
    fresh.headPic = TextOf(request, "HeadPic");
    fresh.email = TextOf(request, "Email");
    fresh.userType = request.body && request.body->Contains("UserType")
                         ? MiniJsonExtensions::GetInt(request.body, "UserType")
                         : 0;
    // The new row has no game id yet, so the reply is built from the row the write hands back.
    // Request and copy are captured by value because they are needed after this method has
    // returned.
    return PendingWrite{{{AccountWrite::Kind::Create, std::move(fresh)}},
                        [this, request, copy = std::move(copy)](const std::vector<StoredAccount>& written) {
                            AnswerRegister(request, written.front(), false, copy);
                        }};
}

void AccountService::AnswerRegister(const ServerRequest& request, const StoredAccount& account,
                                    bool isOldUser, std::optional<ClientLink::PendingCopy> copy) {
    const bool needCopy = copy.has_value();
    // Assigned even when there is no offer, so a second Register on the link withdraws an earlier
    // one.
    request.link.pendingCopy = std::move(copy);
    const JsonObject msg{{"IsOldUser", isOldUser},
                         {"IsNeedCopy", needCopy},
                         {"UniqueId", account.uniqueId},
                         {"GameId", account.gameId},
                         {"UserType", account.userType}};
    sender_.Reply(request.link, request.messageId, ServerEnvelope::WithMsg(NetworkCode::SuccessCode, msg));
}

std::optional<PendingWrite> AccountService::Login(const ServerRequest& request) {
    const std::optional<StoredAccount> account = Identified(request);
    if (!account) {
        ReplyCode(request, NetworkCode::NotFindUserCode);
        return std::nullopt;
    }
    const std::int64_t clientVersion = VersionOf(request);
    // The higher version wins. Stored 7 against the device's 5 sends the documents down, stored 3
    // against 5 asks the device to upload, and equal versions need neither. Stored 7 without
    // documents also stays at None.
    int syncDir = NetDefine::DataSyncDir_None;
    // Without stored documents there is nothing to bring down, whatever the versions say.
    if (account->version > clientVersion && HasDocuments(*account)) {
        syncDir = NetDefine::DataSyncDir_S_C;
    } else if (account->version < clientVersion) {
        syncDir = NetDefine::DataSyncDir_C_S;
    }
    Bind(request.link, account->gameId, true);

    const JsonObject msg{
        {"PlayerData", account->playerData}, {"KXPlayer", account->kxPlayer}, {"Version", account->version}};
    sender_.Reply(request.link, request.messageId,
                  ServerEnvelope::WithMsg(NetworkCode::SuccessCode, msg, JsonObject{{"SyncDir", syncDir}}));
    return std::nullopt;
}

std::optional<PendingWrite> AccountService::UpdateDetail(const ServerRequest& request) {
    // This is a copy of the stored row, so the edits below leave no trace when a later check
    // refuses the upload.
    std::optional<StoredAccount> account = BoundAccount(request);
    const std::string playerData = TextOf(request, "PlayerData");
    const std::optional<JsonObject> profile = MiniJsonExtensions::DecodeJson(playerData);
    // The profile names its own account; one naming another account is not stored under this one.
    const auto namesOther = [&](std::string_view key, const std::string& own) {
        const NullableText named = MiniJsonExtensions::GetString(profile, key);
        // A profile that leaves the key out passes. One that has it with a null value reads as
        // empty and so differs from a non-empty own id.
        return profile && profile->Contains(key) && named.ValueOr("") != own;
    };
    const std::optional<std::int64_t> version = UploadedVersion(request);
    if (!account || !profile || !version || namesOther("uniqueId", account->uniqueId) ||
        namesOther("gameId", account->gameId)) {
        ReplyCode(request, NetworkCode::FailCode);
        return std::nullopt;
    }
    account->playerData = playerData;
    account->kxPlayer = TextOf(request, "KXPlayer");
    // Documents the client could not read back are refused; the stored ones stay.
    if (!PlayerDocuments::Readable(*account)) {
        ReplyCode(request, NetworkCode::FailCode);
        return std::nullopt;
    }
    account->version = *version;
    account->name = MiniJsonExtensions::GetString(profile, "name").ValueOr(account->name);
    account->headPic = MiniJsonExtensions::GetString(profile, "headPicPath").ValueOr(account->headPic);
    return SaveThenSucceed(request, std::move(*account));
}

std::optional<PendingWrite> AccountService::Sync(const ServerRequest& request) {
    // ApplySync, the last of the tests below, edits this copy directly. It runs only once the
    // other tests have passed, and a failure leaves the store as it was.
    std::optional<StoredAccount> account = BoundAccount(request);
    // A change applied to documents never uploaded would make a partial profile that a later login
    // brings down over the device's whole one.
    if (!account || !HasDocuments(*account) || !UploadedVersion(request) ||
        !PlayerDocuments::ApplySync(*account, MiniJsonExtensions::GetInt(request.body, "SyncType"),
                                    TextOf(request, "SyncData"))) {
        ReplyCode(request, NetworkCode::FailCode);
        return std::nullopt;
    }
    // The version stays the one of the last whole upload: the stored copy is only a patched mirror, so a
    // device that uploaded since is the newer side at its next login and sends its whole state.
    return SaveThenSucceed(request, std::move(*account));
}

std::optional<PendingWrite> AccountService::Reconnect(const ServerRequest& request) {
    const std::optional<StoredAccount> account = Identified(request);
    if (!account) {
        ReplyCode(request, NetworkCode::NotFindUserCode);
        return std::nullopt;
    }
    // Bound as a login is: the connection that held the account is told and let go.
    Bind(request.link, account->gameId, true);
    // Asked after the binding is in place; without an installed callback the answer is false and
    // the reconnect still succeeds.
    const bool seated = onReconnect && onReconnect(account->gameId);
    sender_.Reply(request.link, request.messageId, ServerEnvelope::WithMsg(NetworkCode::SuccessCode, seated));
    return std::nullopt;
}

// Moves a guest's data to the id it was offered for. If the new id has its own account, that
// account takes over the guest's documents and the guest row is removed; otherwise the guest row
// is kept and given the new id.
std::optional<PendingWrite> AccountService::CopyGuestData(const ServerRequest& request) {
    const std::string guestId = TextOf(request, "GustID");
    const std::string newId = TextOf(request, "FBId");
    const std::optional<ClientLink::PendingCopy> pending = request.link.pendingCopy;
    const std::optional<StoredAccount> guest = store_.FindByUniqueId(guestId);
    // Both ids have to match the offer Register left on this link, so a request cannot name a
    // different pair; the guest row must also still exist.
    if (!pending || pending->guestId != guestId || pending->newUniqueId != newId || !guest) {
        ReplyCode(request, NetworkCode::FailCode);
        return std::nullopt;
    }
    StoredAccount target = store_.FindByUniqueId(newId).value_or(*guest);
    // Game ids tell the two cases apart. With guest game id 10 and no account under the new id,
    // target is the guest itself, 10 equals 10, and one Save renames it. With a target of game id
    // 20 the documents move and two writes follow.
    const bool moved = target.gameId != guest->gameId;
    std::vector<AccountWrite> writes;
    if (moved) {
        target.playerData = guest->playerData;
        target.kxPlayer = guest->kxPlayer;
        target.version = guest->version;
        // The reward mark travels with the documents, so a guest that has claimed the reward
        // cannot claim it again under the new id. Name, picture and e-mail stay the target's.
        target.firstRewardGiven = guest->firstRewardGiven;
        writes.push_back({AccountWrite::Kind::Remove, *guest});
    }
    target.uniqueId = newId;
    writes.push_back({AccountWrite::Kind::Save, target});
    std::optional<std::string> movedGameId = moved ? std::optional(guest->gameId) : std::nullopt;
    return PendingWrite{std::move(writes),
                        [this, request, movedGameId = std::move(movedGameId), target = std::move(target)](
                            const std::vector<StoredAccount>&) { AnswerCopy(request, movedGameId, target); }};
}

void AccountService::AnswerCopy(const ServerRequest& request, const std::optional<std::string>& movedGameId,
                                const StoredAccount& target) {
    // Cleared here, after the write, so an offer is used up by the copy it allowed.
    request.link.pendingCopy.reset();
    if (movedGameId) {
        // The guest's game id no longer has a row, so a link still bound to it would find no
        // account; it is let go without a push. onUnbind is told whether or not a link held the
        // id.
        if (const std::shared_ptr<ClientLink> bound = links_.FindBound(*movedGameId)) {
            bound->Unbind();
        }
        if (onUnbind) {
            onUnbind(*movedGameId);
        }
    }
    const JsonObject msg{{"UniqueId", target.uniqueId}, {"GameId", target.gameId}};
    sender_.Reply(request.link, request.messageId, ServerEnvelope::WithMsg(NetworkCode::SuccessCode, msg));
}

std::optional<PendingWrite> AccountService::FirstLoginReward(const ServerRequest& request) {
    std::optional<StoredAccount> account = BoundAccount(request);
    if (!account) {
        ReplyCode(request, NetworkCode::FailCode);
        return std::nullopt;
    }
    if (account->firstRewardGiven) {
        ReplyCode(request, NetworkCode::EmptyResultCode);
        return std::nullopt;
    }
    if (!MiniJsonExtensions::NewDecodeJosn<ToolsItemDetail>(TextOf(request, std::string(NetSting::msg)))) {
        ReplyCode(request, NetworkCode::JosnErrorCode);
        return std::nullopt;
    }
    // Only the grant is recorded: the device credits the reward itself and uploads its wallet, so the
    // stored documents and their version stay as they are.
    account->firstRewardGiven = true;
    return SaveThenSucceed(request, std::move(*account));
}

PendingWrite AccountService::SaveThenSucceed(const ServerRequest& request, StoredAccount account) {
    return PendingWrite{
        {{AccountWrite::Kind::Save, std::move(account)}},
        [this, request](const std::vector<StoredAccount>&) { ReplyCode(request, NetworkCode::SuccessCode); }};
}

std::optional<StoredAccount> AccountService::Identified(const ServerRequest& request) const {
    std::optional<StoredAccount> account = store_.FindByUniqueId(TextOf(request, "UniqueId"));
    if (!account || account->gameId != TextOf(request, "GameId")) {
        return std::nullopt;
    }
    return account;
}

// Gives the account to this link and keeps one link per account. A link that changes accounts
// reports the old game id through onUnbind; an older link losing the same account does not,
// because the game id stays bound, just elsewhere.
void AccountService::Bind(ClientLink& link, const std::string& gameId, bool pushOlder) {
    if (link.IsBound() && link.GameId() != gameId && onUnbind) {
        onUnbind(link.GameId());
    }
    const std::shared_ptr<ClientLink> older = links_.FindBound(gameId);
    // A link that logs in again to its own account finds itself here and must not be put offline.
    if (older && older->Id() != link.Id()) {
        older->Unbind();
        if (pushOlder) {
            older->Send(NetMessage::ForceOfflinePlayer, ServerEnvelope::Code(NetworkCode::ServerNotifiCode));
        }
    }
    link.Bind(gameId);
}

// The account comes from the binding made at login or reconnect, not from ids in the body. None
// when the link is unbound or the row is gone.
std::optional<StoredAccount> AccountService::BoundAccount(const ServerRequest& request) const {
    return request.link.IsBound() ? store_.FindByGameId(request.link.GameId()) : std::nullopt;
}

void AccountService::ReplyCode(const ServerRequest& request, int code) {
    sender_.Reply(request.link, request.messageId, ServerEnvelope::Code(code));
}

} // namespace bingo::server
