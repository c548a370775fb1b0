#pragma once

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"
#include "platform/core/PhaseHooks.h"
#include "platform/core/Ref.h"
#include "platform/core/RoutineRunner.h"

#include <concepts>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The one engine instance of the process: the loaded scene's root nodes, the roots kept across scene
// loads, the live components, the routines and the frame loop. Main thread only.
//
// A frame (RunFrame) runs, in this order: the clocks advance and console writes queued by other threads
// are delivered; then the phases of FramePhase: Input, Completions, Start (Start of pending components),
// Update (Update of started components), Routines, Tweens, EndOfFrame (deferred destroys, then a requested
// scene load). Each phase runs the world's own work, then its hooks.
class World {
public:
    static constexpr std::string_view kDefaultSceneName = "Main";

    [[nodiscard]] static World& Instance();

    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Destroys every node (callbacks run), drops hooks and routines and resets the clocks and the
    // application settings. Not allowed during a frame.
    void Reset();

    // A new active node at the origin: a root of the loaded scene, or the last child of parent.
    Ref<Node> CreateNode(std::string name, const Ref<Node>& parent = {});
    // Destroys at the end of the current frame (or of the next one when called between frames).
    // Empty and destroyed handles are ignored.
    void Destroy(const Ref<Object>& object);
    // Destroys now: a node's components and children go with it, OnDisable and OnDestroy run, and the
    // node leaves its parent. Empty and destroyed handles are ignored.
    void DestroyImmediate(const Ref<Object>& object);
    // The node's whole tree (from its root) survives LoadScene.
    void DontDestroyOnLoad(const Ref<Node>& node);
    // At the end of the current (or next) frame: destroys every root not kept on load and makes name the
    // active scene.
    void LoadScene(std::string name);
    [[nodiscard]] const std::string& activeSceneName() const noexcept { return activeSceneName_; }
    // Roots of the loaded scenes, in creation order.
    [[nodiscard]] std::vector<Ref<Node>> rootNodes() const;

    // The first node with this name that is active in the hierarchy, depth first over the roots.
    [[nodiscard]] Ref<Node> FindNode(std::string_view name) const;
    // The first live component of type T (in order of creation) whose node is active in the hierarchy,
    // enabled or not.
    template <class T>
    requires std::derived_from<T, Component>
    [[nodiscard]] Ref<T> FindComponentOfType() const {
        for (const auto& weak : components_) {
            const auto component = weak.lock();
            if (!component || component->IsDestroyed() || !component->IsOnActiveNode()) {
                continue;
            }
            if (auto typed = std::dynamic_pointer_cast<T>(component)) {
                return Ref<T>(std::move(typed));
            }
        }
        return {};
    }

    // Calls OnApplicationFocus of every active and enabled component.
    void NotifyApplicationFocus(bool hasFocus);

    // One frame, deltaSeconds after the start of the previous one. Throws std::invalid_argument for a
    // negative or non-finite delta and std::logic_error when called from inside a frame.
    void RunFrame(double deltaSeconds);
    [[nodiscard]] bool inFrame() const noexcept { return inFrame_; }

    [[nodiscard]] PhaseHooks& hooks() noexcept { return hooks_; }
    [[nodiscard]] std::size_t runningRoutineCount() const { return routines_.runningCount(); }

private:
    friend class Node;
    friend class Component;
    friend class AwakeBatch;

    World() = default;
    ~World();

    // Runs the component's Awake now, or when the current AwakeBatch ends.
    void AwakeComponent(const std::shared_ptr<Component>& component);
    void BeginAwakeBatch() { ++awakeBatchDepth_; }
    void EndAwakeBatch();
    void RegisterComponent(const std::shared_ptr<Component>& component);
    void StartPendingComponents();
    void UpdateComponents();
    void RunEndOfFrame();
    void SwitchScene(std::string name);
    void DestroyAllNodes();

    std::vector<std::shared_ptr<Node>> roots_;
    // Live components in order of creation; destroyed ones are pruned at the end of each frame.
    std::vector<std::weak_ptr<Component>> components_;
    std::vector<std::weak_ptr<Component>> pendingStart_;
    std::vector<Ref<Object>> pendingDestroy_;
    std::vector<std::weak_ptr<Component>> pendingAwake_;
    int awakeBatchDepth_ = 0;
    std::optional<std::string> pendingScene_;
    std::string activeSceneName_{kDefaultSceneName};
    PhaseHooks hooks_;
    RoutineRunner routines_;
    bool inFrame_ = false;
};

} // namespace plat
