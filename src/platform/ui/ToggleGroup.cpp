/*
 * Keeps a group's member list and applies its rule to the toggles. Members are held by handle, so
 * one that is gone reads as null and is passed over. Switching a toggle off goes back through
 * Toggle::Set, which asks this group's rule again, so the new toggle must be on before the others
 * are told to go off.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace platform {

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> active;
    for (const Handle<Toggle>& handle : toggles_) {
        Toggle* toggle = handle.Get();
        if (toggle != nullptr && toggle->isActiveAndEnabled()) active.push_back(toggle);
    }
    return active;
}

bool ToggleGroup::AnyTogglesOn() const {
    const std::vector<Toggle*> active = ActiveToggles();
    return std::any_of(active.begin(), active.end(), [](const Toggle* t) { return t->isOn(); });
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    // The group's own rule would keep the last one on, so lift it meanwhile.
    const bool allow = allowSwitchOff_;
    allowSwitchOff_ = true;
    for (Toggle* toggle : ActiveToggles()) toggle->Set(false, notify);
    allowSwitchOff_ = allow;
}

void ToggleGroup::Start() { EnsureValidState(); }

void ToggleGroup::Register(Toggle& toggle) {
    const Handle<Toggle> handle(toggle);
    // Registering twice leaves one entry, at its first position.
    if (std::find(toggles_.begin(), toggles_.end(), handle) == toggles_.end()) toggles_.push_back(handle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    const Handle<Toggle> handle(toggle);
    // Handles of destroyed toggles are dropped in the same pass.
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                  [&](const Handle<Toggle>& h) { return h == handle || !h.Alive(); }),
                   toggles_.end());
}

void ToggleGroup::TurnOthersOff(const Toggle& toggle, bool notify) {
    // The list is a copy, so a listener that makes a toggle join or leave does not change what is
    // being walked.
    for (Toggle* other : ActiveToggles()) {
        // `toggle` is on, so the group's rule lets each other one go off.
        if (other != &toggle && other->isOn()) other->Set(false, notify);
    }
}

void ToggleGroup::EnsureValidState() {
    const std::vector<Toggle*> active = ActiveToggles();
    if (active.empty()) return;
    // With members A off, B on and C on, B stays on and C goes off.
    const auto firstOn = std::find_if(active.begin(), active.end(), [](const Toggle* t) { return t->isOn(); });
    if (firstOn == active.end()) {
        if (!allowSwitchOff_) active.front()->SetIsOn(true);
        return;
    }
    TurnOthersOff(**firstOn, true);
}

}  // namespace platform
