#pragma once

#include "platform/device/JavaClassStandIn.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace plat {

class DeviceServicesStandIn;

// The phone side of the Android bridge: the classes that can be bound (C++ stand-ins by class name) and
// the way back, the text messages that the Java side sends to the game. Messages are delivered on the
// main thread, one by one and guarded, in the completions phase of a frame that begins after they were
// sent, to the one receiver the game registered (the engine's message delivery to a scene object).
class AndroidBridge {
public:
    using Receiver = std::function<void(const std::string& message)>;

    // The stand-in bound for className; replaces an earlier one. Main thread.
    static void RegisterClass(std::string className, std::shared_ptr<JavaClassStandIn> standIn);
    // None when no class of that name exists. The device-services stand-in always exists.
    [[nodiscard]] static std::shared_ptr<JavaClassStandIn> FindClass(std::string_view className);
    // The maker's device-services class, "com.qirrel.qirrelgame.SDKManager".
    [[nodiscard]] static DeviceServicesStandIn& DeviceServices();

    // The receiver of the messages; an empty one drops them (with a warning). Main thread.
    static void SetReceiver(Receiver receiver);

    // Any thread: queues a message for the game. Tests use it to inject any message.
    static void SendToGame(std::string message);
    [[nodiscard]] static std::size_t pendingMessageCount();

    // Back to the built-in stand-ins, no receiver and no queued message. Main thread.
    static void Reset();
};

} // namespace plat
