#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/async/Routine.h"
#include "platform/async/RoutineScheduler.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace platform {

class GameObject;
class Transform;
class Collider;
struct Collision;

// Base of every scene component. The engine calls the virtual callbacks below
// at fixed moments; the order for one component is:
//
//   Awake -> OnEnable -> Start -> { FixedUpdate / physics callbacks ->
//   Update -> LateUpdate }* -> OnDisable -> OnDestroy
//
// Awake runs when the component first exists on an object active in the
// scene (at once when added to or instantiated as an active object, else when
// the object is first activated); OnEnable follows Awake and every later
// enabling; Start runs once, at the start of the first frame in which the
// component is active and enabled, before any FixedUpdate or Update of that
// frame. Each frame, components are called in creation order (scene objects
// in creation order, components of one object in the order they were added).
// OnDisable runs on disabling, on deactivation of the object, and before
// OnDestroy. OnDestroy runs only for components that were awoken. See Scene
// for the phases of a frame.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    // The scene object's name (components have none of their own).
    std::string_view GetName() const override;

    bool enabled() const { return enabled_; }
    // Enabling and disabling call OnEnable / OnDisable when the object is active.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Starts a routine owned by this component; it runs at once up to its
    // first wait, stops when the object is destroyed or deactivated.
    RoutineHandle StartRoutine(Routine routine, std::string label = {});
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // The copy of this component for instantiation, or null when it cannot be
    // copied. Derive from Cloneable<Derived, Base> to make a component copyable.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

    // --- engine callbacks ---
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnApplicationFocus(bool hasFocus) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    // Copies the component's settings, not its place: the copy belongs to no
    // object until instantiation attaches it, and has not been awoken.
    Component(const Component& other)
        : Object(other), enabled_(other.enabled_), ownCallbacks_(other.ownCallbacks_), ownCallbacksKnown_(other.ownCallbacksKnown_) {}

private:
    friend class GameObject;
    friend class Scene;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool started_ = false;
    bool destroyQueued_ = false;
    // Which frame callbacks the component's type overrides (Scene::OwnCallbacks),
    // found once; a copy is of the same type and takes it along.
    std::uint32_t ownCallbacks_ = 0;
    bool ownCallbacksKnown_ = false;
};

// Gives a component the copy its instantiation needs.
//   class Spinner : public platform::Cloneable<Spinner> { ... };
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace platform
