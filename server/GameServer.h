#pragma once

#include "platform/net/TcpListener.h"
#include "server/AccountService.h"
#include "server/AccountStore.h"
#include "server/GameServerSettings.h"
#include "server/LinkRegistry.h"
#include "server/ReplyScript.h"
#include "server/RoomService.h"
#include "server/RoundPlanner.h"
#include "server/ServerClock.h"
#include "server/ServerSender.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace bingo::server {

// The game server: accepts clients on TCP, reads their framed string messages, answers heartbeats, hands
// account and room messages to their services, and pushes the rooms' rounds. Requests other than the
// account bootstrap are refused until the connection has logged in. Every member is thread-safe: one lock
// serializes the listener's callbacks, the ticks and the control calls below.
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

    plat::net::TcpCallbacks Accept(const std::shared_ptr<plat::net::TcpPeer>& peer);
    void OnReceived(std::uint64_t linkId, std::span<const std::uint8_t> bytes);
    void OnClosed(std::uint64_t linkId);
    void Dispatch(ClientLink& link, const MessageBody& message);
    void TickLocked();

    void Reply(ClientLink& link, int messageId, const std::string& text) override;
    void SendToPlayer(std::string_view gameId, int messageId, const std::string& text) override;

    GameServerSettings settings_;
    std::shared_ptr<const ServerClock> clock_;
    mutable std::mutex mutex_;
    AccountStore store_;
    RoundPlanner planner_;
    LinkRegistry links_;
    ReplyScript script_;
    AccountService accounts_;
    RoomService rooms_;
    std::deque<HeldReply> heldReplies_;
    std::uint64_t nextLinkId_ = 1;
    // Last, so that it is closed first: no callback runs while the rest is torn down.
    std::unique_ptr<plat::net::TcpListener> listener_;
};

} // namespace bingo::server
