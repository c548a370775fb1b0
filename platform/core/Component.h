#pragma once

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineHandle.h"

#include <memory>
#include <string>
#include <string_view>

namespace plat {

class Node;

// Behaviour attached to a node. Lifecycle, every callback guarded (an exception is logged and the rest of
// the frame goes on):
//   Awake       inside Node::AddComponent (or when the enclosing AwakeBatch ends), once, whether or not
//               the node is active;
//   OnEnable    whenever the component becomes enabled on a node active in the hierarchy (also right
//               after Awake when it already is);
//   Start       once, in the start phase of the first frame in which it is enabled on an active node;
//   Update      every frame after Start, while enabled on an active node;
//   OnDisable   whenever it stops being enabled on an active node, and before OnDestroy;
//   OnDestroy   when it, or its node, is destroyed (only after Awake).
class Component : public Object {
public:
    ~Component() override;

    // The owner node; empty before the component is attached.
    [[nodiscard]] Ref<Node> node() const;

    // A component is named like its node.
    [[nodiscard]] const std::string& name() const override;
    void SetName(std::string name) override;

    [[nodiscard]] bool enabled() const noexcept { return enabled_; }
    void SetEnabled(bool enabled);
    [[nodiscard]] bool isActiveAndEnabled() const;

    // Starts a routine hosted by this component and runs it up to its first wait. Refused (an error is
    // logged, the routine is discarded) while the node is not active in the hierarchy.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& routine);
    void StopAllRoutines();

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The application gained or lost the focus (World::NotifyApplicationFocus); active components only.
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}

    void DestroyNow() override;

private:
    friend class Node;
    friend class World;
    friend class RoutineRunner;

    void AttachTo(const std::shared_ptr<Node>& owner);
    // Awake, then OnEnable when the component is already enabled on an active node.
    void RunAwake();
    void RunStart();
    void RunUpdate();
    void RunApplicationFocus(bool hasFocus);
    // Calls OnEnable or OnDisable when isActiveAndEnabled no longer matches what was last reported, and
    // ends the routines when the node is no longer active.
    void RefreshEnabledState();
    [[nodiscard]] bool IsOnActiveNode() const;
    [[nodiscard]] bool awoken() const noexcept { return awoken_; }
    [[nodiscard]] bool started() const noexcept { return started_; }
    // Runs one of the callbacks above inside a guard naming the callback, the type and the node.
    template <class Fn>
    void Invoke(Fn&& callback, std::string_view callbackName);

    std::weak_ptr<Node> owner_;
    bool enabled_ = true;
    bool attached_ = false;
    bool awoken_ = false;
    bool reportedEnabled_ = false;
    bool started_ = false;
    bool destroying_ = false;
};

} // namespace plat
