/*
 * Keeps the scene tree and derives world state from it on demand. A node sits in one owning list,
 * its parent's children or the world's roots, while its link upwards is weak, so the two must
 * change together; Detach and AttachUnder do that for SetParent and DestroyNow. Activation and
 * world transforms are not cached: they are computed by walking the parents. When a change alters
 * a node's effective activation, RefreshSubtree passes it on to the components below.
 */
#include "platform/core/Node.h"

#include "platform/core/Console.h"
#include "platform/core/MissingReference.h"
#include "platform/core/World.h"

#include <algorithm>
#include <stdexcept>

namespace plat {
namespace {

constexpr char kPathSeparator = '/';

// Divides a by b per axis, keeping a where b is zero.
Vector3 DivideOrKeep(Vector3 a, Vector3 b) {
    // A zero parent scale has no inverse; keeping the world value avoids infinities and NaN in the
    // local scale.
    return {b.x != 0.0f ? a.x / b.x : a.x, b.y != 0.0f ? a.y / b.y : a.y, b.z != 0.0f ? a.z / b.z : a.z};
}

} // namespace

Node::Node(CreationKey /*key*/, std::string name) : Object(std::move(name)) {}

Node::~Node() = default;

// Needs a shared_ptr that already owns the node, so it cannot be used in the constructor or
// destructor.
std::shared_ptr<Node> Node::self() {
    return std::static_pointer_cast<Node>(shared_from_this());
}

Ref<Node> Node::parent() const {
    return Ref<Node>(parent_.lock());
}

Ref<Node> Node::root() const {
    auto current = std::const_pointer_cast<Node>(std::static_pointer_cast<const Node>(shared_from_this()));
    while (auto up = current->parent_.lock()) {
        current = std::move(up);
    }
    return Ref<Node>(std::move(current));
}

std::vector<std::shared_ptr<Node>>& Node::siblings() const {
    if (const auto owner = parent_.lock()) {
        return owner->children_;
    }
    return World::Instance().roots_;
}

// The list is looked up through parent_, so the link is cleared last. Erasing may drop the last
// owner, so callers hold a shared_ptr to the node across this call.
void Node::Detach() {
    auto& list = siblings();
    std::erase_if(list, [this](const auto& node) { return node.get() == this; });
    parent_.reset();
}

void Node::AttachUnder(const std::shared_ptr<Node>& parent) {
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(self());
    } else {
        World::Instance().roots_.push_back(self());
    }
}

bool Node::keptOnLoad() const {
    return root()->keepOnLoad_;
}

void Node::SetParent(const Ref<Node>& parent, bool worldPositionStays) {
    const std::shared_ptr<Node> newParent = parent.empty() ? nullptr : parent.Get().self();
    if (newParent == parent_.lock()) {
        return;
    }
    // Refusing this keeps the tree free of cycles, on which the walks up the parents would not
    // end.
    if (newParent && newParent->IsChildOf(Ref<Node>(self()))) {
        Console::Error("SetParent refused: '" + newParent->name() + "' is '" + name() + "' or lies below it");
        return;
    }
    const auto keepAlive = self();
    // These values depend on the old parents, so they are read before the node is detached.
    const bool wasActive = activeInHierarchy();
    const bool wasKeptOnLoad = keptOnLoad();
    const Vector3 worldPosition = position();
    const Vector3 worldEuler = eulerAngles();
    const Vector3 worldScale = lossyScale();

    Detach();
    AttachUnder(newParent);
    // The flag counts on roots alone. A node that becomes a root takes over the setting of the
    // tree it left; under a parent, the new root decides.
    keepOnLoad_ = newParent ? false : wasKeptOnLoad;

    // Runs after attaching, because the setters convert through the new parent. A world scale of 6
    // under a parent scale of 2 becomes a local scale of 3.
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetEulerAngles(worldEuler);
        localScale_ = newParent ? DivideOrKeep(worldScale, newParent->lossyScale()) : worldScale;
    }
    if (activeInHierarchy() != wasActive) {
        RefreshSubtree();
    }
}

Ref<Node> Node::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        throw std::out_of_range("Node::GetChild: index " + std::to_string(index) + " outside " +
                                std::to_string(childCount()) + " children of '" + name() + "'");
    }
    return Ref<Node>(children_[static_cast<std::size_t>(index)]);
}

int Node::GetSiblingIndex() const {
    const auto& list = siblings();
    const auto it =
        std::find_if(list.begin(), list.end(), [this](const auto& node) { return node.get() == this; });
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Node::SetSiblingIndex(int index) {
    auto& list = siblings();
    const auto keepAlive = self();
    std::erase_if(list, [this](const auto& node) { return node.get() == this; });
    // The node is already out of the list, so the index is its final position: moving A to 1 in A,
    // B, C leaves B, C and then gives B, A, C.
    const int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + clamped, keepAlive);
}

void Node::SetAsLastSibling() {
    // The size still counts this node, so it is one too high after the removal; SetSiblingIndex
    // clamps it to the end.
    SetSiblingIndex(static_cast<int>(siblings().size()));
}

Ref<Node> Node::Find(std::string_view path) const {
    const Node* current = this;
    std::shared_ptr<Node> found;
    while (true) {
        const std::size_t separator = path.find(kPathSeparator);
        const std::string_view childName = path.substr(0, separator);
        // Takes the first child of that name and does not backtrack: if two children are called
        // "a" and the second alone has a "b", "a/b" finds nothing.
        const auto it = std::find_if(current->children_.begin(), current->children_.end(),
                                     [childName](const auto& child) { return child->name() == childName; });
        if (it == current->children_.end()) {
            return {};
        }
        found = *it;
        if (separator == std::string_view::npos) {
            return Ref<Node>(std::move(found));
        }
        current = found.get();
        path.remove_prefix(separator + 1);
    }
}

bool Node::IsChildOf(const Ref<Node>& ancestor) const {
    const Object* target = ancestor.identity();
    if (target == nullptr) {
        return false;
    }
    for (const Node* node = this; node != nullptr; node = node->parent_.lock().get()) {
        if (node == target) {
            return true;
        }
    }
    return false;
}

bool Node::activeInHierarchy() const {
    for (const Node* node = this; node != nullptr; node = node->parent_.lock().get()) {
        if (!node->activeSelf_) {
            return false;
        }
    }
    return true;
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    // Below an inactive ancestor the flag changes but the effective state does not, so no
    // component needs refreshing.
    if (activeInHierarchy() != wasActive) {
        RefreshSubtree();
    }
}

void Node::RefreshSubtree() {
    const auto keepAlive = self();
    // Iterates over copies, here and for the children, so that a refresh that adds or removes
    // entries cannot invalidate the loop.
    const auto components = components_;
    for (const auto& component : components) {
        component->RefreshEnabledState();
    }
    const auto children = children_;
    for (const auto& child : children) {
        child->RefreshSubtree();
    }
}

AffineTransform Node::localToWorld() const {
    const AffineTransform local =
        AffineTransform::FromTranslationRotationScale(localPosition_, localEulerAngles_, localScale_);
    const auto owner = parent_.lock();
    // The local transform applies first, then the parent's, and so on up to the root.
    return owner ? owner->localToWorld() * local : local;
}

Vector3 Node::position() const {
    return localToWorld().translation();
}

void Node::SetPosition(Vector3 worldPosition) {
    const auto owner = parent_.lock();
    // Converts through the parent's inverse, not this node's own, because localPosition_ is
    // expressed in the parent's space.
    localPosition_ = owner ? owner->InverseTransformPoint(worldPosition) : worldPosition;
}

Vector3 Node::eulerAngles() const {
    const auto owner = parent_.lock();
    return owner ? owner->eulerAngles() + localEulerAngles_ : localEulerAngles_;
}

void Node::SetEulerAngles(Vector3 worldDegrees) {
    const auto owner = parent_.lock();
    // The inverse of the sum in eulerAngles(): 45 degrees in the world under a parent at 30 stores
    // 15.
    localEulerAngles_ = owner ? worldDegrees - owner->eulerAngles() : worldDegrees;
}

Vector3 Node::lossyScale() const {
    const auto owner = parent_.lock();
    return owner ? Vector3::Scale(owner->lossyScale(), localScale_) : localScale_;
}

Vector3 Node::TransformPoint(Vector3 localPoint) const {
    return localToWorld().TransformPoint(localPoint);
}

Vector3 Node::InverseTransformPoint(Vector3 worldPoint) const {
    return worldToLocal().TransformPoint(worldPoint);
}

Ref<Component> Node::AddComponent(std::shared_ptr<Component> component) {
    if (IsDestroyed()) {
        throw MissingReference("plat::Node", MissingReference::Reason::Destroyed);
    }
    if (!component) {
        throw std::logic_error("AddComponent: no component given");
    }
    if (component->attached_) {
        throw std::logic_error("AddComponent: the component is already attached to a node");
    }
    // The node holds the component, and it is attached and registered, before AwakeComponent gets
    // it, so waking code meets a component already in place.
    components_.push_back(component);
    component->AttachTo(self());
    World& world = World::Instance();
    world.RegisterComponent(component);
    world.AwakeComponent(component);
    return Ref<Component>(std::move(component));
}

void Node::RemoveComponent(const Component& component) {
    // Matches by address. The erase may release the component, so the reference must not be used
    // afterwards unless the caller holds an owner.
    std::erase_if(components_, [&component](const auto& held) { return held.get() == &component; });
}

void Node::DestroyNow() {
    // The second test stops re-entry when a callback destroys this node again while it is being
    // taken apart.
    if (IsDestroyed() || destroying_) {
        return;
    }
    const auto keepAlive = self();
    destroying_ = true;
    // Callbacks may add components or children meanwhile; those go too.
    const auto notYetDestroying = [](auto list) {
        std::erase_if(list, [](const auto& object) { return object->destroying_; });
        return list;
    };
    // Repeats until a pass finds nothing new. Objects with destroying_ set are left out, so one
    // already being destroyed further up the call stack does not keep the loop going.
    while (true) {
        const auto components = notYetDestroying(components_);
        const auto children = notYetDestroying(children_);
        if (components.empty() && children.empty()) {
            break;
        }
        for (const auto& component : components) {
            component->DestroyNow();
        }
        for (const auto& child : children) {
            child->DestroyNow();
        }
    }
    components_.clear();
    children_.clear();
    // Detaching gives up the tree's ownership, which is why keepAlive is held. The destroyed mark
    // comes last: AddComponent refuses a marked node, yet callbacks in the loop above may still
    // add to this one.
    Detach();
    MarkDestroyed();
}

} // namespace plat
