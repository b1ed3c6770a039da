#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneSystem.h"

namespace platform {

// The loaded scene: it owns its objects (kept in creation order) and its
// systems, and runs the phases of a frame on them. The frame loop (Engine)
// calls the phases in this order:
//
//   application notifications -> Start pass -> per physics step
//   { FixedUpdate, systems' FixedStep (physics and its contact callbacks),
//   routines waiting for the step } -> asynchronous sequences -> Update ->
//   routines waiting for the frame or for time -> tweens (TweenManager) -> LateUpdate ->
//   systems' LateFrame -> render -> destruction of what was destroyed this
//   frame -> scene replacement, when one was requested.
class Scene {
public:
    explicit Scene(int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene the engine has loaded; null before the first load.
    static Scene* Current();

    int buildIndex() const { return buildIndex_; }

    // A new active object at the origin, child of `parent` when given.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);

    // Copies `original` (a template or a scene object) with its subtree and
    // components into this scene, named with "(Clone)". Handles inside the
    // copied components that pointed into the original tree point into the
    // copy. The copy keeps the original's local pose under `parent`; the copy
    // is awoken and enabled before this returns when it is active.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    // As above, then placed at a world position and rotation.
    GameObject& Instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation,
                            Transform* parent = nullptr);

    // Destroys at the end of the current frame (after LateUpdate). Until then
    // the object still exists; afterwards every handle to it reads as none.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Destroys now, running OnDisable and OnDestroy of the subtree first.
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);

    // Components of type T on objects active in the hierarchy, in creation order.
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        for (const auto& object : objects_) {
            if (!object->activeInHierarchy() || object->destroyQueued_) continue;
            for (const auto& component : object->components_) {
                if (auto* typed = detail::ComponentCast<T>::From(component.get())) found.push_back(typed);
            }
        }
        return found;
    }
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& object : objects_) {
            if (!object->activeInHierarchy() || object->destroyQueued_) continue;
            for (const auto& component : object->components_) {
                if (auto* typed = detail::ComponentCast<T>::From(component.get())) return typed;
            }
        }
        return nullptr;
    }
    // Whether FindObjectsOfType lists `component`: it is on an object of this
    // scene that is active in the hierarchy and not queued for destruction.
    bool Lists(const Component& component) const;
    // Whether `a` comes before `b` in the order FindObjectsOfType lists
    // components (both on objects of one scene).
    static bool CreatedBefore(const Component& a, const Component& b);
    // The first active object with that name; null when none.
    GameObject* Find(std::string_view name) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // The scene's system of type T, created on first use.
    template <class T>
    T& System() {
        auto found = systems_.find(std::type_index(typeid(T)));
        if (found != systems_.end()) return static_cast<T&>(*found->second);
        auto created = std::make_unique<T>(*this);
        T& system = *created;
        systems_.emplace(std::type_index(typeid(T)), std::move(created));
        systemOrder_.push_back(&system);
        return system;
    }
    template <class T>
    T* FindSystem() const {
        auto found = systems_.find(std::type_index(typeid(T)));
        return found != systems_.end() ? static_cast<T*>(found->second.get()) : nullptr;
    }

    // --- the phases of a frame, called by Engine ---
    void RunStartPass();
    void RunFixedUpdate();
    void RunSystemsFixedStep();
    void RunUpdate();
    void RunLateUpdate();
    void RunSystemsLateFrame();
    void BroadcastApplicationFocus(bool hasFocus);
    void BroadcastApplicationPause(bool paused);
    void FlushDestroyed();
    // Destroys every object, running every destruction callback.
    void Teardown();

    // Calls one engine callback; an exception is logged with the component's
    // object name and does not stop the frame, as in the engine.
    template <class F>
    static void Call(Component& component, F&& callback, std::string_view phase) {
        try {
            callback(component);
        } catch (const std::exception& e) {
            ReportCallbackError(component, phase, e.what());
        } catch (...) {
            ReportCallbackError(component, phase, "non-standard exception");
        }
    }

    // Internal to the scene model.
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void AwakeAndEnable(Component& component);

private:
    static void ReportCallbackError(Component& component, std::string_view phase, std::string_view what);

    // Engine callbacks a component's type has code of its own for; a walk
    // for one of them reaches only the components whose callback is not
    // the base's, which does nothing.
    enum Callbacks : std::uint32_t {
        StartCallback = 1u << 0,
        FixedUpdateCallback = 1u << 1,
        UpdateCallback = 1u << 2,
        LateUpdateCallback = 1u << 3,
        FrameCallbacks = StartCallback | FixedUpdateCallback | UpdateCallback | LateUpdateCallback,
        AnyCallback = ~0u,
    };
    // The Callbacks bits of `component`'s type: kept on the component after
    // the first look, which asks TypeCallbacks.
    static std::uint32_t OwnCallbacks(Component& component);
    // The Callbacks bits of a type, worked out once per type. With GCC the
    // function a virtual call would reach is compared with the base's; other
    // compilers cannot tell, and every callback counts.
    static std::uint32_t TypeCallbacks(Component& component);

    struct LiveEntry {
        Component* component;
        ObjectRef ref;
        std::uint32_t callbacks;  // Callbacks bits of its type
    };
    // The lists a frame walks, one per frame callback, each in creation order.
    enum Phase : std::size_t { StartPhase, FixedUpdatePhase, UpdatePhase, LateUpdatePhase, PhaseCount };
    using PhaseLists = std::array<std::vector<LiveEntry>, PhaseCount>;

    // Notes a component just added to an object of this scene in framed_.
    void Index(Component& component);
    // Brings the phase lists up to date after a change.
    void RefreshLive();
    // Calls `visit` for every component of the phase's list that is still
    // alive, enabled and active, in creation order.
    template <class F>
    void ForEachComponent(F&& visit, Phase phase);
    // The same over every component of the objects active in the hierarchy.
    template <class F>
    void ForEachActiveComponent(F&& visit);
    template <class F>
    void Walk(const LiveEntry* entries, std::size_t count, F&& visit);
    GameObject& CopyTree(const GameObject& original, Transform* parent, class CloneContext& context);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void RunDestroyCallbacks(GameObject& object);
    void CollectSubtree(GameObject& object, std::vector<GameObject*>& out);

    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    // Hands out GameObject::sceneOrder_: objects_ is in that order.
    std::uint64_t nextObjectOrder_ = 1;
    // Every component of the scene's objects, active or not, whose type has
    // a frame callback, in creation order (by its object's sceneOrder_, then
    // by addition). Destroyed ones are dropped at the next rebuild.
    struct IndexEntry {
        LiveEntry live;
        std::uint64_t objectOrder;
    };
    std::vector<IndexEntry> framed_;
    // framed_ less the components of inactive objects, split by callback; the
    // Start list holds those not started yet (as of the last rebuild). Rebuilt
    // only after something was created, destroyed, activated or deactivated,
    // so a frame walks neither parked pool copies nor components with nothing
    // to do. Every destruction of a component marks the lists dirty, so the
    // pointers of a list just rebuilt are all alive.
    PhaseLists phases_;
    bool liveDirty_ = true;
    // Walks under way (a callback may start another); lists replaced while a
    // walk still reads them are kept here until the outermost walk ends.
    int walkDepth_ = 0;
    std::vector<PhaseLists> retiredLive_;
    std::vector<ObjectRef> pendingDestroy_;
    std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
    std::vector<SceneSystem*> systemOrder_;
    bool tearingDown_ = false;

    friend class GameObject;
    friend class Engine;
    friend class Templates;
};

// Template objects: trees that Instantiate copies, outside any scene. They
// live for the whole process (like the engine's assets) and get no callbacks.
class Templates {
public:
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    static std::size_t Count();
    // Destroys every template created after the first `count` (tests that
    // made their own templates leave everyone else's in place).
    static void DestroyCreatedAfter(std::size_t count);
    static void Clear();
};

}  // namespace platform
