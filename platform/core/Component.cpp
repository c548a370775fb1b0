/*
 * Drives a component through its lifecycle callbacks and keeps them paired and in order. Changes
 * to the enabled flag go through RefreshEnabledState, which compares the wanted state with the
 * last reported one and calls back only on a difference. The awoken, started and destroying flags
 * are set before the callbacks they belong to, so calls made from inside a callback already see
 * the new state.
 */
#include "platform/core/Component.h"

#include "platform/core/Console.h"
#include "platform/core/Guard.h"
#include "platform/core/Node.h"
#include "platform/core/TypeName.h"
#include "platform/core/World.h"

#include <string>
#include <typeinfo>
#include <utility>

namespace plat {

template <class Fn>
void Component::Invoke(Fn&& callback, std::string_view callbackName) {
    // The context is built only when the callback throws: lifecycle callbacks run every frame.
    Guard::Run(std::forward<Fn>(callback), [&] {
        Guard::ReportCurrentException(std::string(callbackName) + " of " + DemangledName(typeid(*this)) +
                                      " on '" + name() + "'");
    });
}

Component::~Component() = default;

Ref<Node> Component::node() const {
    return Ref<Node>(owner_.lock());
}

const std::string& Component::name() const {
    const auto owner = owner_.lock();
    return owner ? owner->name() : Object::name();
}

void Component::SetName(std::string name) {
    if (const auto owner = owner_.lock()) {
        owner->SetName(std::move(name));
    } else {
        Object::SetName(std::move(name));
    }
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    RefreshEnabledState();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !IsDestroyed() && IsOnActiveNode();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // destroying_ also refuses routines started from OnDisable or OnDestroy, which run after
    // DestroyNow has stopped the existing ones.
    if (IsDestroyed() || destroying_ || !IsOnActiveNode()) {
        Console::Error("Routine not started: '" + name() + "' (" + DemangledName(typeid(*this)) +
                       ") is not on a node active in the hierarchy");
        return {};
    }
    return World::Instance().routines_.Start(std::static_pointer_cast<Component>(shared_from_this()),
                                             std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& routine) {
    World::Instance().routines_.Stop(routine, *this);
}

void Component::StopAllRoutines() {
    World::Instance().routines_.StopAll(*this);
}

void Component::AttachTo(const std::shared_ptr<Node>& owner) {
    owner_ = owner;
    attached_ = true;
}

void Component::RunAwake() {
    // Set first, so a component whose Awake throws still gets OnDestroy later. One that disables
    // itself in Awake gets no OnEnable from the refresh below.
    awoken_ = true;
    Invoke([this] { Awake(); }, "Awake");
    RefreshEnabledState();
}

void Component::RunStart() {
    started_ = true;
    Invoke([this] { Start(); }, "Start");
}

void Component::RunUpdate() {
    Invoke([this] { Update(); }, "Update");
}

void Component::RunApplicationFocus(bool hasFocus) {
    Invoke([&] { OnApplicationFocus(hasFocus); }, "OnApplicationFocus");
}

void Component::RefreshEnabledState() {
    if (!awoken_ || IsDestroyed() || destroying_) {
        return;
    }
    // Only an inactive node ends the routines; disabling the component alone leaves them running.
    if (!IsOnActiveNode()) {
        StopAllRoutines();
    }
    const bool shouldBeEnabled = isActiveAndEnabled();
    if (shouldBeEnabled == reportedEnabled_) {
        return;
    }
    // Recorded before the callback: if OnEnable disables the component, the nested refresh sees
    // true against false and calls OnDisable.
    reportedEnabled_ = shouldBeEnabled;
    if (shouldBeEnabled) {
        Invoke([this] { OnEnable(); }, "OnEnable");
    } else {
        Invoke([this] { OnDisable(); }, "OnDisable");
    }
}

bool Component::IsOnActiveNode() const {
    const auto owner = owner_.lock();
    return owner && !owner->IsDestroyed() && owner->activeInHierarchy();
}

void Component::DestroyNow() {
    if (IsDestroyed() || destroying_) {
        return;
    }
    // Holds the object until this function returns, even if a callback or the removal from the
    // node releases the last other reference.
    const auto keepAlive = shared_from_this();
    // A nested DestroyNow now returns at once, and RefreshEnabledState no longer reports changes.
    destroying_ = true;
    StopAllRoutines();
    if (reportedEnabled_) {
        reportedEnabled_ = false;
        Invoke([this] { OnDisable(); }, "OnDisable");
    }
    if (awoken_) {
        Invoke([this] { OnDestroy(); }, "OnDestroy");
    }
    MarkDestroyed();
    if (const auto owner = owner_.lock()) {
        owner->RemoveComponent(*this);
    }
}

} // namespace plat
