#pragma once

#include "platform/device/JavaCall.h"

#include <string_view>
#include <vector>

namespace plat {

// A C++ stand-in for an Android class of the phone: it answers the static calls made on it. A stand-in
// answers asynchronously (a message to the game) on a later frame, never inside the call. Throws
// AndroidJavaException for a method it does not have or arguments of the wrong kinds.
class JavaClassStandIn {
public:
    virtual ~JavaClassStandIn() = default;

    virtual JavaResult CallStatic(std::string_view method, const std::vector<JavaArgument>& arguments) = 0;

protected:
    JavaClassStandIn() = default;
    JavaClassStandIn(const JavaClassStandIn&) = default;
    JavaClassStandIn& operator=(const JavaClassStandIn&) = default;
};

} // namespace plat
