#include "platform/scene/GameObject.h"

#include "platform/scene/Scene.h"

namespace platform {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform->owner_ = this;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Components go before the object so their handles die with it.
    while (!components_.empty()) components_.pop_back();
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* at = transform_; at != nullptr; at = at->parent()) {
        if (!at->gameObject().activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    if (scene_ == nullptr) return;
    const bool isActive = activeInHierarchy();
    if (!wasActive && isActive) scene_->Activate(*this);
    if (wasActive && !isActive) scene_->Deactivate(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component& attached = *component;
    components_.push_back(std::move(component));
    if (scene_ != nullptr) scene_->liveDirty_ = true;
    if (scene_ != nullptr && activeInHierarchy()) scene_->AwakeAndEnable(attached);
}

}  // namespace platform
