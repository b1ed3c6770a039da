/*
 * Connects a component to its owner object, its scene and the shared routine scheduler. SetEnabled
 * stores the flag first and calls back only on an active scene object; for an inactive one the
 * stored flag is read at its next activation. Routines are started and stopped under the
 * component's own reference, by which the scene stops them too.
 */
#include "platform/scene/Component.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {

Transform& Component::transform() const { return owner_->transform(); }

std::string_view Component::GetName() const { return owner_ != nullptr ? owner_->GetName() : std::string_view{}; }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ != nullptr && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (owner_ == nullptr || owner_->scene() == nullptr || !owner_->activeInHierarchy()) return;
    if (enabled) {
        owner_->scene()->AwakeAndEnable(*this);
    } else if (enableCalled_) {
        // Cleared before the call, so a deactivation from inside OnDisable does not call it again.
        enableCalled_ = false;
        Scene::Call(*this, [](Component& c) { c.OnDisable(); }, "OnDisable");
    }
}

RoutineHandle Component::StartRoutine(Routine routine, std::string label) {
    if (owner_ == nullptr || owner_->scene() == nullptr || !owner_->activeInHierarchy()) {
        // As in the engine: an inactive object cannot run routines.
        return {};
    }
    if (label.empty()) label = std::string(GetName());
    return RoutineScheduler::Instance().Start(std::move(routine), Ref(), false, std::move(label));
}

void Component::StopRoutine(RoutineHandle handle) { RoutineScheduler::Instance().Stop(handle); }

void Component::StopAllRoutines() { RoutineScheduler::Instance().StopOwnedBy(Ref()); }

}  // namespace platform
