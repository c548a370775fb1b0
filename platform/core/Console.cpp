/*
 * Echoes each message to stderr when echo is on, then hands it to the registered hooks or queues
 * it for later. All state sits in one function-local singleton behind the static Console calls.
 * The hook list and the delivering flag belong to the main thread and have no lock, while the
 * queue, which other threads fill, has its own mutex. DeliverQueued must be called regularly on
 * the main thread for queued messages to reach the hooks.
 */
#include "platform/core/Console.h"

#include "platform/core/Guard.h"
#include "platform/core/MainThread.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace plat {
namespace {

struct Message {
    LogType type;
    std::string text;
    std::string stackTrace;
};

// Entries are shared between the hook list and the snapshots taken by Deliver, so the removed flag
// reaches a delivery already under way.
struct HookEntry {
    HookId id;
    ConsoleHook hook;
    bool removed = false;
};

class ConsoleState {
public:
    static ConsoleState& Instance() {
        static ConsoleState state;
        return state;
    }

    void Write(Message message) {
        if (echo_.load()) {
            Echo(message);
        }
        // The thread test comes first because delivering_ is a plain bool that only the main
        // thread may read.
        if (MainThread::IsCurrent() && !delivering_) {
            Deliver(message);
            return;
        }
        const std::lock_guard lock(queueMutex_);
        queue_.push_back(std::move(message));
    }

    void DeliverQueued() {
        // An empty vector holds no memory, so a frame with nothing queued allocates nothing.
        std::vector<Message> batch;
        {
            // The lock covers only the swap. A hook that writes during delivery takes this mutex
            // again in Write, which would deadlock if it were still held. Such writes land in the
            // fresh queue and wait for the next call, so this loop ends.
            const std::lock_guard lock(queueMutex_);
            batch.swap(queue_);
        }
        for (const Message& message : batch) {
            Deliver(message);
        }
    }

    HookId AddHook(ConsoleHook hook) {
        // The first id is 1, and Reset does not restart the counter, so an id kept from before a
        // Reset cannot match a newer hook.
        const auto id = static_cast<HookId>(++lastHookId_);
        hooks_.push_back(std::make_shared<HookEntry>(HookEntry{id, std::move(hook)}));
        return id;
    }

    bool RemoveHook(HookId id) {
        for (auto it = hooks_.begin(); it != hooks_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->removed = true;
                // Erasing invalidates the iterator, so the loop must not continue after it.
                hooks_.erase(it);
                return true;
            }
        }
        return false;
    }

    void SetEcho(bool on) { echo_.store(on); }
    [[nodiscard]] bool echo() const { return echo_.load(); }

    void Reset() {
        // Flagged before clearing, so a Reset made by a hook also silences the remaining hooks of
        // the current snapshot.
        for (const auto& entry : hooks_) {
            entry->removed = true;
        }
        hooks_.clear();
        const std::lock_guard lock(queueMutex_);
        queue_.clear();
        echo_.store(true);
    }

private:
    // Calls the hooks registered when delivery begins; writes they make are queued (see Write).
    void Deliver(const Message& message) {
        // Iterating over a copy lets a hook add or remove hooks without invalidating the loop. A
        // hook added now first hears the next message.
        const std::vector<std::shared_ptr<HookEntry>> snapshot = hooks_;
        // Without this flag, a hook that logs would call itself again without end.
        delivering_ = true;
        for (const auto& entry : snapshot) {
            if (!entry->removed) {
                Guard::Run([&] { entry->hook(message.text, message.stackTrace, message.type); },
                           "console hook");
            }
        }
        delivering_ = false;
    }

    void Echo(const Message& message) {
        // Keeps the message and its stack-trace line together when several threads write.
        const std::lock_guard lock(echoMutex_);
        // data() is fit for %s only because ToString returns views of whole string literals, which
        // end in a null character.
        std::fprintf(stderr, "[%s] %s\n", ToString(message.type).data(), message.text.c_str());
        if (!message.stackTrace.empty()) {
            std::fprintf(stderr, "  %s\n", message.stackTrace.c_str());
        }
    }

    // Atomic because Write reads it on whichever thread logs.
    std::atomic<bool> echo_{true};
    std::mutex echoMutex_;
    std::mutex queueMutex_;
    std::vector<Message> queue_;
    // Main thread only.
    std::vector<std::shared_ptr<HookEntry>> hooks_;
    std::uint64_t lastHookId_ = 0;
    bool delivering_ = false;
};

} // namespace

std::string_view ToString(LogType type) {
    switch (type) {
    case LogType::Error:
        return "Error";
    case LogType::Assert:
        return "Assert";
    case LogType::Warning:
        return "Warning";
    case LogType::Log:
        return "Log";
    case LogType::Exception:
        return "Exception";
    }
    // Reached only by a value outside the enumerators.
    return "Log";
}

void Console::Log(std::string_view text) {
    Write(LogType::Log, text);
}

void Console::Warning(std::string_view text) {
    Write(LogType::Warning, text);
}

void Console::Error(std::string_view text, std::string_view stackTrace) {
    Write(LogType::Error, text, stackTrace);
}

void Console::Assert(std::string_view text, std::string_view stackTrace) {
    Write(LogType::Assert, text, stackTrace);
}

void Console::Exception(std::string_view text, std::string_view stackTrace) {
    Write(LogType::Exception, text, stackTrace);
}

void Console::Write(LogType type, std::string_view text, std::string_view stackTrace) {
    // Copies both texts, since a queued message can outlive the caller's views.
    ConsoleState::Instance().Write(Message{type, std::string(text), std::string(stackTrace)});
}

HookId Console::AddHook(ConsoleHook hook) {
    return ConsoleState::Instance().AddHook(std::move(hook));
}

bool Console::RemoveHook(HookId id) {
    return ConsoleState::Instance().RemoveHook(id);
}

void Console::SetEcho(bool echoToStderr) {
    ConsoleState::Instance().SetEcho(echoToStderr);
}

bool Console::echo() {
    return ConsoleState::Instance().echo();
}

void Console::DeliverQueued() {
    ConsoleState::Instance().DeliverQueued();
}

void Console::Reset() {
    ConsoleState::Instance().Reset();
}

} // namespace plat
