#pragma once

#include "platform/core/Delegate.h"
#include "platform/core/Guard.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace plat::ui {

// A widget's event: listeners are called in the order they were added, each inside a guard, so one that
// throws is logged and the others still run. Listeners added or removed while the event is being invoked
// take effect from the next invocation.
template <class... Args>
class UIEvent {
public:
    using Listener = Delegate<void(Args...)>;

    // A null listener is ignored.
    void AddListener(Listener listener) {
        if (listener) {
            listeners_.push_back(std::move(listener));
        }
    }
    // Removes every listener equal to this one.
    void RemoveListener(const Listener& listener) { std::erase(listeners_, listener); }
    void RemoveAllListeners() { listeners_.clear(); }
    [[nodiscard]] std::size_t listenerCount() const noexcept { return listeners_.size(); }

    void Invoke(Args... args) const {
        const std::vector<Listener> snapshot = listeners_;
        for (const Listener& listener : snapshot) {
            Guard::Run([&] { listener(args...); }, "UI event listener");
        }
    }

private:
    std::vector<Listener> listeners_;
};

} // namespace plat::ui
