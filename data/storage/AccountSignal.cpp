/*
 * Keeps a list of distinct delegates and calls them one after another with a user id, so that
 * other code can follow an account opening or closing.
 */
#include "data/storage/AccountSignal.h"

#include "framework/GuardedCall.h"

#include <algorithm>
#include <utility>

namespace bingo {

bool AccountSignal::Add(Listener listener) {
    if (!listener || std::ranges::find(listeners_, listener) != listeners_.end()) {
        return false;
    }
    listeners_.push_back(std::move(listener));
    return true;
}

bool AccountSignal::Remove(const Listener& listener) {
    const auto found = std::ranges::find(listeners_, listener);
    if (found == listeners_.end()) {
        return false;
    }
    listeners_.erase(found);
    return true;
}

void AccountSignal::Clear() {
    listeners_.clear();
}

void AccountSignal::Raise(const std::string& userId) const {
    // A listener may subscribe or unsubscribe while it runs, which would invalidate a loop over
    // listeners_ itself.
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& listener : snapshot) {
        GuardedCall(listener, userId);
    }
}

} // namespace bingo
