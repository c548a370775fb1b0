#pragma once

namespace bingo {

// The plain singletons made so far (every SingleSysObj<T> and the other lazily made managers), so that tests
// can start from fresh ones.
class SingletonRegistry {
public:
    // Destroys one singleton's instance; its next use makes a new one.
    using Drop = void (*)();

    // Called by a singleton once its instance is made. Any thread.
    static void Join(Drop drop);
    // For tests: destroys every singleton made so far, the newest first. No other thread may use them
    // meanwhile.
    static void DestroyAll();
};

} // namespace bingo
