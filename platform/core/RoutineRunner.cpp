/*
 * Owns each coroutine from Start until Finish destroys it, and resumes it one step at a time. A
 * step may call back in to start or stop routines, so ending one is split in two: Finish marks the
 * state, and Compact drops marked states only while walking_ is 0. The executing flag delays the
 * destruction of a routine that is stopped from inside its own step.
 */
#include "platform/core/RoutineRunner.h"

#include "platform/core/Component.h"
#include "platform/core/Guard.h"
#include "platform/core/TypeName.h"

#include <algorithm>
#include <exception>
#include <string>
#include <typeinfo>
#include <utility>

namespace plat {
namespace {

std::string Describe(const Component& host) {
    return "routine of " + DemangledName(typeid(host)) + " on '" + host.name() + "'";
}

} // namespace

RoutineRunner::~RoutineRunner() {
    Clear();
}

RoutineHandle RoutineRunner::Start(const std::shared_ptr<Component>& host, Routine routine) {
    auto state = std::make_shared<RoutineState>();
    state->coroutine = routine.Release();
    state->host = host;
    state->hostIdentity = host.get();
    // Listed before its first step, so that a StopAll made during that step finds it.
    routines_.push_back(state);
    Step(*state, *host);
    Compact();
    return RoutineHandle(state);
}

void RoutineRunner::Stop(const RoutineHandle& handle, const Component& host) {
    const auto state = handle.state_.lock();
    // A handle used with a host other than the routine's own is ignored.
    if (state && state->hostIdentity == &host) {
        Finish(*state);
        Compact();
    }
}

void RoutineRunner::StopAll(const Component& host) {
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        const auto state = routines_[i];
        if (state->hostIdentity == &host) {
            Finish(*state);
        }
    }
    Compact();
}

void RoutineRunner::ResumeDue() {
    ++walking_;
    // Routines started during the walk land beyond this count; they have already had their first
    // step and wait for the next call.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto state = routines_[i];
        if (state->finished || state->stopRequested) {
            continue;
        }
        const auto host = state->host.lock();
        if (!host || host->IsDestroyed() || !host->IsOnActiveNode()) {
            Finish(*state);
            continue;
        }
        bool ready = false;
        // A predicate that throws ends only its own routine; the walk goes on with the others.
        try {
            ready = state->coroutine.promise().wait.IsReady();
        } catch (...) {
            Guard::ReportCurrentException(Describe(*host));
            Finish(*state);
            continue;
        }
        if (ready) {
            Step(*state, *host);
        }
    }
    --walking_;
    Compact();
}

void RoutineRunner::Clear() {
    for (const auto& state : routines_) {
        Finish(*state);
    }
    routines_.clear();
}

std::size_t RoutineRunner::runningCount() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [](const auto& state) {
        return !state->finished && !state->stopRequested;
    }));
}

void RoutineRunner::Step(RoutineState& state, const Component& host) {
    // Keeps Compact from erasing states while the coroutine's body runs.
    ++walking_;
    state.executing = true;
    state.coroutine.resume();
    state.executing = false;
    --walking_;
    auto& promise = state.coroutine.promise();
    // The promise stores an escaping exception, so resume returns normally; it is rethrown here to
    // become the current exception that the guard reports.
    if (promise.exception) {
        try {
            std::rethrow_exception(std::exchange(promise.exception, nullptr));
        } catch (...) {
            Guard::ReportCurrentException(Describe(host));
        }
        Finish(state);
    } else if (state.coroutine.done() || state.stopRequested) {
        Finish(state);
    }
}

void RoutineRunner::Finish(RoutineState& state) {
    if (state.finished) {
        return;
    }
    // A coroutine may be destroyed only while suspended. The request is noted instead, and Step
    // calls Finish again once the resume has returned.
    if (state.executing) {
        state.stopRequested = true;
        return;
    }
    // Set before the destruction, which runs the destructors of the coroutine's locals; a call
    // back into Finish from there returns early.
    state.finished = true;
    std::exchange(state.coroutine, {}).destroy();
}

void RoutineRunner::Compact() {
    if (walking_ == 0) {
        std::erase_if(routines_, [](const auto& state) { return state->finished; });
    }
}

} // namespace plat
