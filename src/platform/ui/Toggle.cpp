/*
 * Keeps a toggle's state, its check mark and its group in step. Clicks and setters both end in
 * Set, which first asks whether the group lets it go off, then stores and shows the state,
 * switches the others off and notifies last. Membership follows enabling: OnEnable registers and
 * OnDisable unregisters.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace platform {

ToggleGroup* Toggle::group() const { return group_.Get(); }

Graphic* Toggle::graphic() const { return graphic_.Get(); }

void Toggle::Awake() { ShowState(); }

void Toggle::OnEnable() {
    if (ToggleGroup* group = group_.Get()) group->Register(*this);
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* group = group_.Get()) group->Unregister(*this);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->Unregister(*this);
    group_ = group;
    if (group != nullptr && isActiveAndEnabled()) {
        group->Register(*this);
        // A newcomer that is on wins over the members that were on before it.
        if (isOn_ && group->isActiveAndEnabled()) group->TurnOthersOff(*this, true);
    }
}

ToggleGroup* Toggle::ActiveGroup() const {
    ToggleGroup* group = group_.Get();
    return group != nullptr && group->isActiveAndEnabled() && isActiveAndEnabled() ? group : nullptr;
}

bool Toggle::KeptOnByGroup() const {
    const ToggleGroup* group = ActiveGroup();
    if (group == nullptr || group->allowSwitchOff() || !isOn_) return false;
    for (const Toggle* other : group->ActiveToggles()) {
        if (other != this && other->isOn()) return false;
    }
    return true;
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    if (!on && KeptOnByGroup()) return;
    // Stored before the others go off: KeptOnByGroup on the last of them must find this toggle on,
    // or it would refuse.
    isOn_ = on;
    ShowState();
    if (on) {
        if (ToggleGroup* group = ActiveGroup()) group->TurnOthersOff(*this, notify);
    }
    if (notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    ShowState();
}

void Toggle::ShowState() {
    if (Graphic* mark = graphic_.Get()) mark->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsReady()) SetIsOn(!isOn_);
}

}  // namespace platform
