#pragma once

#include "platform/core/Component.h"

namespace bingo {

// Marks a node as a copy made by a template holder (PrefabBase); it has no behaviour.
class PrefabChild final : public plat::Component {
public:
    static constexpr const char* kTypeName = "PrefabChild";
};

} // namespace bingo
