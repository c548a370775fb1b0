/*
 * Carries each client message from the TCP callbacks through a worker queue to the account or room
 * code, and sends the answer back. Received bytes become messages under mutex_, wait in the queue
 * keyed by connection id, are decoded without a lock, then dispatched under mutex_, followed by a
 * tick. An account request may leave a write, which is committed with mutex_ released and finished
 * after taking it again. Replies pass through a script that can drop, delay or refuse them, while
 * pushes to players go straight to the link. TickLocked, Dispatch and Reply expect the caller to
 * hold mutex_, which is not recursive.
 */
#include "server/GameServer.h"

#include "data/net/NetMessage.h"
#include "data/net/NetworkCode.h"
#include "data/net/StringPayload.h"
#include "server/ServerEnvelope.h"
#include "toolkit/base/JsonError.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

namespace bingo::server {

// Members are built in the order the header declares them, so links_ and script_ exist before
// accounts_ receives them. The clock is read while rooms_ is built, so it must not be null.
GameServer::GameServer(GameServerSettings settings, std::shared_ptr<const ServerClock> clock)
    : settings_(std::move(settings))
    , clock_(std::move(clock))
    , store_(settings_.dataFolder)
    , planner_(settings_.seed)
    , accounts_(store_, links_, *this, script_)
    , rooms_(settings_.levels, settings_.roomsPerLevel, settings_.timing, planner_, *this, accounts_,
             clock_->NowMs())
    , workers_(settings_.requestThreads) {
    // Neither callback locks: account work reaches them from Dispatch or from a finished write,
    // where mutex_ is already held, and locking it again would deadlock.
    accounts_.onUnbind = [this](std::string_view gameId) { rooms_.Disconnected(gameId); };
    accounts_.onReconnect = [this](std::string_view gameId) { return rooms_.Reconnected(gameId); };
}

// Stopping here drains the queued work while every member that work uses is still alive.
GameServer::~GameServer() {
    Stop();
}

// The listener stays local until Listen succeeds, so a failed bind leaves listener_ as it was.
// Listening happens before mutex_ is taken because Accept needs that lock for each new connection.
// With port 0 in the settings, the returned value is the port really bound.
std::uint16_t GameServer::Start() {
    std::unique_ptr<plat::net::TcpListener> listener = std::make_unique<plat::net::TcpListener>(
        [this](const std::shared_ptr<plat::net::TcpPeer>& peer) { return Accept(peer); });
    plat::net::TcpOptions options;
    options.noDelay = true;
    options.maxQueuedWriteBytes = settings_.maxQueuedReplyBytes;
    const std::uint16_t port = listener->Listen(settings_.address, settings_.port, options);
    const std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
    return port;
}

// Taking the listener out under the lock lets just one caller close it; a repeated call finds none
// and merely waits for the workers.
void GameServer::Stop() {
    std::unique_ptr<plat::net::TcpListener> listener;
    {
        const std::lock_guard lock(mutex_);
        listener = std::move(listener_);
    }
    // Closed outside the lock: its last reports take the lock too.
    if (listener) {
        listener->Close();
    }
    // The requests received before, and the closes, are handled.
    workers_.WaitIdle();
}

std::uint16_t GameServer::Port() const {
    const std::lock_guard lock(mutex_);
    return listener_ ? listener_->Port() : 0;
}

void GameServer::Tick() {
    const std::lock_guard lock(mutex_);
    TickLocked();
}

// Needs mutex_ held. One clock reading serves all three steps, so idle closes, room changes and
// held replies agree on what is due.
void GameServer::TickLocked() {
    const std::int64_t nowMs = clock_->NowMs();
    if (settings_.idleTimeoutMs > 0) {
        links_.CloseIdle(nowMs, settings_.idleTimeoutMs);
    }
    rooms_.Tick(nowMs);
    // The queue is sorted by due time, so the loop can end at the first reply that is not due.
    // With replies due at 1000 and 1200 and the clock at 1100, the first goes out and the second
    // stays.
    while (!heldReplies_.empty() && heldReplies_.front().dueMs <= nowMs) {
        HeldReply held = std::move(heldReplies_.front());
        heldReplies_.pop_front();
        // A held reply does not keep its link alive; if the link is gone by now, the reply is
        // discarded.
        if (const std::shared_ptr<ClientLink> link = held.link.lock()) {
            link->Send(held.messageId, held.text);
        }
    }
}

plat::net::TcpCallbacks GameServer::Accept(const std::shared_ptr<plat::net::TcpPeer>& peer) {
    std::uint64_t linkId = 0;
    {
        const std::lock_guard lock(mutex_);
        // With a limit of 256, the 257th connection is closed here. It gets no id and empty
        // callbacks, so no later close is reported for it.
        if (links_.Count() >= settings_.maxConnections) {
            peer->Close();
            return {};
        }
        // Ids only count up and are not handed out again, so a late callback of an old connection
        // cannot reach a newer one.
        linkId = nextLinkId_++;
        links_.Add(linkId, peer, clock_->NowMs());
    }
    plat::net::TcpCallbacks callbacks;
    callbacks.onReceived = [this, linkId](std::span<const std::uint8_t> bytes) { OnReceived(linkId, bytes); };
    callbacks.onClosedByPeer = [this, linkId] { OnClosed(linkId); };
    callbacks.onReadError = [this, linkId](const std::string&) { OnClosed(linkId); };
    return callbacks;
}

// One read may complete several messages or none. The callback knows just the id, so bytes
// arriving after the link was removed find nothing and are ignored.
void GameServer::OnReceived(std::uint64_t linkId, std::span<const std::uint8_t> bytes) {
    std::shared_ptr<ClientLink> link;
    std::vector<MessageBody> messages;
    {
        const std::lock_guard lock(mutex_);
        link = links_.Find(linkId);
        if (!link) {
            return;
        }
        messages = link->Receive(bytes, clock_->NowMs());
    }
    for (MessageBody& message : messages) {
        // The connection id is the queue key, which keeps one client's messages in order. The task
        // holds a shared pointer, so the link outlives its removal from links_ until the message
        // is handled.
        const std::size_t waiting =
            workers_.Post(linkId, [this, link, message = std::move(message)] { Handle(*link, message); });
        // A client that sends faster than it is served would hold ever more of the server's memory.
        if (waiting > settings_.maxWaitingRequests) {
            // With a limit of 64, a count of 65 closes the link. The message just posted stays
            // queued, but the remaining ones of this read are dropped.
            link->Close();
            return;
        }
    }
}

void GameServer::OnClosed(std::uint64_t linkId) {
    // Behind the connection's requests, which are handled first.
    workers_.Post(linkId, [this, linkId] {
        const std::lock_guard lock(mutex_);
        const std::shared_ptr<ClientLink> link = links_.Remove(linkId);
        // A link that never logged in has no player to report to the rooms.
        if (link && link->IsBound()) {
            rooms_.Disconnected(link->GameId());
        }
    });
}

void GameServer::Handle(ClientLink& link, const MessageBody& message) {
    std::function<void(int)> hook;
    {
        // The hook is copied under the lock and called after its release, so it may itself call
        // members that take mutex_.
        const std::lock_guard lock(mutex_);
        hook = decodingHook_;
    }
    if (hook) {
        hook(message.id);
    }
    const DecodedMessage decoded = Decode(message);
    // Locked for account messages alone, so room messages and heartbeats do not wait behind a disk
    // write. It is held until this method returns, which covers Store, and is taken before mutex_;
    // the opposite order could deadlock.
    std::unique_lock turn(accountTurn_, std::defer_lock);
    if (AccountService::Handles(decoded.messageId)) {
        turn.lock();
    }
    std::optional<PendingWrite> write;
    {
        const std::lock_guard lock(mutex_);
        write = Dispatch(link, decoded);
        // Runs in the same locked section as the request, so what the request made due is handled
        // before another request can intervene.
        TickLocked();
    }
    if (write) {
        Store(link, decoded.messageId, *write);
    }
}

void GameServer::Store(ClientLink& link, int messageId, const PendingWrite& write) {
    // Stays empty when Commit throws, which is how the code below tells failure from success.
    std::optional<std::vector<StoredAccount>> written;
    try {
        written = store_.Commit(write.writes);
    } catch (const std::exception&) {
        // The store failed and holds none of the writes; the connection and the server go on.
    }
    const std::lock_guard lock(mutex_);
    if (written) {
        // Runs only after a successful commit. On failure it is skipped and the client gets an
        // error code instead, unless the script drops that reply.
        write.then(*written);
    } else {
        Reply(link, messageId, ServerEnvelope::Code(NetworkCode::OtherErrorCode));
    }
}

// Uses no member state and so needs no lock. A payload that cannot be decoded clears readable,
// while a readable text without a JSON object keeps it set and leaves body empty.
GameServer::DecodedMessage GameServer::Decode(const MessageBody& message) {
    DecodedMessage decoded{message.id, true, std::nullopt};
    // A heartbeat's payload is never read.
    if (message.id == NetMessage::HeartBet) {
        return decoded;
    }
    try {
        decoded.body = MiniJsonExtensions::DecodeJson(StringPayload::Decode(message.payload).text);
    } catch (const StringPayload::FormatError&) {
        decoded.readable = false;
    }
    return decoded;
}

// Needs mutex_ held. The checks run in a fixed order: heartbeat, unreadable payload, scripted
// refusal, login, then the service. A heartbeat is therefore answered before login, and a scripted
// refusal code wins over the login refusal.
std::optional<PendingWrite> GameServer::Dispatch(ClientLink& link, const DecodedMessage& message) {
    const int messageId = message.messageId;
    if (messageId == NetMessage::HeartBet) {
        if (script_.answerHeartbeats) {
            Reply(link, messageId, "");
        }
        return std::nullopt;
    }
    if (!message.readable) {
        Reply(link, messageId, ServerEnvelope::Code(NetworkCode::JosnErrorCode));
        return std::nullopt;
    }
    if (const std::optional<int> refusal = script_.RefusalOf(messageId)) {
        Reply(link, messageId, ServerEnvelope::Code(*refusal));
        return std::nullopt;
    }
    if (!link.IsBound() && !AccountService::AllowedBeforeLogin(messageId)) {
        Reply(link, messageId, ServerEnvelope::Code(NetworkCode::FailCode));
        return std::nullopt;
    }
    const ServerRequest request{link, messageId, message.body};
    try {
        if (AccountService::Handles(messageId)) {
            return accounts_.Handle(request);
        }
        if (!rooms_.Handle(request, clock_->NowMs())) {
            Reply(link, messageId, ServerEnvelope::Code(NetworkCode::EmptyResultCode));
        }
    } catch (const JsonError&) {
        // A body whose values have the wrong kinds.
        Reply(link, messageId, ServerEnvelope::Code(NetworkCode::JosnErrorCode));
    } catch (const std::exception&) {
        // Any other failure; the connection and the server go on.
        Reply(link, messageId, ServerEnvelope::Code(NetworkCode::OtherErrorCode));
    }
    // Room requests and caught failures end here, with nothing to store.
    return std::nullopt;
}

// Needs mutex_ held. A drop is checked before a delay, so a message id with both set is never
// answered.
void GameServer::Reply(ClientLink& link, int messageId, const std::string& text) {
    if (script_.Drops(messageId)) {
        return;
    }
    const std::int64_t delayMs = script_.DelayOf(messageId);
    if (delayMs > 0) {
        // The queue needs a weak pointer but only a reference is at hand, so the link is looked up
        // by id. If it was already removed, the entry is empty and is discarded when due.
        const std::shared_ptr<ClientLink> held = links_.Find(link.Id());
        const std::int64_t dueMs = clock_->NowMs() + delayMs;
        // Kept in due order, so that a shorter delay set later still goes out in time.
        const auto at =
            std::upper_bound(heldReplies_.begin(), heldReplies_.end(), dueMs,
                             [](std::int64_t due, const HeldReply& other) { return due < other.dueMs; });
        // Equal due times keep their order: with 500 and 800 queued, a new 500 lands between them.
        heldReplies_.insert(at, HeldReply{dueMs, held, messageId, text});
        return;
    }
    link.Send(messageId, text);
}

// Called with mutex_ held. A player without a bound connection misses the message, as nothing is
// kept for later. Scripted drops and delays do not apply.
void GameServer::SendToPlayer(std::string_view gameId, int messageId, const std::string& text) {
    if (const std::shared_ptr<ClientLink> link = links_.FindBound(gameId)) {
        link->Send(messageId, text);
    }
}

void GameServer::SetSeed(std::uint64_t seed) {
    const std::lock_guard lock(mutex_);
    planner_.Seed(seed);
}

bool GameServer::SetPlan(std::vector<std::int32_t> plan) {
    const std::lock_guard lock(mutex_);
    return planner_.FixPlan(std::move(plan));
}

void GameServer::SetTiming(const RoomTiming& timing) {
    const std::lock_guard lock(mutex_);
    // Assigned in place because GameRoom keeps its timing by reference; the object handed to
    // rooms_ at construction must stay the same one.
    settings_.timing = timing;
}

bool GameServer::ForceRoomState(std::int32_t level, std::int32_t state, std::int64_t durationMs) {
    const std::lock_guard lock(mutex_);
    GameRoom* room = rooms_.FirstRoom(level);
    if (room == nullptr) {
        return false;
    }
    // No tick follows here, so whatever falls due waits for the next tick or handled request.
    room->ForceState(state, durationMs, clock_->NowMs());
    return true;
}

bool GameServer::PushToAccount(const std::string& gameId, int messageId, const std::string& text) {
    const std::lock_guard lock(mutex_);
    const std::shared_ptr<ClientLink> link = links_.FindBound(gameId);
    // False also when the link exists but Send reports failure. The reply script is bypassed.
    return link && link->Send(messageId, text);
}

bool GameServer::PushBytesToAccount(const std::string& gameId, std::span<const std::uint8_t> bytes) {
    const std::lock_guard lock(mutex_);
    const std::shared_ptr<ClientLink> link = links_.FindBound(gameId);
    return link && link->SendRaw(bytes);
}

bool GameServer::CloseAccountConnection(const std::string& gameId) {
    const std::lock_guard lock(mutex_);
    const std::shared_ptr<ClientLink> link = links_.FindBound(gameId);
    if (!link) {
        return false;
    }
    // The link is only closed here; OnClosed is what removes it from links_.
    link->Close();
    return true;
}

void GameServer::AnswerHeartbeats(bool answer) {
    const std::lock_guard lock(mutex_);
    script_.answerHeartbeats = answer;
}

void GameServer::DropReplies(int messageId, bool drop) {
    const std::lock_guard lock(mutex_);
    script_.DropReplies(messageId, drop);
}

void GameServer::DelayReplies(int messageId, std::int64_t delayMs) {
    const std::lock_guard lock(mutex_);
    // Replies already held keep the due time they were queued with.
    script_.DelayReplies(messageId, delayMs);
}

void GameServer::RefuseRequests(int messageId, std::optional<int> code) {
    const std::lock_guard lock(mutex_);
    script_.Refuse(messageId, code);
}

void GameServer::AskDataCopy(bool ask) {
    const std::lock_guard lock(mutex_);
    script_.askDataCopy = ask;
}

void GameServer::OnDecoding(std::function<void(int messageId)> hook) {
    const std::lock_guard lock(mutex_);
    // A message already past its copy of the old hook may still call it after this returns.
    decodingHook_ = std::move(hook);
}

void GameServer::OnStoring(std::function<void()> hook) {
    // Store commits without mutex_, so taking it here would not guard against a commit in
    // progress.
    store_.OnCommitting(std::move(hook));
}

std::size_t GameServer::ConnectionCount() const {
    const std::lock_guard lock(mutex_);
    return links_.Count();
}

std::optional<StoredAccount> GameServer::FindAccount(const std::string& uniqueId) const {
    return store_.FindByUniqueId(uniqueId);
}

std::optional<RounderStateMsgCont> GameServer::RoomState(std::int32_t level) const {
    const std::lock_guard lock(mutex_);
    const GameRoom* room = rooms_.FirstRoom(level);
    // No tick runs first, so a call that is due but not yet ticked has not been made in this
    // state.
    return room != nullptr ? std::optional(room->State(clock_->NowMs())) : std::nullopt;
}

} // namespace bingo::server
