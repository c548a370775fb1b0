/*
 * Keeps the table of bound Java classes and carries text messages to the game's receiver. Senders
 * on any thread append to one queue under a mutex; a hook in the completions phase takes out the
 * messages that are due and hands them over on the main thread. The class table and the receiver
 * have no lock and belong to the main thread. The public static functions forward to one shared
 * state object, created at first use.
 */
#include "platform/device/AndroidBridge.h"

#include "platform/core/Console.h"
#include "platform/core/FrameHook.h"
#include "platform/core/Guard.h"
#include "platform/core/MainThread.h"
#include "platform/core/PhaseHooks.h"
#include "platform/core/Time.h"
#include "platform/device/DeviceServicesStandIn.h"

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace plat {
namespace {

struct QueuedMessage {
    std::string text;
    // Delivered only in a frame after this one; messages from other threads carry 0.
    std::int64_t sentInFrame = 0;
};

class BridgeState {
public:
    static BridgeState& Instance() {
        static BridgeState state;
        return state;
    }

    void Register(std::string className, std::shared_ptr<JavaClassStandIn> standIn) {
        classes_.insert_or_assign(std::move(className), std::move(standIn));
    }

    [[nodiscard]] std::shared_ptr<JavaClassStandIn> Find(std::string_view className) const {
        const auto found = classes_.find(className);
        return found != classes_.end() ? found->second : nullptr;
    }

    // Reads the typed pointer and not the table, so registering another object under the same
    // class name does not change this answer.
    [[nodiscard]] DeviceServicesStandIn& deviceServices() const { return *deviceServices_; }

    void SetReceiver(AndroidBridge::Receiver receiver) {
        // Makes sure the delivery hook is in place; without it queued messages would stay in the
        // queue.
        hook_.Ensure();
        receiver_ = std::move(receiver);
    }

    void Send(std::string message) {
        const bool onMainThread = MainThread::IsCurrent();
        // Other threads skip this step, because the hook and the receiver are main-thread state.
        if (onMainThread && hook_.Ensure()) {
            // The world was reset since the receiver was set: it belonged to the old world.
            receiver_ = nullptr;
        }
        const std::lock_guard lock(mutex_);
        // A message sent on the main thread in frame 7 is due from frame 8 on. The frame counter
        // is read only on the main thread.
        queue_.push_back({std::move(message), onMainThread ? Time::frameCount() : 0});
    }

    [[nodiscard]] std::size_t pending() const {
        const std::lock_guard lock(mutex_);
        return queue_.size();
    }

    void Reset() {
        classes_.clear();
        deviceServices_ = std::make_shared<DeviceServicesStandIn>();
        // The same object is reachable through the table and through the typed pointer.
        Register(std::string(DeviceServicesStandIn::kClassName), deviceServices_);
        receiver_ = nullptr;
        const std::lock_guard lock(mutex_);
        queue_.clear();
    }

private:
    // The hook's callback uses the other members, so hook_ is declared last: it is built after
    // them and destroyed before them.
    BridgeState() : hook_(FramePhase::Completions, [this] { Deliver(); }) { Reset(); }

    // Moves the due messages out under the lock and returns them, so that receivers run without
    // it. A receiver that sends a message would otherwise lock the same mutex twice.
    [[nodiscard]] std::vector<std::string> TakeDue() {
        const std::int64_t frame = Time::frameCount();
        std::vector<std::string> due;
        const std::lock_guard lock(mutex_);
        // Stops at the first message that is not due, which keeps the sending order. In frame 7, a
        // message carrying 0 behind one sent in frame 7 waits with it until frame 8.
        while (!queue_.empty() && queue_.front().sentInFrame < frame) {
            due.push_back(std::move(queue_.front().text));
            queue_.pop_front();
        }
        return due;
    }

    void Deliver() {
        for (const std::string& message : TakeDue()) {
            // Tested for each message, since a receiver may clear itself while handling the one
            // before.
            if (!receiver_) {
                Console::Warning("Android bridge: a message was dropped, the game has no receiver");
                continue;
            }
            // A copy, so that a receiver replacing itself keeps running to its end.
            const AndroidBridge::Receiver receiver = receiver_;
            Guard::Run([&] { receiver(message); }, "Android bridge message");
        }
    }

    std::map<std::string, std::shared_ptr<JavaClassStandIn>, std::less<>> classes_;
    std::shared_ptr<DeviceServicesStandIn> deviceServices_;
    AndroidBridge::Receiver receiver_;
    mutable std::mutex mutex_;
    std::deque<QueuedMessage> queue_;
    FrameHook hook_;
};

} // namespace

void AndroidBridge::RegisterClass(std::string className, std::shared_ptr<JavaClassStandIn> standIn) {
    BridgeState::Instance().Register(std::move(className), std::move(standIn));
}

std::shared_ptr<JavaClassStandIn> AndroidBridge::FindClass(std::string_view className) {
    return BridgeState::Instance().Find(className);
}

DeviceServicesStandIn& AndroidBridge::DeviceServices() {
    return BridgeState::Instance().deviceServices();
}

void AndroidBridge::SetReceiver(Receiver receiver) {
    BridgeState::Instance().SetReceiver(std::move(receiver));
}

void AndroidBridge::SendToGame(std::string message) {
    BridgeState::Instance().Send(std::move(message));
}

std::size_t AndroidBridge::pendingMessageCount() {
    return BridgeState::Instance().pending();
}

void AndroidBridge::Reset() {
    BridgeState::Instance().Reset();
}

} // namespace plat
