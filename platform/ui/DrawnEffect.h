#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/io/Texture.h"
#include "platform/ui/UIMesh.h"

namespace plat::ui {

// A component that draws triangles of its own each frame (a trail, a burst of particles), walked by the
// renderer in hierarchy order like the widgets, under the same clips and canvas group alphas. The mesh is
// in the node's local space (design units, relative to the node's origin), with the texture's coordinates
// (0 to 1, v running upward); without a texture the vertex colours are drawn alone.
class DrawnEffect : public Component {
public:
    // Fills the frame's triangles; the mesh comes cleared.
    virtual void PopulateMesh(UIMesh& mesh) = 0;
    // The texture the mesh samples; none by default.
    [[nodiscard]] virtual Ref<Texture> effectTexture() const { return {}; }

protected:
    DrawnEffect() = default;
};

} // namespace plat::ui
