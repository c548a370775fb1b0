#pragma once

#include "platform/net/TcpListener.h"
#include "server/AccountService.h"
#include "server/AccountStore.h"
#include "server/GameServerSettings.h"
#include "server/LinkRegistry.h"
#include "server/PendingWrite.h"
#include "server/ReplyScript.h"
#include "server/RequestWorkers.h"
#include "server/RoomService.h"
#include "server/RoundPlanner.h"
#include "server/ServerClock.h"
#include "server/ServerSender.h"
#include "toolkit/base/JsonValue.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace bingo::server {

// The game server: accepts clients on TCP, reads their framed string messages, answers heartbeats, hands
// account and room messages to their services, and pushes the rooms' rounds. Requests other than the
// account bootstrap are refused until the connection has logged in. Requests are decoded on request
// threads, each connection's in arrival order; one lock serializes their handling, the ticks and the control
// calls below. The store is written outside that lock, so that ticks never wait for the disk: account
// requests go one at a time, each from its first read to its answer after the write. Connections past the
// limits of the settings are closed. Every member is thread-safe.
class GameServer final : private ServerSender {
public:
    GameServer(GameServerSettings settings, std::shared_ptr<const ServerClock> clock);
    ~GameServer() override;

    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Starts listening; returns the bound port. Throws std::system_error when the address cannot be bound.
    std::uint16_t Start();
    // Closes every connection and stops listening; the store stays as written.
    void Stop();
    [[nodiscard]] std::uint16_t Port() const;
    // Runs the rooms' calls and state changes and the held-back replies due by the clock's time.
    void Tick();

    // Control for tests and play.
    void SetSeed(std::uint64_t seed);
    // False for a plan that is empty, repeats a number or leaves 1..75.
    [[nodiscard]] bool SetPlan(std::vector<std::int32_t> plan);
    void SetTiming(const RoomTiming& timing);
    // False for a level without rooms.
    [[nodiscard]] bool ForceRoomState(std::int32_t level, std::int32_t state, std::int64_t durationMs);
    // Sends any string message to the connection bound to the account; false when there is none.
    bool PushToAccount(const std::string& gameId, int messageId, const std::string& text);
    // Writes any bytes, a damaged frame included, to the connection bound to the account.
    bool PushBytesToAccount(const std::string& gameId, std::span<const std::uint8_t> bytes);
    // Closes the connection bound to the account; false when there is none.
    bool CloseAccountConnection(const std::string& gameId);
    void AnswerHeartbeats(bool answer);
    void DropReplies(int messageId, bool drop);
    void DelayReplies(int messageId, std::int64_t delayMs);
    void RefuseRequests(int messageId, std::optional<int> code);
    void AskDataCopy(bool ask);
    // Called on a request thread, outside the lock, before each message is decoded; empty: none.
    void OnDecoding(std::function<void(int messageId)> hook);
    // Called on a request thread inside each store transaction, before its writes; empty: none.
    void OnStoring(std::function<void()> hook);

    [[nodiscard]] std::size_t ConnectionCount() const;
    [[nodiscard]] std::optional<StoredAccount> FindAccount(const std::string& uniqueId) const;
    [[nodiscard]] std::optional<RounderStateMsgCont> RoomState(std::int32_t level) const;

private:
    struct HeldReply {
        std::int64_t dueMs;
        std::weak_ptr<ClientLink> link;
        int messageId;
        std::string text;
    };

    // A message as decoded off the lock: its JSON body (none for a text that is no JSON object), and whether
    // its payload could be read at all.
    struct DecodedMessage {
        int messageId;
        bool readable;
        std::optional<JsonObject> body;
    };

    plat::net::TcpCallbacks Accept(const std::shared_ptr<plat::net::TcpPeer>& peer);
    void OnReceived(std::uint64_t linkId, std::span<const std::uint8_t> bytes);
    void OnClosed(std::uint64_t linkId);
    // On a request thread: decodes the message, then takes the lock to handle it, and stores what it leaves.
    void Handle(ClientLink& link, const MessageBody& message);
    [[nodiscard]] static DecodedMessage Decode(const MessageBody& message);
    [[nodiscard]] std::optional<PendingWrite> Dispatch(ClientLink& link, const DecodedMessage& message);
    // Outside the lock: writes the request's changes, then takes the lock to finish the request.
    void Store(ClientLink& link, int messageId, const PendingWrite& write);
    void TickLocked();

    void Reply(ClientLink& link, int messageId, const std::string& text) override;
    void SendToPlayer(std::string_view gameId, int messageId, const std::string& text) override;

    GameServerSettings settings_;
    std::shared_ptr<const ServerClock> clock_;
    // Taken before mutex_ by each account request, for the whole of it: what it reads is still so when its
    // write is stored.
    std::mutex accountTurn_;
    mutable std::mutex mutex_;
    AccountStore store_;
    RoundPlanner planner_;
    LinkRegistry links_;
    ReplyScript script_;
    AccountService accounts_;
    RoomService rooms_;
    std::deque<HeldReply> heldReplies_;
    std::uint64_t nextLinkId_ = 1;
    std::function<void(int messageId)> decodingHook_;
    // Before the listener, whose callbacks post to it, and after what its work uses.
    RequestWorkers workers_;
    // Last, so that it is closed first: no callback runs while the rest is torn down.
    std::unique_ptr<plat::net::TcpListener> listener_;
};

} // namespace bingo::server
