#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentCast.h"
#include "platform/scene/Transform.h"

namespace platform {

class Scene;

// A scene object: a name, a tag, an active flag, a place in the hierarchy
// (its Transform) and the components it owns. Objects of a scene are owned by
// the scene; template objects (what Instantiate copies) belong to no scene and
// receive no callbacks.
class GameObject final : public Object {
public:
    // Use Scene::CreateObject or Templates::Create; objects are never built directly.
    GameObject(std::string name, Scene* scene);
    ~GameObject() override;

    std::string_view GetName() const override { return name_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every parent up the chain active. Kept up to date by
    // SetActive and re-parenting, because every phase of every frame asks it
    // of every component.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation awakes and enables the components of the subtree that become
    // active in the hierarchy; deactivation disables them and stops their routines.
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    // Null for a template object.
    Scene* scene() const { return scene_; }
    bool IsTemplate() const { return scene_ == nullptr; }

    // Adds a component built from `args`; on an active object in a scene it
    // is awoken and enabled before this returns.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    // The first component of type T (a subclass counts), or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* found = detail::ComponentCast<T>::From(component.get())) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (auto* typed = detail::ComponentCast<T>::From(component.get())) found.push_back(typed);
        }
        return found;
    }
    // Depth first from this object; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy() && !IsTemplate()) return nullptr;
        if (auto* own = GetComponent<T>()) return own;
        for (Transform* child : transform_->children()) {
            if (auto* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* at = transform_; at != nullptr; at = at->parent()) {
            if (auto* found = at->gameObject().GetComponent<T>()) return found;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Component;
    friend class Transform;
    friend class Templates;

    void Attach(std::unique_ptr<Component> component);
    // Recomputes activeInHierarchy_ here and below after this object's flag
    // or parent changed; stops where the value stays what it was, since the
    // objects below depend on nothing else.
    void RefreshActiveInHierarchy();
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !IsTemplate() && !activeInHierarchy()) return;
        for (const auto& component : components_) {
            if (auto* typed = detail::ComponentCast<T>::From(component.get())) found.push_back(typed);
        }
        for (Transform* child : transform_->children()) child->gameObject().CollectInChildren(found, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    // activeSelf_ of this object and of every parent up the chain.
    bool activeInHierarchy_ = true;
    bool destroyQueued_ = false;
    // Place in its scene's creation order (Scene::objects_); 0 for a template.
    std::uint64_t sceneOrder_ = 0;
    Scene* scene_;
    Transform* transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform
