#pragma once

#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

#include <optional>
#include <string>

namespace bingo::tools {

// A finger's tap on the screen at the centre of a node's rectangle, through the engine's input, raycaster
// and event system, as a player taps: the pointer goes down, a frame runs, it goes up there and another
// frame runs. The frames take no game time. Main thread, between frames.
class PointerTap {
public:
    PointerTap() = delete;

    // The screen point of the centre of the node's rectangle; none without a rectangle.
    [[nodiscard]] static std::optional<plat::Vector2> CentreOf(const plat::Ref<plat::Node>& node);

    // Taps the node; false (and nothing done) when it has no rectangle.
    static bool At(const plat::Ref<plat::Node>& node);
    // Whether a tap at the node's centre lands on it: the topmost raycast target there is the node or one
    // of its children, not something drawn over it.
    [[nodiscard]] static bool Reaches(const plat::Ref<plat::Node>& node);
    // The path of the topmost raycast target at the node's centre, for a tap that missed; empty for none.
    [[nodiscard]] static std::string TopmostAt(const plat::Ref<plat::Node>& node);
};

} // namespace bingo::tools
