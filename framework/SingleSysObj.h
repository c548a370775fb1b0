#pragma once

#include "framework/GuardedCall.h"
#include "framework/SingletonRegistry.h"
#include "platform/core/TypeName.h"

#include <memory>
#include <mutex>

namespace bingo {

// Base of the plain singletons: created on first use under a per-type lock, then `Init` runs once,
// still inside the lock. Another thread asking meanwhile waits; a call from inside `Init` on the same
// thread gets the instance being initialised. An `Init` that throws is logged with the type's name and
// not run again: the instance is handed out as it was left. T needs a public default constructor.
template <class T>
class SingleSysObj {
public:
    virtual ~SingleSysObj() = default;

    [[nodiscard]] static T& instance() {
        std::lock_guard lock(temp);
        if (!_instance) {
            _instance = std::make_unique<T>();
            RunInit();
            // After Init, so that singletons made inside it are older and outlive this one in DestroyAll.
            SingletonRegistry::Join(&DestroyInstance);
        }
        return *_instance;
    }

    // Called once, right after creation.
    virtual void Init() {}

protected:
    SingleSysObj() = default;

private:
    static void RunInit() {
        GuardedCall(plat::TypeName<T>() + ": Init failed: ", [] { _instance->Init(); });
    }

    static void DestroyInstance() {
        std::lock_guard lock(temp);
        _instance.reset();
    }

    // Recursive so that Init may reach the instance again on the same thread.
    static inline std::recursive_mutex temp;
    static inline std::unique_ptr<T> _instance;
};

} // namespace bingo
