/*
 * Keeps an object's components and its cached active state in step with the hierarchy and the
 * scene. SetActive changes the object's own flag, refreshes the cached state of the subtree and
 * only then has the scene run callbacks, which therefore read settled values. Attach takes
 * ownership of a component and enters it in the scene's frame index.
 */
#include "platform/scene/GameObject.h"

#include "platform/scene/Scene.h"

namespace platform {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform->owner_ = this;
    // The Transform is always components_[0]; Scene::CopyTree relies on that.
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Components go before the object so their handles die with it.
    while (!components_.empty()) components_.pop_back();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* const parent = transform_->parent();
    const bool active = activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
    if (active == activeInHierarchy_) return;
    activeInHierarchy_ = active;
    for (Transform* child : transform_->children()) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    if (scene_ == nullptr) return;
    const bool isActive = activeInHierarchy();
    // Under an inactive parent both values are false, so the flag is stored and nothing is called.
    if (!wasActive && isActive) scene_->Activate(*this);
    if (wasActive && !isActive) scene_->Deactivate(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component& attached = *component;
    components_.push_back(std::move(component));
    if (scene_ != nullptr) {
        scene_->liveDirty_ = true;
        scene_->Index(attached);
    }
    if (scene_ != nullptr && activeInHierarchy()) scene_->AwakeAndEnable(attached);
}

}  // namespace platform
