#pragma once

#include "platform/core/Handle.h"
#include "platform/ui/PointerClickHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Graphic;
class ToggleGroup;

// An on/off switch. A click flips it when it is ready (see Selectable); a
// change calls onValueChanged with the new state. The optional `graphic` (the
// check mark) is enabled exactly while the toggle is on.
//
// In a ToggleGroup, switching one on switches the others off (each of them
// notifies), and a group that does not allow switching off keeps its last
// toggle on: a request to turn that one off is ignored, without notice.
class Toggle final : public Cloneable<Toggle, Selectable>, public PointerClickHandler {
public:
    bool isOn() const { return isOn_; }
    // Sets the state; notifies onValueChanged when it changes.
    void SetIsOn(bool on) { Set(on, true); }
    // Sets the state without calling onValueChanged (to show a stored value).
    // The group's rule still applies; the others it switches off do not notify either.
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    // The change event, called with the new state.
    UiEvent<bool>& onValueChanged() { return onValueChanged_; }

    ToggleGroup* group() const;
    // Joins `group` (null: none), leaving the previous one. Any time.
    void SetGroup(ToggleGroup* group);
    // Whether turning it off now would be refused by its group.
    bool KeptOnByGroup() const;

    Graphic* graphic() const;
    // The graphic shown while on; any time.
    void SetGraphic(Graphic* graphic);

    // Called by UiSystem for a click over it: flips it when it is ready.
    void OnPointerClick(const PointerEventData& event) override;

private:
    friend class ToggleGroup;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Set(bool on, bool notify);
    void ShowState();
    // The group, when it is in force (enabled on an active object).
    ToggleGroup* ActiveGroup() const;

    bool isOn_ = true;
    UiEvent<bool> onValueChanged_;
    Handle<ToggleGroup> group_;
    Handle<Graphic> graphic_;
};

}  // namespace platform
