#pragma once

#include "platform/core/Component.h"

#include <any>
#include <map>
#include <string>

namespace bingo {

// Named values of any kind riding on a scene object; they live exactly as long as the object.
class DataContaner : public plat::Component {
public:
    // An empty std::any is a stored null; objects are kept as AttachedObject, text as std::string.
    std::map<std::string, std::any, std::less<>> contaner;
};

} // namespace bingo
