/*
 * Turns a toggle's change of value into a record that the sections act on, so the tab holds no
 * reference to them.
 */
#include "meta/collection/CollectionTab.h"

#include "foundation/events/PanelRecords.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace sr {

void CollectionTab::Awake() {
    toggle = gameObject().GetComponentInChildren<platform::Toggle>(/*includeInactive=*/true);
    platform::Toggle* control = toggle.Get();
    if (control == nullptr) {
        platform::Log::Warning("[CollectionTab] " + std::string(GetName()) + ": no toggle below the tab");
        return;
    }
    // Before listening: the starting state announces nothing.
    control->SetIsOnWithoutNotify(type == CollectibleType::Currency);
    token_ = control->onValueChanged().AddListener([this](bool isOn) { OnToggleChanged(isOn); });
}

void CollectionTab::OnDestroy() {
    // The listener captures this, so it has to come off before the tab goes; when Awake() found no
    // toggle there is nothing to remove.
    if (platform::Toggle* control = toggle.Get()) control->onValueChanged().RemoveListener(token_);
}

void CollectionTab::OnToggleChanged(bool isOn) {
    if (isOn) CollectionSectionChanged::Raise(type);
}

}  // namespace sr
