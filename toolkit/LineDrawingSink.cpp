/*
 * Forwards each strip to the platform's line drawing together with the matrix on top of a stack.
 */
#include "toolkit/LineDrawingSink.h"

#include "platform/ui/LineDrawing.h"

#include <utility>

namespace bingo {

LineDrawingSink::LineDrawingSink(plat::Ref<plat::Node> owner, plat::Color color)
    : owner_(std::move(owner)), color_(color) {}

void LineDrawingSink::PushMatrix(const plat::AffineTransform& localToWorld) {
    matrices_.push_back(localToWorld);
}

void LineDrawingSink::LineStrip(std::span<const plat::Vector3> points) {
    // Matrices are not multiplied together, so a nested push must bring its complete
    // local-to-world transform.
    const plat::AffineTransform localToWorld =
        matrices_.empty() ? plat::AffineTransform::Identity() : matrices_.back();
    plat::ui::LineDrawing::AddStrip(owner_, localToWorld, points, color_);
}

void LineDrawingSink::PopMatrix() {
    // A pop without a matching push does nothing.
    if (!matrices_.empty()) {
        matrices_.pop_back();
    }
}

} // namespace bingo
