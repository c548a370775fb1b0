#pragma once

#include "platform/core/AffineTransform.h"
#include "platform/core/Color.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "toolkit/GridLineSink.h"

#include <vector>

namespace bingo {

// Grid outlines queued on the platform's immediate-mode line drawing for this frame, drawn over the owner's
// subtree in one colour.
class LineDrawingSink final : public GridLineSink {
public:
    explicit LineDrawingSink(plat::Ref<plat::Node> owner, plat::Color color = plat::Color::white());

    void PushMatrix(const plat::AffineTransform& localToWorld) override;
    // Strips outside a pushed matrix are in world space.
    void LineStrip(std::span<const plat::Vector3> points) override;
    void PopMatrix() override;

private:
    plat::Ref<plat::Node> owner_;
    plat::Color color_;
    std::vector<plat::AffineTransform> matrices_;
};

} // namespace bingo
