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
    auto item = std::make_shared<EventItem>();
    item->eventId = id;
    item->action = action;
    if (objReference) {
        item->reference = MyWeakReference(objReference);
        item->isAutoRemove = true;
    }
    messageEvents[id].push_back(std::move(item));
}

void MessageManger::RemoveEvent(int eventId, const Handler& action) {
    const auto found = messageEvents.find(eventId);
    if (found == messageEvents.end()) {
        return;
    }
    auto& items = found->second;
    if (!action) {
        for (const auto& item : items) {
            item->removed = true;
        }
        messageEvents.erase(found);
        return;
    }
    std::erase_if(items, [&action](const std::shared_ptr<EventItem>& item) {
        if (item->action == action) {
            item->removed = true;
        }
        return item->removed;
    });
    DropIdWhenEmpty(eventId);
}

std::size_t MessageManger::HandlerCount(int eventId) const {
    const auto found = messageEvents.find(eventId);
    return found == messageEvents.end() ? 0 : found->second.size();
}

void MessageManger::DropIdWhenEmpty(int eventId) {
    const auto found = messageEvents.find(eventId);
    if (found != messageEvents.end() && found->second.empty()) {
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
    // A snapshot, so that handlers removed or added meanwhile neither shift nor repeat the others.
    const std::vector<std::shared_ptr<EventItem>> handlers = found->second;
    for (auto handler = handlers.rbegin(); handler != handlers.rend(); ++handler) {
        EventItem& event = **handler;
        if (event.removed) {
            continue;
        }
        if (event.isAutoRemove && !event.reference.isAlive()) {
            event.removed = true;
            if (const auto live = messageEvents.find(item.id); live != messageEvents.end()) {
                std::erase(live->second, *handler);
                DropIdWhenEmpty(item.id);
            }
            continue;
        }
        GuardedCall(event.action, item.id, item.message);
    }
}

} // namespace bingo
