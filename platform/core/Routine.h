#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace plat {

// What a suspended routine waits for. It is never ready in the frame in which the routine suspended.
class RoutineWait {
public:
    [[nodiscard]] static RoutineWait NextFrame();
    [[nodiscard]] static RoutineWait Seconds(double seconds);
    [[nodiscard]] static RoutineWait Until(std::function<bool()> predicate);

    // Evaluated in the routine phase of the frame loop; a predicate may throw.
    [[nodiscard]] bool IsReady() const;

private:
    RoutineWait(double seconds, std::function<bool()> predicate);

    std::int64_t sinceFrame_;
    double sinceTime_;
    double seconds_;
    std::function<bool()> predicate_;
};

// The return type of a routine: a C++20 coroutine that a component hosts (Component::StartRoutine).
// Its body runs up to its first co_await inside StartRoutine; later steps run in the routine phase.
//
//     plat::Routine Blink() {
//         while (true) {
//             co_await plat::WaitSeconds{0.5};
//             node()->SetActive(...);
//         }
//     }
//
// A routine ends when its body returns or throws (logged), when it is stopped, when its host is destroyed
// or when the host's node stops being active in the hierarchy. Disabling the host does not stop it.
// Parameters are copied into the coroutine, but a lambda's captures are not: prefer member functions.
class Routine {
public:
    struct promise_type {
        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        RoutineWait wait = RoutineWait::NextFrame();
        std::exception_ptr exception;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    // A routine that was never started is discarded without running.
    ~Routine();

private:
    friend class RoutineRunner;

    explicit Routine(Handle handle) noexcept : handle_(handle) {}

    // Hands the coroutine over; the caller then owns the frame.
    [[nodiscard]] Handle Release() noexcept;

    Handle handle_;
};

// co_await NextFrame{}: resume in the next frame's routine phase.
struct NextFrame {
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const { routine.promise().wait = RoutineWait::NextFrame(); }
    void await_resume() const noexcept {}
};

// co_await WaitSeconds{s}: resume in the first later frame whose game time is at least s after now.
struct WaitSeconds {
    double seconds = 0.0;

    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const {
        routine.promise().wait = RoutineWait::Seconds(seconds);
    }
    void await_resume() const noexcept {}
};

// co_await WaitUntil{predicate}: evaluate the predicate once per frame from the next frame on, resume when
// it is true. A predicate that throws ends the routine (logged).
struct WaitUntil {
    std::function<bool()> predicate;

    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) {
        routine.promise().wait = RoutineWait::Until(std::move(predicate));
    }
    void await_resume() const noexcept {}
};

} // namespace plat
