#pragma once

#include "platform/core/Object.h"

#include <map>
#include <string>
#include <string_view>

namespace plat::ui {

// A drawing material: a name and the named float properties its shader reads. Graphics share the
// material they are given, so a change to it shows on every graphic that uses it.
class Material final : public Object {
public:
    explicit Material(std::string name);

    void SetFloat(std::string_view property, float value);
    // 0 for a property never set.
    [[nodiscard]] float GetFloat(std::string_view property) const;
    [[nodiscard]] bool HasProperty(std::string_view property) const;

private:
    std::map<std::string, float, std::less<>> floats_;
};

} // namespace plat::ui
