#pragma once

#include "data/net/EventItem.h"
#include "data/net/NetClock.h"
#include "data/net/NetConnectionEvent.h"
#include "data/net/NetQueueItem.h"
#include "data/net/NetServerFrame.h"
#include "data/net/ServerLink.h"
#include "framework/SingleObject.h"
#include "platform/core/Delegate.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bingo {

// The game's client of the game server: connects on request and reports the outcome to callbacks and on the
// bus, sends string messages, and hands received messages to the handlers of their ids on the main thread,
// at most 10 per frame. Main thread unless stated.
class NetworkManager : public SingleObject<NetworkManager> {
public:
    using StringAction = EventItem<std::string>::Action;
    using ConnectFinish = plat::Delegate<void(bool ok)>;
    using StringObserver = std::function<void(int id, const std::string& text)>;

    static constexpr int kDeliverPerFrame = 10;
    // Received frames waiting at most; past them the connection is closed and its loss reported.
    static constexpr std::size_t kMaxQueuedFrames = 1024;

    // Before the manager is made: the clock of its time-outs and heartbeat, and the maker of its connections.
    static void UseTransport(std::shared_ptr<NetClock> clock, ServerLink::Maker makeLink);

    // Any thread.
    [[nodiscard]] static bool connected();
    [[nodiscard]] bool isConnecting() const { return _isConnecting; }

    // Reports to connectFinish at once when connected; starts a connect to AppConst's game server when idle;
    // drops connectFinish when a connect is under way.
    void SendConnect(const ConnectFinish& connectFinish = {});
    // Sends when connected, else drops the text without notice.
    void SendStringMessage(int id, std::string_view data);
    // A one-shot request: callback gets the reply, or {"Code":0} when not connected or when no reply came
    // within outTime seconds of game time.
    void SendStringMessage(int id, std::string_view data, const StringAction& callback, double outTime);
    // Any thread: the sending step itself.
    static void StaticSendStringMessage(int id, std::string_view data);

    // A lasting handler; the same one twice is called twice.
    void AddStringEvent(int id, const StringAction& action);
    // Every handler of the id equal to action; all of them for an empty action.
    void RemoveStringEvent(int id, const StringAction& action = {});
    [[nodiscard]] std::size_t HandlerCount(int id) const;

    // Any thread: queues a received message or connection change for the dispatch; false refuses a frame
    // while kMaxQueuedFrames wait. The dispatch drops the entries of any connection but the latest.
    static bool AddMessage(NetQueueItem item);
    [[nodiscard]] static std::size_t QueuedMessageCount();
    // Any thread: waits until the receive queue holds an entry, at most limit; false when none came. A
    // stepped driver lets replies arrive between frames with it, without a fixed sleep.
    [[nodiscard]] static bool WaitForQueuedMessage(std::chrono::milliseconds limit);
    // Any thread: ends the connection; its loss is reported as a receive exception.
    static void Close();

    // Called with every received string message before its handlers.
    StringObserver onReceiveStringData;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    using StringEvent = EventItem<std::string>;

    void DoSendConnect();
    void DoConnectFinish(bool ok);
    void OnConnectionEvent(const NetConnectionEvent& event);
    void OnConect();
    void OnConnectError();
    void OnException();
    void OnDisconect();
    void DeliverMessagae(const NetServerFrame& frame);
    void ExecuteMessage(int id, const std::string& text);
    void DropIdWhenEmpty(int id);
    static void DoMessageFailCallback(int id, const StringAction& callback);

    std::map<int, std::vector<std::shared_ptr<StringEvent>>> _stringEvents;
    int _deliverPerfarme = kDeliverPerFrame;
    int _nowDeliver = 0;
    std::vector<ConnectFinish> _onConnectFinishs;
    bool _isConnecting = false;
};

} // namespace bingo
