#pragma once

#include "platform/core/AffineTransform.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

// A scene object with its transform: a name, a weak link to its parent, its children in order and its
// components. Nodes are made by World::CreateNode. The parent owns its children and its components.
//
// Transform: local position, local Euler angles in degrees (z is the 2D rotation) and local scale,
// composed as translation * rotation * scale. Points, world position and the inverse are exact for any
// rotation; world Euler angles and lossy scale are sums and products along the parents, which is exact
// for rotations about z alone and for scales not mixed by a rotation.
class Node final : public Object {
public:
    class CreationKey {
        CreationKey() = default;
        friend class World;
    };

    Node(CreationKey key, std::string name);
    ~Node() override;

    // Hierarchy.
    [[nodiscard]] Ref<Node> parent() const;
    // Moves the node under parent (an empty handle makes it a root). With worldPositionStays the world
    // position, rotation and scale are kept, otherwise the local ones. Moving a node under itself or one
    // of its descendants is refused with an error.
    void SetParent(const Ref<Node>& parent, bool worldPositionStays = true);
    [[nodiscard]] Ref<Node> root() const;
    [[nodiscard]] int childCount() const { return static_cast<int>(children_.size()); }
    // Throws std::out_of_range for an index outside [0, childCount).
    [[nodiscard]] Ref<Node> GetChild(int index) const;
    [[nodiscard]] int GetSiblingIndex() const;
    // Clamped to the sibling range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by child names separated by "/" ("a/b/c"), active or not; empty when absent.
    [[nodiscard]] Ref<Node> Find(std::string_view path) const;
    // True for this node itself and for every descendant of ancestor.
    [[nodiscard]] bool IsChildOf(const Ref<Node>& ancestor) const;

    // Activation.
    [[nodiscard]] bool activeSelf() const noexcept { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const;
    void SetActive(bool active);

    // Transform.
    [[nodiscard]] Vector3 localPosition() const noexcept { return localPosition_; }
    void SetLocalPosition(Vector3 position) noexcept { localPosition_ = position; }
    [[nodiscard]] Vector3 position() const;
    void SetPosition(Vector3 worldPosition);
    [[nodiscard]] Vector3 localEulerAngles() const noexcept { return localEulerAngles_; }
    void SetLocalEulerAngles(Vector3 degrees) noexcept { localEulerAngles_ = degrees; }
    [[nodiscard]] Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 worldDegrees);
    [[nodiscard]] Vector3 localScale() const noexcept { return localScale_; }
    void SetLocalScale(Vector3 scale) noexcept { localScale_ = scale; }
    void SetLocalScale(float uniformScale) noexcept { localScale_ = Vector3::one() * uniformScale; }
    [[nodiscard]] Vector3 lossyScale() const;
    [[nodiscard]] AffineTransform localToWorld() const;
    [[nodiscard]] AffineTransform worldToLocal() const { return localToWorld().Inverse(); }
    [[nodiscard]] Vector3 TransformPoint(Vector3 localPoint) const;
    [[nodiscard]] Vector3 InverseTransformPoint(Vector3 worldPoint) const;

    // Components. Awake runs before AddComponent returns, or when the enclosing AwakeBatch ends.
    template <class T, class... Args>
    requires std::derived_from<T, Component> Ref<T> AddComponent(Args&&... args) {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        AddComponent(std::shared_ptr<Component>(component));
        return Ref<T>(std::move(component));
    }
    // Attaches a component made elsewhere (e.g. by a type registry). Throws std::logic_error when it is
    // empty or already attached, MissingReference when this node is destroyed.
    Ref<Component> AddComponent(std::shared_ptr<Component> component);

    template <class T>
    requires std::derived_from<T, Component>
    [[nodiscard]] Ref<T> GetComponent() const {
        for (const auto& component : components_) {
            if (auto typed = std::dynamic_pointer_cast<T>(component)) {
                return Ref<T>(std::move(typed));
            }
        }
        return {};
    }

    template <class T>
    requires std::derived_from<T, Component>
    [[nodiscard]] std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> found;
        CollectComponents(found);
        return found;
    }

    // This node first, then its descendants depth first; only active nodes unless includeInactive.
    template <class T>
    requires std::derived_from<T, Component>
    [[nodiscard]] Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) {
            return {};
        }
        return FindInSubtree<T>(includeInactive);
    }

    template <class T>
    requires std::derived_from<T, Component>
    [[nodiscard]] std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<Ref<T>> found;
        if (includeInactive || activeInHierarchy()) {
            CollectInSubtree(found, includeInactive);
        }
        return found;
    }

    // This node first, then its ancestors; only nodes active in the hierarchy unless includeInactive.
    template <class T>
    requires std::derived_from<T, Component>
    [[nodiscard]] Ref<T> GetComponentInParent(bool includeInactive = false) const {
        for (const Node* node = this; node != nullptr; node = node->parent_.lock().get()) {
            if (includeInactive || node->activeInHierarchy()) {
                if (auto found = node->GetComponent<T>()) {
                    return found;
                }
            }
        }
        return {};
    }

protected:
    void DestroyNow() override;

private:
    friend class World;
    friend class Component;

    template <class T>
    void CollectComponents(std::vector<Ref<T>>& found) const {
        for (const auto& component : components_) {
            if (auto typed = std::dynamic_pointer_cast<T>(component)) {
                found.emplace_back(std::move(typed));
            }
        }
    }

    template <class T>
    [[nodiscard]] Ref<T> FindInSubtree(bool includeInactive) const {
        if (auto own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : children_) {
            if (includeInactive || child->activeSelf_) {
                if (auto found = child->FindInSubtree<T>(includeInactive)) {
                    return found;
                }
            }
        }
        return {};
    }

    template <class T>
    void CollectInSubtree(std::vector<Ref<T>>& found, bool includeInactive) const {
        CollectComponents(found);
        for (const auto& child : children_) {
            if (includeInactive || child->activeSelf_) {
                child->CollectInSubtree(found, includeInactive);
            }
        }
    }

    [[nodiscard]] std::shared_ptr<Node> self();
    // The list this node is in: its parent's children, or the world's roots.
    [[nodiscard]] std::vector<std::shared_ptr<Node>>& siblings() const;
    void Detach();
    void AttachUnder(const std::shared_ptr<Node>& parent);
    void RemoveComponent(const Component& component);
    // Brings every component of the subtree in line with its activation.
    void RefreshSubtree();
    [[nodiscard]] bool keptOnLoad() const;

    std::weak_ptr<Node> parent_;
    std::vector<std::shared_ptr<Node>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    Vector3 localPosition_;
    Vector3 localEulerAngles_;
    Vector3 localScale_ = Vector3::one();
    bool activeSelf_ = true;
    // Roots only: the tree survives World::LoadScene.
    bool keepOnLoad_ = false;
    bool destroying_ = false;
};

} // namespace plat
