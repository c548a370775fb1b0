#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace plat::ui {

// The triangles an image is drawn with, in the node's local space (relative to the pivot).
class UIMesh {
public:
    struct Vertex {
        Vector3 position;
        Color color;
        Vector2 uv;
        friend bool operator==(const Vertex&, const Vertex&) = default;
    };
    using Triangle = std::array<int, 3>;

    void Clear();
    void AddVert(Vertex vertex) { vertices_.push_back(vertex); }
    // Indices into the vertices; throws std::out_of_range for one that names no vertex yet.
    void AddTriangle(int first, int second, int third);

    [[nodiscard]] std::span<const Vertex> vertices() const noexcept { return vertices_; }
    [[nodiscard]] std::span<const Triangle> triangles() const noexcept { return triangles_; }
    [[nodiscard]] std::size_t vertexCount() const noexcept { return vertices_.size(); }
    [[nodiscard]] std::size_t triangleCount() const noexcept { return triangles_.size(); }

private:
    std::vector<Vertex> vertices_;
    std::vector<Triangle> triangles_;
};

} // namespace plat::ui
