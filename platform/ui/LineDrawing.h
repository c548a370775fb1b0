#pragma once

#include "platform/core/AffineTransform.h"
#include "platform/core/Color.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

#include <cstdint>
#include <span>
#include <vector>

namespace plat::ui {

// Immediate-mode line drawing: line strips queued during a frame and drawn at its end, one pixel wide,
// over the subtree of the node they were queued for (in its canvas, under its clips). A strip lives for
// the frame it was queued in only. Main thread.
class LineDrawing {
public:
    struct Strip {
        Ref<Node> owner;
        Color color;
        std::vector<Vector3> worldPoints;
    };

    // Queues a strip through the points, given in the space that localToWorld maps to world space.
    static void AddStrip(const Ref<Node>& owner, const AffineTransform& localToWorld,
                         std::span<const Vector3> points, Color color = Color::white());
    // The strips queued in the current frame.
    [[nodiscard]] static std::span<const Strip> strips();
    // Forgets every strip (tests).
    static void Reset();
};

} // namespace plat::ui
