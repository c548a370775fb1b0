/*
 * Empties an image's vertex and triangle lists and adds triangles whose indices name existing
 * vertices.
 */
#include "platform/ui/UIMesh.h"

#include <stdexcept>

namespace plat::ui {

void UIMesh::Clear() {
    vertices_.clear();
    triangles_.clear();
}

void UIMesh::AddTriangle(int first, int second, int third) {
    const auto count = static_cast<int>(vertices_.size());
    // With 4 vertices, 0 to 3 pass; a throw leaves the triangles unchanged.
    for (const int index : {first, second, third}) {
        if (index < 0 || index >= count) {
            throw std::out_of_range("UIMesh::AddTriangle: no such vertex");
        }
    }
    triangles_.push_back({first, second, third});
}

} // namespace plat::ui
