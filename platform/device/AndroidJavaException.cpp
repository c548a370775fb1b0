/*
 * Hands the message to std::runtime_error, whose what() returns it.
 */
#include "platform/device/AndroidJavaException.h"

namespace plat {

AndroidJavaException::AndroidJavaException(const std::string& message) : std::runtime_error(message) {}

} // namespace plat
