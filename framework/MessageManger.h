#pragma once

#include "framework/MyWeakReference.h"
#include "framework/SingleObject.h"
#include "platform/core/Delegate.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

#include <any>
#include <map>
#include <optional>
#include <vector>

namespace bingo {

// The local message bus: any thread posts an id with an optional payload; once per frame, on the main
// thread, at most 10 queued messages reach the handlers of their ids, newest registration first.
class MessageManger : public SingleObject<MessageManger> {
public:
    using Handler = plat::Delegate<void(int id, const std::any& message)>;

    struct MessageItem {
        int id = 0;
        std::any message;
    };

    struct EventItem {
        int eventId = 0;
        Handler action;
        MyWeakReference reference;
        bool isAutoRemove = false;
        bool removed = false;
    };

    static constexpr int kPerFrameDealMessageCount = 10;

    // Any thread: queues the message; nothing is delivered synchronously.
    static void SendMessage(int id, std::any message = {});
    // Any thread: empties the queue.
    static void ClearnMessage();

    // Main thread. With a live owner the handler is removed once the owner is gone. No duplicate check.
    void AddEvent(int id, const Handler& action, const plat::Ref<plat::Object>& objReference = {});
    // Main thread. Removes every registration of action for the id; an empty action removes them all.
    void RemoveEvent(int eventId, const Handler& action = {});

    [[nodiscard]] std::size_t HandlerCount(int eventId) const;

protected:
    void Update() override;

private:
    void Dispatch(const MessageItem& item);
    // Drops the id's handlers marked removed, and the id when none is left.
    void DropRemoved(int eventId);

    int perFrameDealMessageCount = kPerFrameDealMessageCount;
    int nowExecuteCount = 0;
    // Handlers per id, in registration order.
    std::map<int, std::vector<EventItem>> messageEvents;
    // The id whose handlers are being walked: their removals only mark them until the walk ends.
    std::optional<int> dispatchingId_;
};

} // namespace bingo
