#include "framework/MessageManger.h"

#include "framework/GuardedCall.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

namespace bingo {
namespace {

std::mutex& QueueLock() {
    static std::mutex lock;
    return lock;
}

std::deque<MessageManger::MessageItem>& Queue() {
    static std::deque<MessageManger::MessageItem> queue;
    return queue;
}

std::optional<MessageManger::MessageItem> TakeOldest() {
    std::lock_guard lock(QueueLock());
    auto& queue = Queue();
    if (queue.empty()) {
        return std::nullopt;
    }
    MessageManger::MessageItem item = std::move(queue.front());
    queue.pop_front();
    return item;
}

} // namespace

void MessageManger::SendMessage(int id, std::any message) {
    std::lock_guard lock(QueueLock());
    Queue().push_back({id, std::move(message)});
}

void MessageManger::ClearnMessage() {
    std::lock_guard lock(QueueLock());
    Queue().clear();
}

void MessageManger::AddEvent(int id, const Handler& action, const plat::Ref<plat::Object>& objReference) {
    EventItem& item = messageEvents[id].emplace_back();
    item.eventId = id;
    item.action = action;
    if (objReference) {
        item.reference = MyWeakReference(objReference);
        item.isAutoRemove = true;
    }
}

void MessageManger::RemoveEvent(int eventId, const Handler& action) {
    const auto found = messageEvents.find(eventId);
    if (found == messageEvents.end()) {
        return;
    }
    for (EventItem& item : found->second) {
        if (!action || item.action == action) {
            item.removed = true;
        }
    }
    if (dispatchingId_ != eventId) {
        DropRemoved(eventId);
    }
}

std::size_t MessageManger::HandlerCount(int eventId) const {
    const auto found = messageEvents.find(eventId);
    if (found == messageEvents.end()) {
        return 0;
    }
    return static_cast<std::size_t>(
        std::ranges::count_if(found->second, [](const EventItem& item) { return !item.removed; }));
}

void MessageManger::DropRemoved(int eventId) {
    const auto found = messageEvents.find(eventId);
    if (found == messageEvents.end()) {
        return;
    }
    std::erase_if(found->second, [](const EventItem& item) { return item.removed; });
    if (found->second.empty()) {
        messageEvents.erase(found);
    }
}

void MessageManger::Update() {
    nowExecuteCount = 0;
    while (nowExecuteCount < perFrameDealMessageCount) {
        ++nowExecuteCount;
        const auto item = TakeOldest();
        if (!item) {
            return;
        }
        Dispatch(*item);
    }
}

void MessageManger::Dispatch(const MessageItem& item) {
    const auto found = messageEvents.find(item.id);
    if (found == messageEvents.end()) {
        return;
    }
    // Walked in place from the newest. Handlers added meanwhile come after the start and do not run for this
    // message; removals meanwhile only mark (dispatchingId_), so that nothing shifts under the walk.
    std::vector<EventItem>& handlers = found->second;
    dispatchingId_ = item.id;
    for (std::size_t index = handlers.size(); index-- > 0;) {
        EventItem& event = handlers[index];
        if (event.removed) {
            continue;
        }
        if (event.isAutoRemove && !event.reference.isAlive()) {
            // Its handler and owner are let go now, while in cache; the entry goes when the walk ends.
            event = EventItem();
            event.removed = true;
            continue;
        }
        // A copy: a handler that adds handlers may move the list, and this entry with it.
        const Handler action = event.action;
        GuardedCall(action, item.id, item.message);
    }
    dispatchingId_.reset();
    DropRemoved(item.id);
}

} // namespace bingo
