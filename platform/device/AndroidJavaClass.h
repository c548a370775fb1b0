#pragma once

#include "platform/device/JavaCall.h"
#include "platform/device/JavaClassStandIn.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace plat {

// A bound Android class, on which the game makes static calls. Main thread only.
class AndroidJavaClass {
public:
    // Binds the class by its full name. Throws AndroidJavaException off the Android profile, and when the
    // phone has no class of that name (no stand-in registered with AndroidBridge).
    explicit AndroidJavaClass(std::string className);

    [[nodiscard]] const std::string& className() const { return className_; }

    // A call of a method without answer (any answer is dropped).
    template <class... Args>
    void CallStatic(std::string_view method, Args&&... arguments) const {
        static_cast<void>(Invoke(method, {ToJavaArgument(std::forward<Args>(arguments))...}));
    }

    // A call whose answer is an R (bool, int, float or std::string). Throws AndroidJavaException when the
    // method answers something else.
    template <class R, class... Args>
    [[nodiscard]] R CallStatic(std::string_view method, Args&&... arguments) const {
        const JavaResult result = Invoke(method, {ToJavaArgument(std::forward<Args>(arguments))...});
        if (const R* value = std::get_if<R>(&result)) {
            return *value;
        }
        ThrowWrongAnswer(method);
    }

private:
    [[nodiscard]] JavaResult Invoke(std::string_view method, std::vector<JavaArgument> arguments) const;
    [[noreturn]] void ThrowWrongAnswer(std::string_view method) const;

    std::string className_;
    std::shared_ptr<JavaClassStandIn> target_;
};

} // namespace plat
