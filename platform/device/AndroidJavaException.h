#pragma once

#include <stdexcept>
#include <string>

namespace plat {

// A failure of the Android bridge: a class that cannot be bound, a missing method, a wrong argument or
// answer type.
class AndroidJavaException : public std::runtime_error {
public:
    explicit AndroidJavaException(const std::string& message);
};

} // namespace plat
