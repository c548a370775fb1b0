/*
 * Runs the frame loop and owns the root nodes. Work that callbacks ask for is queued for a fixed
 * point: new components wait for the start pass, destroys and scene loads for the end of the
 * frame, and Awakes for the end of an open batch. Component lists hold weak pointers, so a
 * component that goes away leaves an expired entry, which the passes skip and later erase.
 * Callbacks can change the lists during a walk, so the loops use indexes, copies or a list moved
 * out beforehand.
 */
#include "platform/core/World.h"

#include "platform/core/Application.h"
#include "platform/core/Console.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace plat {
namespace {

// Marks the world as inside a frame for the lifetime of the scope.
class FrameScope {
public:
    explicit FrameScope(bool& inFrame) : inFrame_(inFrame) { inFrame_ = true; }
    // Runs on an exception too, so a frame that throws does not leave the world marked as inside a
    // frame.
    ~FrameScope() { inFrame_ = false; }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

private:
    bool& inFrame_;
};

// Depth first, the node before its children. An inactive node ends the search of its whole
// subtree, so an active child below it is not found.
Ref<Node> FindActiveInSubtree(const std::shared_ptr<Node>& node, std::string_view name) {
    if (!node->activeSelf()) {
        return {};
    }
    if (node->name() == name) {
        return Ref<Node>(node);
    }
    for (int i = 0; i < node->childCount(); ++i) {
        if (auto found = FindActiveInSubtree(node->GetChild(i).shared(), name)) {
            return found;
        }
    }
    return {};
}

} // namespace

World& World::Instance() {
    // The console must outlive the world: it is created first, so it is destroyed last.
    static const bool consoleFirst = Console::echo();
    static World world;
    // Marks the variable as used; what matters is the call in its initialiser.
    static_cast<void>(consoleFirst);
    return world;
}

World::~World() {
    routines_.Clear();
}

void World::Reset() {
    if (inFrame_) {
        throw std::logic_error("World::Reset called during a frame");
    }
    // Nodes go first because their callbacks may still queue destroys, hooks or a scene load; the
    // clears below drop whatever they leave behind.
    DestroyAllNodes();
    routines_.Clear();
    hooks_.Clear();
    components_.clear();
    pendingStart_.clear();
    pendingDestroy_.clear();
    pendingAwake_.clear();
    pendingScene_.reset();
    activeSceneName_ = std::string(kDefaultSceneName);
    Time::Reset();
    Application::Reset();
}

Ref<Node> World::CreateNode(std::string name, const Ref<Node>& parent) {
    auto node = std::make_shared<Node>(Node::CreationKey{}, std::move(name));
    node->AttachUnder(parent.empty() ? nullptr : parent.Get().self());
    return Ref<Node>(std::move(node));
}

void World::Destroy(const Ref<Object>& object) {
    if (object) {
        pendingDestroy_.push_back(object);
    }
}

void World::DestroyImmediate(const Ref<Object>& object) {
    if (object) {
        object.shared()->DestroyNow();
    }
}

void World::DontDestroyOnLoad(const Ref<Node>& node) {
    // The flag goes on the root because SwitchScene looks at roots only.
    node->root()->keepOnLoad_ = true;
}

void World::LoadScene(std::string name) {
    // A later request before the switch replaces an earlier one, so the last name wins.
    pendingScene_ = std::move(name);
}

std::vector<Ref<Node>> World::rootNodes() const {
    return {roots_.begin(), roots_.end()};
}

Ref<Node> World::FindNode(std::string_view name) const {
    const auto roots = roots_;
    for (const auto& root : roots) {
        if (auto found = FindActiveInSubtree(root, name)) {
            return found;
        }
    }
    return {};
}

void World::NotifyApplicationFocus(bool hasFocus) {
    Application::SetFocused(hasFocus);
    // The count is fixed before the loop, so components registered by a callback are not told in
    // this pass. Access by index also survives a reallocation of the vector, which would
    // invalidate iterators.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto component = components_[i].lock();
        if (component && component->isActiveAndEnabled()) {
            component->RunApplicationFocus(hasFocus);
        }
    }
}

void World::RunFrame(double deltaSeconds) {
    if (!std::isfinite(deltaSeconds) || deltaSeconds < 0.0) {
        throw std::invalid_argument("World::RunFrame: the frame delta must be finite and not negative");
    }
    if (inFrame_) {
        throw std::logic_error("World::RunFrame called from inside a frame");
    }
    // Created only after the check above: a scope in a refused nested call would clear the flag of
    // the outer frame on its way out.
    const FrameScope scope(inFrame_);
    Time::BeginFrame(deltaSeconds);
    Console::DeliverQueued();
    hooks_.Run(FramePhase::Input);
    hooks_.Run(FramePhase::Completions);
    // Comes before UpdateComponents, which skips components that have not started.
    StartPendingComponents();
    hooks_.Run(FramePhase::Start);
    UpdateComponents();
    hooks_.Run(FramePhase::Update);
    routines_.ResumeDue();
    hooks_.Run(FramePhase::Routines);
    hooks_.Run(FramePhase::Tweens);
    RunEndOfFrame();
    hooks_.Run(FramePhase::EndOfFrame);
}

void World::AwakeComponent(const std::shared_ptr<Component>& component) {
    if (awakeBatchDepth_ > 0) {
        pendingAwake_.push_back(component);
    } else {
        component->RunAwake();
    }
}

void World::EndAwakeBatch() {
    // Batches nest: with a depth of 2 the inner end only lowers it to 1, and the outermost end
    // wakes the components.
    if (--awakeBatchDepth_ > 0) {
        return;
    }
    // The pass owns its list: a batch that one of these Awakes opens and closes (a template copied in an
    // Awake) wakes its own components, and none of these twice.
    const std::vector<std::weak_ptr<Component>> pending = std::exchange(pendingAwake_, {});
    for (const auto& entry : pending) {
        // An earlier Awake in this pass may have destroyed the component.
        if (const auto component = entry.lock(); component && !component->IsDestroyed()) {
            component->RunAwake();
        }
    }
}

void World::RegisterComponent(const std::shared_ptr<Component>& component) {
    components_.push_back(component);
    pendingStart_.push_back(component);
}

void World::StartPendingComponents() {
    // Components added by a Start are started in the same pass when they can be.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        const auto component = pendingStart_[i].lock();
        if (!component || component->IsDestroyed()) {
            pendingStart_[i].reset();
        } else if (component->awoken() && component->isActiveAndEnabled()) {
            // Cleared before the call, so that a Start that throws is not run again in the next
            // frame. Entries that match neither branch, such as disabled components, stay queued
            // for a later frame.
            pendingStart_[i].reset();
            component->RunStart();
        }
    }
    // A reset weak pointer counts as expired, so this removes the handled entries together with
    // those whose component is gone.
    std::erase_if(pendingStart_, [](const auto& weak) { return weak.expired(); });
}

void World::UpdateComponents() {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto component = components_[i].lock();
        if (component && component->started() && component->isActiveAndEnabled()) {
            component->RunUpdate();
        }
    }
}

void World::RunEndOfFrame() {
    // Repeats because callbacks during the scene switch may queue more destroys or request another
    // scene.
    while (!pendingDestroy_.empty() || pendingScene_) {
        // Destroys requested by OnDestroy callbacks meanwhile are carried out in the same pass.
        for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {
            // A copy of the handle, since an OnDestroy callback may append to the vector and move
            // its elements.
            const Ref<Object> object = pendingDestroy_[i];
            DestroyImmediate(object);
        }
        pendingDestroy_.clear();
        if (pendingScene_) {
            // The request is emptied before the switch runs, so a LoadScene from an OnDestroy
            // callback is kept for the next round and not wiped out afterwards.
            SwitchScene(*std::exchange(pendingScene_, std::nullopt));
        }
    }
    std::erase_if(components_, [](const auto& weak) {
        const auto component = weak.lock();
        return !component || component->IsDestroyed();
    });
}

void World::SwitchScene(std::string name) {
    // Walks a copy, because destroying a root takes it out of roots_.
    const auto roots = roots_;
    for (const auto& root : roots) {
        if (!root->keepOnLoad_) {
            root->DestroyNow();
        }
    }
    // Set after the destroys, so OnDestroy callbacks still read the old scene name.
    activeSceneName_ = std::move(name);
}

void World::DestroyAllNodes() {
    // Callbacks may create roots meanwhile; stop once a pass removes nothing (a root already being
    // destroyed further up the stack stays until that destroy finishes).
    while (!roots_.empty()) {
        const auto roots = roots_;
        for (const auto& root : roots) {
            root->DestroyNow();
        }
        // Compares the node pointers in order; equal lists mean the pass changed nothing and
        // another would loop forever.
        if (roots_ == roots) {
            break;
        }
    }
}

} // namespace plat
