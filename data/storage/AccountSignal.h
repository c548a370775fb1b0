#pragma once

#include "platform/core/Delegate.h"

#include <cstddef>
#include <string>
#include <vector>

namespace bingo {

// Subscribers to one moment of the account store's life, called with the user id. Listeners are found
// again by delegate equality, so subscribe bound members or free functions to be able to unsubscribe.
class AccountSignal {
public:
    using Listener = plat::Delegate<void(const std::string& userId)>;

    // False, adding nothing, for a null listener or one already subscribed.
    bool Add(Listener listener);
    // False when the listener was not subscribed.
    bool Remove(const Listener& listener);
    void Clear();
    [[nodiscard]] std::size_t Count() const { return listeners_.size(); }

    // Calls every listener in the order of subscription, each guarded: one that throws is logged at level
    // Exception and the others still run. Listeners added or removed meanwhile take effect next time.
    void Raise(const std::string& userId) const;

private:
    std::vector<Listener> listeners_;
};

} // namespace bingo
