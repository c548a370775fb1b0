/*
 * Moves messages between the game and its server through two process-wide objects, each with its
 * own mutex: the receive queue and the send path. Socket threads append frames and connection
 * changes to the queue; Update takes a few of them on the main thread, follows the connection's
 * state and calls the handlers listed under the message id. Outgoing text is encoded first and
 * then written under the send-path lock, from the main or the heartbeat thread. Awake makes the
 * socket, so it has to run before a connect.
 */
#include "data/net/NetworkManager.h"

#include "data/net/HeartBetManager.h"
#include "data/net/MessageBody.h"
#include "data/net/MessageLogText.h"
#include "data/net/NetMessage.h"
#include "data/net/NetSting.h"
#include "data/net/NetworkCode.h"
#include "data/net/SocketClient.h"
#include "data/net/SteadyNetClock.h"
#include "data/net/StringPayload.h"
#include "data/net/TcpServerLink.h"
#include "framework/AppConst.h"
#include "framework/GuardedCall.h"
#include "framework/MessageManger.h"
#include "framework/ProjectMessage.h"
#include "framework/SchudleManger.h"
#include "framework/Util.h"
#include "toolkit/base/MiniJsonExtensions.h"
#include "toolkit/base/Overloaded.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <utility>
#include <variant>

namespace bingo {
namespace {

// The receive queue: socket threads append, the main thread takes. Frames are held to kMaxQueuedFrames;
// connection changes always go in, so that a loss is reported behind at most that many frames.
class Inbox {
public:
    struct Taken {
        std::vector<NetQueueItem> items;
        std::size_t stale = 0;
    };

    // False means the frame was refused and is not queued. With 1024 frames waiting the next frame
    // is refused, while a Disconnect still goes in as entry 1025.
    bool Add(NetQueueItem item) {
        {
            const std::lock_guard lock(lock_);
            const bool isFrame = std::holds_alternative<NetServerFrame>(item);
            if (isFrame && frames_ >= NetworkManager::kMaxQueuedFrames) {
                return false;
            }
            frames_ += isFrame ? 1 : 0;
            messages_.push_back(std::move(item));
        }
        added_.notify_all();
        return true;
    }

    // Takes nothing out. True can still be followed by a Take without items, when the waiting
    // entries belong to another connection.
    bool WaitForEntry(std::chrono::milliseconds limit) {
        std::unique_lock lock(lock_);
        return added_.wait_for(lock, limit, [this] { return !messages_.empty(); });
    }

    // The oldest entries of the connection, at most maxCount; entries of other connections before them are
    // dropped and counted.
    Taken Take(std::size_t maxCount, std::uint64_t connection) {
        const std::lock_guard lock(lock_);
        Taken taken;
        // Stale entries do not count towards maxCount: with a limit of 10, 30 stale entries
        // followed by 4 current ones all leave in one call, giving 4 items and stale 30.
        while (!messages_.empty() && taken.items.size() < maxCount) {
            NetQueueItem item = std::move(messages_.front());
            messages_.pop_front();
            // Dropped frames give their place back too; otherwise frames_ would stay too high and
            // Add would refuse frames with room left.
            frames_ -= std::holds_alternative<NetServerFrame>(item) ? 1 : 0;
            const std::uint64_t itemConnection =
                std::visit([](const auto& entry) { return entry.connection; }, item);
            if (itemConnection == connection) {
                taken.items.push_back(std::move(item));
            } else {
                ++taken.stale;
            }
        }
        return taken;
    }

    [[nodiscard]] std::size_t Size() {
        const std::lock_guard lock(lock_);
        return messages_.size();
    }

    void Clear() {
        const std::lock_guard lock(lock_);
        messages_.clear();
        frames_ = 0;
    }

private:
    std::mutex lock_;
    std::condition_variable added_;
    std::deque<NetQueueItem> messages_;
    std::size_t frames_ = 0;
};

Inbox& Messages() {
    static Inbox inbox;
    return inbox;
}

// The send path, shared by the main thread and the heartbeat thread: every use of the socket is under lock.
struct Transport {
    std::mutex lock;
    std::unique_ptr<SocketClient> socket;
    std::shared_ptr<NetClock> clock = SteadyNetClock::Shared();
    ServerLink::Maker makeLink = &TcpServerLink::Make;
};

Transport& SendPath() {
    static Transport transport;
    return transport;
}

std::string ServerAddress() {
    return " ip:" + AppConst::ServerIp + " port:" + std::to_string(AppConst::ServerPort);
}

std::string TextLength(std::string_view text) {
    return std::to_string(StringPayload::Utf16Length(text));
}

} // namespace

void NetworkManager::UseTransport(std::shared_ptr<NetClock> clock, ServerLink::Maker makeLink) {
    Transport& transport = SendPath();
    const std::lock_guard lock(transport.lock);
    transport.clock = std::move(clock);
    transport.makeLink = std::move(makeLink);
}

// Takes the send-path lock, which is not recursive, so neither this nor Close may be called with
// that lock held. The answer can be out of date once it returns.
bool NetworkManager::connected() {
    Transport& transport = SendPath();
    const std::lock_guard lock(transport.lock);
    return transport.socket && transport.socket->Connected();
}

// When already connected, connectFinish is called before this returns; otherwise the outcome
// arrives through the queue and Update. The list is filled only while idle, so it holds one
// callback at most.
void NetworkManager::SendConnect(const ConnectFinish& connectFinish) {
    if (connected()) {
        GuardedCall(connectFinish, true);
        return;
    }
    if (_isConnecting) {
        return;
    }
    _isConnecting = true;
    if (connectFinish) {
        _onConnectFinishs.push_back(connectFinish);
    }
    DoSendConnect();
}

void NetworkManager::SendStringMessage(int id, std::string_view data) {
    StaticSendStringMessage(id, data);
}

// The reply is matched by id alone, so two requests waiting on one id are both answered by the
// next message of that id. When not connected, the callback runs with the failure text before this
// returns.
void NetworkManager::SendStringMessage(int id, std::string_view data, const StringAction& callback,
                                       double outTime) {
    if (!connected()) {
        DoMessageFailCallback(id, callback);
        return;
    }
    auto item = std::make_shared<StringEvent>(id, callback, true);
    _stringEvents[id].push_back(item);
    // A refused or failed send is not reported here; the request stays listed and the time-out
    // delivers the failure.
    StaticSendStringMessage(id, data);
    // The spent item stays listed until the next message of the id drops it uncalled.
    SchudleManger::instance().Schudle(SchudleManger::Action([item, id, callback] {
                                          // isDestroy is the mark shared by the reply, the removal
                                          // and this time-out: whichever sets it first settles the
                                          // request, so a reply that was delivered is not followed
                                          // by a failure. The captured item keeps the mark alive
                                          // after it has left the list.
                                          if (!item->isDestroy) {
                                              item->isDestroy = true;
                                              DoMessageFailCallback(id, callback);
                                          }
                                      }),
                                      outTime);
}

void NetworkManager::StaticSendStringMessage(int id, std::string_view data) {
    if (!connected()) {
        return;
    }
    // Checked before the cast below, which would wrap: 65536 would go out as id 0 and -1 as 65535.
    if (!std::in_range<std::uint16_t>(id)) {
        Util::LogError("network Send StringMessage id:" + std::to_string(id) + " is no message id: not sent");
        return;
    }
    const std::optional<StringPayload::Encoded> encoded = StringPayload::Encode(data);
    if (!encoded) {
        Util::LogError("network Send StringMessage id:" + std::to_string(id) + " refused: a text of " +
                       std::to_string(data.size()) + " bytes does not fit a message");
        return;
    }
    const std::vector<std::uint8_t> body =
        MessageBody{static_cast<std::uint16_t>(id), encoded->payload}.ToBytes();
    bool sent = false;
    {
        // The socket is tested again under the lock, because OnDestroy may have taken it since the
        // check at the top.
        Transport& transport = SendPath();
        const std::lock_guard lock(transport.lock);
        sent = transport.socket && transport.socket->WriteMessage(body);
    }
    if (!sent || id == NetMessage::HeartBet || !Util::IsLogged(MyLogLevel::Warning)) {
        return;
    }
    const std::string detail =
        encoded->compressedBytes
            ? "old:" + TextLength(data) + ",compre:" + std::to_string(*encoded->compressedBytes)
            : "length:" + TextLength(data);
    Util::LogWarning("network Send StringMessage id:" + std::to_string(id) + " " + detail +
                     " success ----->>> " + MessageLogText::Of(data));
}

void NetworkManager::AddStringEvent(int id, const StringAction& action) {
    _stringEvents[id].push_back(std::make_shared<StringEvent>(id, action, false));
}

// Also withdraws one-shot requests that match: marked as destroyed, they get neither a reply nor
// the time-out's failure text.
void NetworkManager::RemoveStringEvent(int id, const StringAction& action) {
    const auto found = _stringEvents.find(id);
    if (found == _stringEvents.end()) {
        return;
    }
    std::erase_if(found->second, [&action](const std::shared_ptr<StringEvent>& item) {
        if (action && !(item->action == action)) {
            return false;
        }
        item->isDestroy = true; // not called even when a dispatch under way has it still to come
        return true;
    });
    DropIdWhenEmpty(id);
}

std::size_t NetworkManager::HandlerCount(int id) const {
    const auto found = _stringEvents.find(id);
    return found == _stringEvents.end() ? 0 : found->second.size();
}

// Needs the queue's lock alone, so a report that the socket makes while Close or Update holds the
// send-path lock can be queued without waiting for that lock.
bool NetworkManager::AddMessage(NetQueueItem item) {
    return Messages().Add(std::move(item));
}

std::size_t NetworkManager::QueuedMessageCount() {
    return Messages().Size();
}

bool NetworkManager::WaitForQueuedMessage(std::chrono::milliseconds limit) {
    return Messages().WaitForEntry(limit);
}

void NetworkManager::Close() {
    Transport& transport = SendPath();
    const std::lock_guard lock(transport.lock);
    if (transport.socket) {
        transport.socket->Close();
    }
}

void NetworkManager::Awake() {
    Transport& transport = SendPath();
    std::shared_ptr<NetClock> clock;
    {
        const std::lock_guard lock(transport.lock);
        transport.socket =
            std::make_unique<SocketClient>(&NetworkManager::AddMessage, transport.clock, transport.makeLink);
        clock = transport.clock;
    }
    HeartBetManager& heartBet = HeartBetManager::instance();
    heartBet.UseClock(std::move(clock));
    heartBet.OutInit();
}

// The connect time-out is checked first, then at most 10 entries are taken. 25 waiting frames of
// the current connection need three updates: 10, 10 and 5.
void NetworkManager::Update() {
    Transport& transport = SendPath();
    {
        const std::lock_guard lock(transport.lock);
        if (transport.socket) {
            transport.socket->CheckConnectTimeout();
        }
    }
    if (!transport.socket) { // replaced on the main thread only
        return;
    }
    const Inbox::Taken taken =
        Messages().Take(static_cast<std::size_t>(_deliverPerfarme), transport.socket->generation());
    if (taken.stale > 0) {
        Util::Log("networkMessage ---->>> ignored " + std::to_string(taken.stale) +
                  " reports of an earlier connection");
    }
    _nowDeliver = 0;
    // The batch was filtered before this loop, so entries already taken are still delivered when a
    // handler closes or reopens the connection.
    for (const NetQueueItem& item : taken.items) {
        ++_nowDeliver;
        std::visit(Overloaded{[this](const NetServerFrame& frame) { DeliverMessagae(frame); },
                              [this](const NetConnectionEvent& event) { OnConnectionEvent(event); }},
                   item);
    }
}

// The order counts: the heartbeat stops first, moving the socket out makes senders find null, and
// the queue is cleared last because the I/O thread may append until it is joined.
void NetworkManager::OnDestroy() {
    HeartBetManager::instance().StopHeartBet();
    std::unique_ptr<SocketClient> removed;
    {
        Transport& transport = SendPath();
        const std::lock_guard lock(transport.lock);
        removed = std::move(transport.socket);
    }
    // Destroyed outside the lock: it joins its I/O thread. What it queued belongs to no client any more.
    removed.reset();
    Messages().Clear();
}

void NetworkManager::DoSendConnect() {
    Transport& transport = SendPath();
    const std::lock_guard lock(transport.lock);
    if (transport.socket) {
        transport.socket->ConnectServer(AppConst::ServerIp, AppConst::ServerPort);
    }
}

// _isConnecting stays true during the loop, so a SendConnect made inside a callback cannot add to
// the list being walked. A retry after a failure has to wait until this has returned.
void NetworkManager::DoConnectFinish(bool ok) {
    // A SendConnect from inside a callback finds the connect still under way.
    for (const ConnectFinish& callback : _onConnectFinishs) {
        GuardedCall(callback, ok);
    }
    _onConnectFinishs.clear();
    _isConnecting = false;
}

void NetworkManager::OnConnectionEvent(const NetConnectionEvent& event) {
    switch (event.event) {
    case NetWorkProtocal::Connect:
        OnConect();
        return;
    case NetWorkProtocal::ConnectError:
        OnConnectError();
        return;
    case NetWorkProtocal::Exception:
        OnException();
        return;
    case NetWorkProtocal::Disconnect:
        OnDisconect();
        return;
    }
}

// The receive time is renewed before the heartbeat starts. Bus listeners hear of the connection
// before the connectFinish callback does.
void NetworkManager::OnConect() {
    HeartBetManager& heartBet = HeartBetManager::instance();
    heartBet.ResetLastReciveTime();
    heartBet.Start();
    MessageManger::SendMessage(ProjectMessage::OnNetConnectStateChange, true);
    DoConnectFinish(true);
    Util::LogWarning("networkMessage ---->>> conect server sucess" + ServerAddress());
}

void NetworkManager::OnConnectError() {
    Close(); // the failed attempt is released whatever failed it
    MessageManger::SendMessage(ProjectMessage::OnConnectServerError, true);
    DoConnectFinish(false);
    Util::LogWarning("networkMessage ---->>> conect server error" + ServerAddress());
}

void NetworkManager::OnException() {
    HeartBetManager::instance().StopHeartBet();
    MessageManger::SendMessage(ProjectMessage::OnNetConnectStateChange, false);
    Util::LogWarning("networkMessage ---->>> receive exception" + ServerAddress());
}

void NetworkManager::OnDisconect() {
    HeartBetManager::instance().StopHeartBet();
    MessageManger::SendMessage(ProjectMessage::OnNetConnectStateChange, false);
    Util::LogWarning("networkMessage ---->>> disconect server" + ServerAddress());
}

// Heartbeat replies end here and reach neither the observer nor the handlers. A payload that
// cannot be decoded costs that one message; the entries behind it are still delivered.
void NetworkManager::DeliverMessagae(const NetServerFrame& frame) {
    if (frame.id == NetMessage::HeartBet) {
        HeartBetManager::instance().ResetLastReciveTime();
        return;
    }
    StringPayload::Decoded decoded;
    try {
        decoded = StringPayload::Decode(frame.payload);
    } catch (const StringPayload::FormatError& error) {
        Util::LogException("network dropped message " + std::to_string(frame.id) + ": " + error.what());
        return;
    }
    if (Util::IsLogged(MyLogLevel::Warning)) {
        const std::string detail = decoded.compressedBytes
                                       ? "compre:" + std::to_string(*decoded.compressedBytes) +
                                             ",decompre:" + TextLength(decoded.text)
                                       : "length:" + TextLength(decoded.text);
        Util::LogWarning("network  recive StringMessage " + std::to_string(frame.id) + "  " + detail +
                         "<<<<<------ " + MessageLogText::Of(decoded.text));
    }
    GuardedCall(onReceiveStringData, frame.id, decoded.text);
    ExecuteMessage(frame.id, decoded.text);
}

// Calls the handlers newest first: A, B and C added in that order run as C, B, A.
void NetworkManager::ExecuteMessage(int id, const std::string& text) {
    const auto found = _stringEvents.find(id);
    if (found == _stringEvents.end()) {
        return;
    }
    // A snapshot: handlers added meanwhile wait for the next message, removed ones are marked and skipped.
    const std::vector<std::shared_ptr<StringEvent>> handlers = found->second;
    for (auto next = handlers.rbegin(); next != handlers.rend(); ++next) {
        const std::shared_ptr<StringEvent>& item = *next;
        if (!item->isDestroy) {
            GuardedCall("Networkmanager Execute Message " + std::to_string(id) + " Error ----->>> ",
                        item->action, id, text);
        }
        // Done even when the call was skipped, which is how a timed-out request leaves the list.
        // The mark keeps a time-out still pending from reporting a failure.
        if (item->isAutoRemove) {
            item->isDestroy = true;
            // Looked up again, since the handler may have removed the id, and found would then be
            // invalid.
            const auto listed = _stringEvents.find(id);
            if (listed != _stringEvents.end()) {
                std::erase(listed->second, item);
            }
            DropIdWhenEmpty(id);
            // An id without a list means that every handler of the snapshot has left it and is
            // marked, so the rest need no visit.
            if (!_stringEvents.contains(id)) {
                return;
            }
        }
    }
}

// Keeps empty lists out of the map, so contains means that at least one entry is listed. Iterators
// to an erased id are invalid afterwards.
void NetworkManager::DropIdWhenEmpty(int id) {
    const auto found = _stringEvents.find(id);
    if (found != _stringEvents.end() && found->second.empty()) {
        _stringEvents.erase(found);
    }
}

// Builds {"Code":0} in place of a reply, so a callback reads one format and IsNetSucceed returns
// false for it. Being static, it lets the time-out run without capturing the manager.
void NetworkManager::DoMessageFailCallback(int id, const StringAction& callback) {
    const std::string failText =
        MiniJsonExtensions::ToJson(JsonObject{{std::string(NetSting::code), NetworkCode::FailCode}});
    GuardedCall(callback, id, failText);
}

} // namespace bingo
