/*
 * Binds a Java class name to the C++ object that answers for it, then forwards static calls to
 * that object. Failures to bind, and answers of the wrong type, become AndroidJavaException.
 */
#include "platform/device/AndroidJavaClass.h"

#include "platform/device/AndroidBridge.h"
#include "platform/device/AndroidJavaException.h"
#include "platform/device/PlatformProfile.h"

namespace plat {

AndroidJavaClass::AndroidJavaClass(std::string className) : className_(std::move(className)) {
    // The messages use className_, as the parameter has already been moved from.
    if (PlatformProfile::Current() != Platform::Android) {
        throw AndroidJavaException("Java classes exist only on Android: " + className_);
    }
    // Shared ownership: this binding keeps its object even if another is registered under the name
    // later.
    target_ = AndroidBridge::FindClass(className_);
    if (!target_) {
        throw AndroidJavaException("no Java class " + className_);
    }
}

JavaResult AndroidJavaClass::Invoke(std::string_view method, std::vector<JavaArgument> arguments) const {
    return target_->CallStatic(method, arguments);
}

void AndroidJavaClass::ThrowWrongAnswer(std::string_view method) const {
    throw AndroidJavaException(className_ + "." + std::string(method) + " answered another type");
}

} // namespace plat
