#pragma once

#include <memory>
#include <mutex>

namespace bingo {

// Base of the plain singletons: created on first use under a per-type lock, then `Init` runs once,
// still inside the lock. Another thread asking meanwhile waits; a call from inside `Init` on the same
// thread gets the instance being initialised. T needs a public default constructor.
template <class T>
class SingleSysObj {
public:
    virtual ~SingleSysObj() = default;

    [[nodiscard]] static T& instance() {
        std::lock_guard lock(temp);
        if (!_instance) {
            _instance = std::make_unique<T>();
            _instance->Init();
        }
        return *_instance;
    }

    // Called once, right after creation.
    virtual void Init() {}

protected:
    SingleSysObj() = default;

private:
    // Recursive so that Init may reach the instance again on the same thread.
    static inline std::recursive_mutex temp;
    static inline std::unique_ptr<T> _instance;
};

} // namespace bingo
