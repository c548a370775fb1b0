#pragma once

#include "platform/core/Delegate.h"

#include <utility>

namespace bingo {

// One handler of a message id.
template <class T>
struct EventItem {
    using Action = plat::Delegate<void(int id, const T& data)>;

    EventItem(int id, Action callback, bool autoRemove)
        : eventId(id), action(std::move(callback)), isAutoRemove(autoRemove) {}

    int eventId = 0;
    Action action;
    bool isAutoRemove = false; // one-shot: removed once it has been called
    bool isDestroy = false;    // spent, timed out or removed: never called again
};

} // namespace bingo
