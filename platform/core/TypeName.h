#pragma once

#include <string>
#include <typeinfo>

namespace plat {

// The readable (demangled) name of a type, e.g. "plat::Node".
[[nodiscard]] std::string DemangledName(const std::type_info& type);

template <class T>
[[nodiscard]] std::string TypeName() {
    return DemangledName(typeid(T));
}

} // namespace plat
