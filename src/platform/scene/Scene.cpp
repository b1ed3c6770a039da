/*
 * Owns the objects of a scene and decides when each component callback runs. Creating, copying and
 * attaching enter components with frame callbacks in framed_, ordered by creation; RefreshLive
 * sorts the live ones into one list per phase when liveDirty_ is set, and the Run methods walk
 * those lists. Destroy only queues, and FlushDestroyed carries the destruction out. Callbacks may
 * create, destroy or deactivate things, so the work lists built for them carry ObjectRefs that
 * tell which entries are still alive. Templates keeps its scene-less objects in a separate store.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/CloneContext.h"
#include "platform/log/Log.h"
#include "platform/scene/DestroyHooks.h"

namespace platform {
namespace {
// Owns nothing: SetCurrentScene sets it, and the destructor of the scene it points to clears it.
Scene* g_currentScene = nullptr;

// Holds the templates in creation order, so a size noted earlier marks where the later ones begin.
std::vector<std::unique_ptr<GameObject>>& templateStore() {
    static std::vector<std::unique_ptr<GameObject>> store;
    return store;
}
}  // namespace

Scene::Scene(int buildIndex) : buildIndex_(buildIndex) {}

Scene::~Scene() {
    // The Engine tears a scene down before deleting it, which empties objects_; this serves a
    // scene that is deleted without that step.
    if (!objects_.empty()) Teardown();
    if (g_currentScene == this) g_currentScene = nullptr;
}

Scene* Scene::Current() { return g_currentScene; }

// The name is the owning object's: for an object Door and the text "no key" the line reads "[Door]
// Exception in Start: no key".
void Scene::ReportCallbackError(Component& component, std::string_view phase, std::string_view what) {
    Log::Error("[" + std::string(component.GetName()) + "] Exception in " + std::string(phase) + ": " +
               std::string(what));
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    liveDirty_ = true;
    objects_.push_back(std::make_unique<GameObject>(std::move(name), this));
    GameObject& created = *objects_.back();
    // Numbered before Index, which sorts by this value. The counter only grows, so a new object
    // sorts after the existing ones.
    created.sceneOrder_ = nextObjectOrder_++;
    Index(*created.transform_);
    if (parent != nullptr) created.transform().SetParent(parent, false);
    return created;
}

// Scans in creation order, so of two active objects with the same name the older is returned. An
// object queued by Destroy is no longer found, although it lives until the flush.
GameObject* Scene::Find(std::string_view name) const {
    for (const auto& object : objects_) {
        if (object->name_ == name && object->activeInHierarchy() && !object->destroyQueued_) return object.get();
    }
    return nullptr;
}

// Looks at the owner only: it must belong to this scene, be active in the hierarchy and not be
// queued for destruction. The component's own enabled_ and destroyQueued_ flags play no part.
bool Scene::Lists(const Component& component) const {
    const GameObject* const owner = component.owner_;
    return owner != nullptr && owner->scene_ == this && owner->activeInHierarchy_ && !owner->destroyQueued_;
}

// Different owners compare by sceneOrder_ alone; components of one object compare by their place
// in its list, found by a scan. Both need an owner, and the owners must share a scene, since each
// scene counts for itself.
bool Scene::CreatedBefore(const Component& a, const Component& b) {
    const GameObject& ownerA = *a.owner_;
    const GameObject& ownerB = *b.owner_;
    if (&ownerA != &ownerB) return ownerA.sceneOrder_ < ownerB.sceneOrder_;
    for (const auto& component : ownerA.components_) {
        if (component.get() == &a) return true;
        if (component.get() == &b) return false;
    }
    return false;
}

void Scene::AwakeAndEnable(Component& component) {
    const ObjectRef ref = component.Ref();
    if (!component.awoken_) {
        // Marked before the call, so an activation from inside Awake cannot awake the component
        // again. A disabled component is awoken too; only OnEnable waits for enabled_.
        component.awoken_ = true;
        Call(component, [](Component& c) { c.Awake(); }, "Awake");
        // Awake may have destroyed or deactivated its own object.
        if (Object::Find(ref) == nullptr) return;
    }
    // Tested after Awake, which may have disabled the component, or reactivated its object and so
    // had OnEnable called already.
    if (component.enabled_ && !component.enableCalled_ && component.owner_->activeInHierarchy()) {
        component.enableCalled_ = true;
        Call(component, [](Component& c) { c.OnEnable(); }, "OnEnable");
    }
}

void Scene::Activate(GameObject& object) {
    liveDirty_ = true;
    if (!object.activeInHierarchy()) return;
    const ObjectRef self = object.Ref();
    // By index and by reference: callbacks may add components or destroy things.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        AwakeAndEnable(*object.components_[i]);
        // A callback may have switched the object off again; the components not yet reached and
        // the children are then left to the next activation.
        if (Object::Find(self) == nullptr || !object.activeInHierarchy()) return;
    }
    // References are noted first, since a callback in one child may move or destroy its siblings.
    // A child whose own flag is off returns at the top of Activate.
    std::vector<ObjectRef> children;
    for (Transform* child : object.transform_->children()) children.push_back(child->gameObject().Ref());
    for (ObjectRef ref : children) {
        if (auto* child = static_cast<GameObject*>(Object::Find(ref))) Activate(*child);
    }
}

void Scene::Deactivate(GameObject& object) {
    liveDirty_ = true;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        RoutineScheduler::Instance().StopOwnedBy(component.Ref());
        if (component.enableCalled_) {
            component.enableCalled_ = false;
            Call(component, [](Component& c) { c.OnDisable(); }, "OnDisable");
        }
    }
    std::vector<ObjectRef> children;
    for (Transform* child : object.transform_->children()) {
        // A child switched off by its own flag was inactive before its parent was, so its subtree
        // is passed over.
        if (child->gameObject().activeSelf_) children.push_back(child->gameObject().Ref());
    }
    for (ObjectRef ref : children) {
        if (auto* child = static_cast<GameObject*>(Object::Find(ref))) Deactivate(*child);
    }
}

// Copies one object and recurses into its children, so the copies are numbered depth first, parent
// before child. Nothing is awoken here: the caller remaps the references recorded in `context` and
// then activates the finished tree.
GameObject& Scene::CopyTree(const GameObject& original, Transform* parent, CloneContext& context) {
    liveDirty_ = true;
    objects_.push_back(std::make_unique<GameObject>(original.name_, this));
    GameObject& copy = *objects_.back();
    copy.sceneOrder_ = nextObjectOrder_++;
    Index(*copy.transform_);
    copy.tag_ = original.tag_;
    copy.activeSelf_ = original.activeSelf_;
    // Pairs original and copy for the caller's Remap. The Transform needs its own entry because
    // the component loop below skips it.
    context.Map(original.Ref(), copy.Ref());
    context.Map(original.transform_->Ref(), copy.transform_->Ref());
    Transform& from = *original.transform_;
    Transform& to = *copy.transform_;
    to.localPosition_ = from.localPosition_;
    to.localRotation_ = from.localRotation_;
    to.localScale_ = from.localScale_;
    // The copy joins its parent's children only once its own tree is made:
    // a parent inside the original's tree (a copy placed under the original
    // itself) must not see the copy while the original's children are read.
    if (parent != nullptr) to.parent_ = parent;
    to.Touch();
    // Can be computed directly, because a parent is complete in this respect before its children
    // are copied.
    copy.activeInHierarchy_ = copy.activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
    // Starts at 1: the Transform at index 0 was made by the GameObject constructor, and its values
    // were copied above.
    for (std::size_t i = 1; i < original.components_.size(); ++i) {
        const Component& component = *original.components_[i];
        std::unique_ptr<Component> cloned = component.Clone();
        if (!cloned) {
            Log::Error("[Instantiate] A component of '" + original.name_ + "' cannot be copied and was left out");
            continue;
        }
        // The owner must be set before Index, which reads the creation number from it.
        cloned->owner_ = &copy;
        context.Map(component.Ref(), cloned->Ref());
        Index(*cloned);
        copy.components_.push_back(std::move(cloned));
    }
    for (Transform* child : from.children()) CopyTree(child->gameObject(), &to, context);
    if (parent != nullptr) parent->children_.push_back(&to);
    return copy;
}

// Builds the whole copy, remaps its references and only then activates it, so that Awake meets a
// complete tree. Only the root is renamed: a copy of Coin becomes Coin(Clone), while its children
// keep their names.
GameObject& Scene::Instantiate(const GameObject& original, Transform* parent) {
    GameObject* root;
    {
        // The context ends with this block, before a callback of the copy can run and instantiate
        // something itself.
        CloneContext context;
        root = &CopyTree(original, parent, context);
        context.Remap();
    }
    root->name_ = original.name_ + "(Clone)";
    if (root->activeInHierarchy()) Activate(*root);
    return *root;
}

GameObject& Scene::Instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation, Transform* parent) {
    GameObject* root;
    {
        CloneContext context;
        root = &CopyTree(original, parent, context);
        context.Remap();
    }
    root->name_ = original.name_ + "(Clone)";
    // Placed before activation, so Awake and OnEnable already read the requested position and
    // rotation.
    root->transform_->SetPosition(position);
    root->transform_->SetRotation(rotation);
    if (root->activeInHierarchy()) Activate(*root);
    return *root;
}

// Only queues the object, which stays alive and keeps receiving callbacks until FlushDestroyed.
// destroyQueued_ makes a second call do nothing, so the reference is queued once.
void Scene::Destroy(GameObject& object) {
    if (object.scene_ != this || object.destroyQueued_) return;
    object.destroyQueued_ = true;
    pendingDestroy_.push_back(object.Ref());
}

void Scene::Destroy(Component& component) {
    if (component.destroyQueued_ || component.owner_ == nullptr || component.owner_->scene_ != this) return;
    // The owner's transform_ is a plain pointer to this component, so removing it alone would
    // leave that pointer dangling.
    if (dynamic_cast<Transform*>(&component) != nullptr) {
        Log::Error("[Destroy] A Transform cannot be destroyed; destroy its object instead");
        return;
    }
    component.destroyQueued_ = true;
    pendingDestroy_.push_back(component.Ref());
}

// Does not ask destroyQueued_, so an object already queued can still be destroyed at once; its
// queued reference then finds nothing in FlushDestroyed.
void Scene::DestroyImmediate(GameObject& object) {
    if (object.scene_ != this) return;
    DestroyNow(object);
}

void Scene::DestroyImmediate(Component& component) {
    if (component.owner_ == nullptr || component.owner_->scene_ != this) return;
    if (dynamic_cast<Transform*>(&component) != nullptr) {
        Log::Error("[Destroy] A Transform cannot be destroyed; destroy its object instead");
        return;
    }
    DestroyComponentNow(component);
}

// Depth first, each parent before its children. Appends to `out` without clearing it.
void Scene::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform_->children()) CollectSubtree(child->gameObject(), out);
}

void Scene::RunDestroyCallbacks(GameObject& object) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    std::vector<ObjectRef> refs;
    for (GameObject* member : subtree) {
        // Marks the whole subtree before the first callback, so Find no longer returns its members
        // and a Destroy on one of them is ignored.
        member->destroyQueued_ = true;
        for (const auto& component : member->components_) refs.push_back(component->Ref());
    }
    // First every OnDisable, then every OnDestroy, so destruction callbacks
    // still see the whole tree.
    for (ObjectRef ref : refs) {
        auto* component = static_cast<Component*>(Object::Find(ref));
        if (component == nullptr) continue;
        RoutineScheduler::Instance().StopOwnedBy(ref);
        if (component->enableCalled_) {
            component->enableCalled_ = false;
            Call(*component, [](Component& c) { c.OnDisable(); }, "OnDisable");
        }
    }
    for (ObjectRef ref : refs) {
        auto* component = static_cast<Component*>(Object::Find(ref));
        if (component == nullptr || !component->awoken_) continue;
        // Cleared before the call, so a nested destruction of the same object cannot run OnDestroy
        // twice. Components that were never awoken have been skipped above.
        component->awoken_ = false;
        Call(*component, [](Component& c) { c.OnDestroy(); }, "OnDestroy");
        // The second stop catches routines that OnDisable or OnDestroy started on the still active
        // object.
        RoutineScheduler::Instance().StopOwnedBy(ref);
        DestroyHooks::RunFor(ref);
    }
}

void Scene::DestroyNow(GameObject& object) {
    liveDirty_ = true;
    const ObjectRef ref = object.Ref();
    RunDestroyCallbacks(object);
    auto* alive = static_cast<GameObject*>(Object::Find(ref));
    if (alive == nullptr) return;  // a callback destroyed it already
    alive->transform_->Detach();
    alive->RefreshActiveInHierarchy();
    std::vector<GameObject*> subtree;
    // Collected afresh after the callbacks, which may have added, moved or destroyed children
    // since RunDestroyCallbacks made its own list.
    CollectSubtree(*alive, subtree);
    std::unordered_set<GameObject*> doomed(subtree.begin(), subtree.end());
    // Move them out first: deleting can run destructors that look at the scene.
    std::vector<std::unique_ptr<GameObject>> removed;
    // The stable partition keeps the surviving objects in creation order, on which Find and
    // ForEachActiveComponent depend.
    auto keep = std::stable_partition(objects_.begin(), objects_.end(),
                                      [&doomed](const auto& o) { return doomed.count(o.get()) == 0; });
    std::move(keep, objects_.end(), std::back_inserter(removed));
    objects_.erase(keep, objects_.end());
    // Children before parents: no object outlives the transform it hangs from.
    for (auto it = removed.rbegin(); it != removed.rend(); ++it) it->reset();
}

void Scene::DestroyComponentNow(Component& component) {
    liveDirty_ = true;
    const ObjectRef ref = component.Ref();
    RoutineScheduler::Instance().StopOwnedBy(ref);
    if (component.enableCalled_) {
        component.enableCalled_ = false;
        Call(component, [](Component& c) { c.OnDisable(); }, "OnDisable");
    }
    // OnDisable may have destroyed the component, so its reference is looked up before `component`
    // is touched again; the same holds after OnDestroy.
    if (Object::Find(ref) == nullptr) return;
    if (component.awoken_) {
        component.awoken_ = false;
        Call(component, [](Component& c) { c.OnDestroy(); }, "OnDestroy");
        DestroyHooks::RunFor(ref);
    }
    if (Object::Find(ref) == nullptr) return;
    GameObject* owner = component.owner_;
    auto& list = owner->components_;
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    if (found != list.end()) {
        // Moved out first, so the owner's list no longer contains the component when its
        // destructor runs at the end of this block.
        std::unique_ptr<Component> doomed = std::move(*found);
        list.erase(found);
    }
}

// Works in rounds: each takes the whole queue, and what its callbacks queue forms the next round,
// until nothing is left.
void Scene::FlushDestroyed() {
    while (!pendingDestroy_.empty()) {
        std::vector<ObjectRef> batch;
        batch.swap(pendingDestroy_);
        for (ObjectRef ref : batch) {
            Object* object = Object::Find(ref);
            // If a parent and its child are both queued, destroying the parent first takes the
            // child along, and the child's reference ends here.
            if (object == nullptr) continue;
            if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
                DestroyNow(*gameObject);
            } else if (auto* component = dynamic_cast<Component*>(object)) {
                DestroyComponentNow(*component);
            }
        }
    }
}

void Scene::Teardown() {
    tearingDown_ = true;
    liveDirty_ = true;
    std::vector<ObjectRef> roots;
    for (const auto& object : objects_) {
        if (object->transform_->parent() == nullptr) roots.push_back(object->Ref());
    }
    // Every OnDisable of the scene, then every OnDestroy, then the memory.
    std::vector<ObjectRef> components;
    for (const auto& object : objects_) {
        object->destroyQueued_ = true;
        for (const auto& component : object->components_) components.push_back(component->Ref());
    }
    for (ObjectRef ref : components) {
        auto* component = static_cast<Component*>(Object::Find(ref));
        if (component == nullptr) continue;
        RoutineScheduler::Instance().StopOwnedBy(ref);
        if (component->enableCalled_) {
            component->enableCalled_ = false;
            Call(*component, [](Component& c) { c.OnDisable(); }, "OnDisable");
        }
    }
    for (ObjectRef ref : components) {
        auto* component = static_cast<Component*>(Object::Find(ref));
        if (component == nullptr || !component->awoken_) continue;
        component->awoken_ = false;
        Call(*component, [](Component& c) { c.OnDestroy(); }, "OnDestroy");
        RoutineScheduler::Instance().StopOwnedBy(ref);
        DestroyHooks::RunFor(ref);
    }
    // Objects created by destruction callbacks go too; unlink before deleting.
    pendingDestroy_.clear();
    std::vector<std::unique_ptr<GameObject>> removed;
    removed.swap(objects_);
    // Every link is cut before the first object is deleted, so no transform still points to one
    // already freed. Without a parent, an object's active state is just its own flag.
    for (auto& object : removed) {
        object->transform_->parent_ = nullptr;
        object->transform_->Touch();
        object->transform_->children_.clear();
        object->activeInHierarchy_ = object->activeSelf_;
    }
    for (auto it = removed.rbegin(); it != removed.rend(); ++it) it->reset();
    // The index holds plain pointers to the components just deleted.
    framed_.clear();
    systemOrder_.clear();
    systems_.clear();
    tearingDown_ = false;
}

// Answers from the component itself after the first call. The copy constructor of Component passes
// the value on, so a clone of an indexed component needs no lookup by type.
std::uint32_t Scene::OwnCallbacks(Component& component) {
    if (component.ownCallbacksKnown_) return component.ownCallbacks_;
    component.ownCallbacks_ = TypeCallbacks(component);
    component.ownCallbacksKnown_ = true;
    return component.ownCallbacks_;
}

// Finds which frame callbacks the dynamic type overrides, once per type. With GCC, the function a
// virtual call would reach is compared with Component's own, so a type overriding only Update
// yields UpdateCallback alone; elsewhere AnyCallback is returned without a comparison. Must not be
// reached from a component's constructor, where typeid still names the class under construction
// and the wrong answer would be kept.
std::uint32_t Scene::TypeCallbacks(Component& component) {
#if defined(__GNUC__) && !defined(__clang__)
    // Never destroyed, like the registry: objects that outlive main may still be walked.
    static auto* const known = new std::unordered_map<const std::type_info*, std::uint32_t>;
    const auto [found, added] = known->try_emplace(&typeid(component), 0u);
    if (added) {
        // The function a virtual call would reach, against the base's own.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
        using Entry = void (*)(Component*);
        std::uint32_t own = 0;
        if (Entry(component.*(&Component::Start)) != Entry(&Component::Start)) own |= StartCallback;
        if (Entry(component.*(&Component::FixedUpdate)) != Entry(&Component::FixedUpdate)) own |= FixedUpdateCallback;
        if (Entry(component.*(&Component::Update)) != Entry(&Component::Update)) own |= UpdateCallback;
        if (Entry(component.*(&Component::LateUpdate)) != Entry(&Component::LateUpdate)) own |= LateUpdateCallback;
#pragma GCC diagnostic pop
        found->second = own;
    }
    return found->second;
#else
    return AnyCallback;
#endif
}

// Enters a component in framed_, unless its type overrides no frame callback; such a component
// costs the frame walks nothing and is still reached by the focus and pause broadcasts.
void Scene::Index(Component& component) {
    const std::uint32_t callbacks = OwnCallbacks(component) & FrameCallbacks;
    if (callbacks == 0) return;
    const std::uint64_t order = component.owner_->sceneOrder_;
    // Usually the newest object; a component added to an older one goes
    // after that object's others.
    auto at = framed_.end();
    // With orders 0, 1, 1, 3 in the list, a component of order 1 goes in at index 3, behind the
    // two of its object; one of order 3 or more is appended.
    if (!framed_.empty() && framed_.back().objectOrder > order) {
        at = std::upper_bound(framed_.begin(), framed_.end(), order,
                              [](std::uint64_t value, const IndexEntry& entry) { return value < entry.objectOrder; });
    }
    framed_.insert(at, IndexEntry{{&component, component.Ref(), callbacks}, order});
}

void Scene::RefreshLive() {
    if (!liveDirty_) return;
    // A walk further up the stack still reads the old buffers. Moving the lists aside keeps that
    // storage alive until the outermost walk ends.
    if (walkDepth_ > 0) retiredLive_.push_back(std::move(phases_));
    for (auto& list : phases_) list.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < framed_.size(); ++i) {
        const IndexEntry entry = framed_[i];
        if (Object::Find(entry.live.ref) == nullptr) continue;
        // Compacts in place: `kept` never passes `i`, so no unread entry is overwritten. Of five
        // entries with the second one dead, four remain in their old order.
        framed_[kept++] = entry;
        const Component& component = *entry.live.component;
        // An inactive component stays in framed_ and is only left out of the phase lists; Activate
        // marks them dirty, and the next rebuild lists it again.
        if (!component.owner_->activeInHierarchy_) continue;
        const std::uint32_t callbacks = entry.live.callbacks;
        // Listed even if the type has no Start, because the start pass must set started_, without
        // which the other phases skip the component.
        if (!component.started_) phases_[StartPhase].push_back(entry.live);
        if ((callbacks & FixedUpdateCallback) != 0) phases_[FixedUpdatePhase].push_back(entry.live);
        if ((callbacks & UpdateCallback) != 0) phases_[UpdatePhase].push_back(entry.live);
        if ((callbacks & LateUpdateCallback) != 0) phases_[LateUpdatePhase].push_back(entry.live);
    }
    framed_.resize(kept);
    liveDirty_ = false;
}

// Visits each listed component that is alive, enabled and on an active object when its turn comes.
// The caller keeps the array in place for the whole walk, as callbacks may rebuild the phase lists
// or start walks of their own.
template <class F>
void Scene::Walk(const LiveEntry* const entries, const std::size_t count, F&& visit) {
    // Until some object is destroyed, every listed component is alive and its
    // registry lookup can be skipped.
    const std::uint64_t destroyedBefore = Object::DestroyedCount();
    ++walkDepth_;
    for (std::size_t i = 0; i < count; ++i) {
        const LiveEntry& entry = entries[i];
        // One destruction anywhere turns the lookup on for the rest of this walk; the stored
        // pointer is then followed only if the reference still resolves.
        if (Object::DestroyedCount() != destroyedBefore && Object::Find(entry.ref) == nullptr) continue;
        Component& component = *entry.component;
        // Asked at each turn, so a component disabled by an earlier callback is skipped in this
        // same walk. That is why SetEnabled need not mark the lists dirty.
        if (!component.enabled_ || component.owner_ == nullptr || !component.owner_->activeInHierarchy_) continue;
        visit(component, entry.callbacks);
    }
    // Only the outermost walk frees the retired lists; a nested one would pull them from under the
    // walks around it.
    if (--walkDepth_ == 0) retiredLive_.clear();
}

template <class F>
void Scene::ForEachComponent(F&& visit, Phase phase) {
    RefreshLive();
    // The list as it is now: callbacks may create, destroy or (de)activate as
    // they run; what they create waits for the next walk, and a rebuilt list
    // does not disturb this one (its buffer is retired, not freed).
    const std::vector<LiveEntry>& list = phases_[phase];
    Walk(list.data(), list.size(), visit);
}

// Builds its own list from objects_, because framed_ lacks components without frame callbacks, and
// those may still handle focus or pause.
template <class F>
void Scene::ForEachActiveComponent(F&& visit) {
    std::vector<LiveEntry> listed;
    for (const auto& object : objects_) {
        if (!object->activeInHierarchy_) continue;
        for (const auto& component : object->components_) {
            listed.push_back({component.get(), component->Ref(), OwnCallbacks(*component)});
        }
    }
    Walk(listed.data(), listed.size(), visit);
}

void Scene::RunStartPass() {
    // Components created by a Start start in the same pass, as long as there are any.
    for (int pass = 0; pass < 8; ++pass) {
        RefreshLive();
        std::vector<LiveEntry>& waiting = phases_[StartPhase];
        // Just rebuilt or untouched since: every listed component is alive.
        const auto started = [](const LiveEntry& entry) { return entry.component->started_; };
        // Erasing shifts the entries, so it is done only while no walk reads the list; inside a
        // walk the started entries stay and are merely tested.
        if (walkDepth_ == 0) {
            std::erase_if(waiting, started);
            if (waiting.empty()) break;
        } else if (std::all_of(waiting.begin(), waiting.end(), started)) {
            break;
        }
        bool startedAny = false;
        ForEachComponent(
            [&](Component& component, std::uint32_t own) {
                // Started entries can still be listed when this runs inside another walk, and a
                // nested pass may have started one since.
                if (component.started_) return;
                component.started_ = true;
                startedAny = true;
                if ((own & StartCallback) != 0) Call(component, [](Component& c) { c.Start(); }, "Start");
            },
            StartPhase);
        // Disabled components stay listed but are not visited, so the list can be non-empty with
        // nothing left to start.
        if (!startedAny) break;
    }
}

void Scene::RunFixedUpdate() {
    ForEachComponent(
        [](Component& component, std::uint32_t) {
            // A component created after this frame's start pass is not started yet, so it gets no
            // FixedUpdate, Update or LateUpdate before a later pass has reached it.
            if (component.started_) Call(component, [](Component& c) { c.FixedUpdate(); }, "FixedUpdate");
        },
        FixedUpdatePhase);
}

void Scene::RunSystemsFixedStep() {
    // The size is read at each turn, so a system appended during the loop is stepped as well.
    for (std::size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->FixedStep(*this);
}

void Scene::RunUpdate() {
    ForEachComponent(
        [](Component& component, std::uint32_t) {
            if (component.started_) Call(component, [](Component& c) { c.Update(); }, "Update");
        },
        UpdatePhase);
}

void Scene::RunLateUpdate() {
    ForEachComponent(
        [](Component& component, std::uint32_t) {
            if (component.started_) Call(component, [](Component& c) { c.LateUpdate(); }, "LateUpdate");
        },
        LateUpdatePhase);
}

void Scene::RunSystemsLateFrame() {
    for (std::size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->LateFrame(*this);
}

void Scene::BroadcastApplicationFocus(bool hasFocus) {
    ForEachActiveComponent(
        [hasFocus](Component& component, std::uint32_t) {
            Call(component, [hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); }, "OnApplicationFocus");
        });
}

void Scene::BroadcastApplicationPause(bool paused) {
    ForEachActiveComponent(
        [paused](Component& component, std::uint32_t) {
            Call(component, [paused](Component& c) { c.OnApplicationPause(paused); }, "OnApplicationPause");
        });
}

GameObject& Templates::Create(std::string name, Transform* parent) {
    auto& store = templateStore();
    // Without a scene the object gets no creation number, and Attach neither indexes its
    // components nor awakes them.
    store.push_back(std::make_unique<GameObject>(std::move(name), nullptr));
    GameObject& created = *store.back();
    if (parent != nullptr) created.transform().SetParent(parent, false);
    return created;
}

std::size_t Templates::Count() { return templateStore().size(); }

// Removes the templates from index `count` on: of five with a count of 3, those at 3 and 4 go. A
// count at or past the size changes nothing.
void Templates::DestroyCreatedAfter(std::size_t count) {
    auto& store = templateStore();
    if (count >= store.size()) return;
    // Gathered in full before links are cut, since a doomed template's parent may stand anywhere
    // in the store.
    std::unordered_set<GameObject*> doomed;
    for (std::size_t i = count; i < store.size(); ++i) doomed.insert(store[i].get());
    for (std::size_t i = count; i < store.size(); ++i) {
        Transform& transform = store[i]->transform();
        // A kept parent forgets a doomed child; doomed children drop their links.
        if (transform.parent_ != nullptr && doomed.count(&transform.parent_->gameObject()) == 0) transform.Detach();
        transform.parent_ = nullptr;
        transform.Touch();
        transform.children_.clear();
        store[i]->activeInHierarchy_ = store[i]->activeSelf_;
    }
    while (store.size() > count) store.pop_back();
}

// Cuts the links of every template before deleting the first, then deletes from newest to oldest.
void Templates::Clear() {
    auto& store = templateStore();
    for (auto& object : store) {
        object->transform().parent_ = nullptr;
        object->transform().Touch();
        object->transform().children_.clear();
        object->activeInHierarchy_ = object->activeSelf_;
    }
    for (auto it = store.rbegin(); it != store.rend(); ++it) it->reset();
    store.clear();
}

// Takes no ownership. LoadSceneNow passes null between tearing a scene down and deleting it, so
// destruction callbacks still find their scene through Current.
void SetCurrentScene(Scene* scene) { g_currentScene = scene; }

}  // namespace platform
