#pragma once

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

#include <memory>
#include <unordered_map>
#include <utility>

namespace plat::ui {

// What a live-node copy knows while the components copy their properties: for every node and component
// of the original tree, its copy. A reference to an object outside the original tree maps to itself, so
// a copied widget points into the copy where the original pointed into the original.
class CopyContext {
public:
    void Add(const Object& original, std::shared_ptr<Object> copy) { copies_[&original] = std::move(copy); }

    template <class T>
    [[nodiscard]] Ref<T> Map(const Ref<T>& original) const {
        const auto found = copies_.find(original.identity());
        if (found == copies_.end()) {
            return original;
        }
        return Ref<T>(std::dynamic_pointer_cast<T>(found->second));
    }

private:
    std::unordered_map<const Object*, std::shared_ptr<Object>> copies_;
};

} // namespace plat::ui
