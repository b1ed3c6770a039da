/*
 * Ties the Toggle on the same object to the stored simulated-ads setting: creation copies the
 * setting to the control, and later changes flow back through a listener.
 */
#include "services/ads/FakeAdsToggle.h"

#include <string>

#include "foundation/persistence/FakeAdsSavable.h"
#include "foundation/persistence/GameSettings.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace sr {

void FakeAdsToggle::Awake() {
    toggle = platform::Handle<platform::Toggle>(gameObject().GetComponent<platform::Toggle>());
    platform::Toggle* control = toggle.Get();
    if (control == nullptr) {
        platform::Log::Warning("[FakeAdsToggle] " + std::string(GetName()) + ": no Toggle on the object");
        return;
    }
    // Set before the listener is added and without notifying, so showing the stored value does not
    // write it back.
    control->SetIsOnWithoutNotify(GameSettings::Default().Get<FakeAdsSavable>().Value());
    changeToken = control->onValueChanged().AddListener([this](bool isOn) { OnValueChanged(isOn); });
}

void FakeAdsToggle::OnDestroy() {
    // The listener captures this component, so it must not outlive it.
    if (platform::Toggle* control = toggle.Get()) control->onValueChanged().RemoveListener(changeToken);
}

void FakeAdsToggle::OnValueChanged(bool isOn) { GameSettings::Default().Get<FakeAdsSavable>().SetValue(isOn); }

}  // namespace sr
