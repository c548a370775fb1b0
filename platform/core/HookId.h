#pragma once

#include <cstdint>

namespace plat {

// Names a registered hook so that it can be removed later. None is never handed out.
enum class HookId : std::uint64_t { None = 0 };

} // namespace plat
