#pragma once

#include <vector>

#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace platform {

class Toggle;

// Makes its toggles exclusive: at most one is on. With allowSwitchOff false
// one is always on once the group has started (the first enabled member is
// switched on when none is, the later ones off when several are).
class ToggleGroup final : public Cloneable<ToggleGroup> {
public:
    ToggleGroup() = default;
    // A copy starts with no members: the copied toggles join it when enabled.
    ToggleGroup(const ToggleGroup& other) : Cloneable(other), allowSwitchOff_(other.allowSwitchOff_) {}

    bool allowSwitchOff() const { return allowSwitchOff_; }
    // Any time; does not change the toggles by itself.
    void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }

    // The enabled members on active objects, in the order they joined.
    std::vector<Toggle*> ActiveToggles() const;
    // Whether one of them is on.
    bool AnyTogglesOn() const;
    // Switches every member off (only allowed when switching off is).
    void SetAllTogglesOff(bool notify = true);

private:
    friend class Toggle;

    void Start() override;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // `toggle` went on: the others go off.
    void TurnOthersOff(const Toggle& toggle, bool notify);
    // Brings the members to the group's rule.
    void EnsureValidState();

    bool allowSwitchOff_ = false;
    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace platform
