/*
 * Connects three toggles to stored boolean settings and opens or closes the panel on events. Awake
 * binds each toggle through BindToggle, which records the listener's token in bindings, and
 * OnDestroy walks that list to detach them.
 */
#include "meta/panels/SettingsPanel.h"

#include <string>

#include "foundation/persistence/AudioSettingSavable.h"
#include "foundation/persistence/MusicSettingSavable.h"
#include "foundation/persistence/VibrationsSettingSavable.h"
#include "meta/panels/ButtonFeedback.h"
#include "platform/core/Application.h"
#include "platform/log/Log.h"

namespace sr {

void SettingsPanel::Awake() {
    BindToggleToBoolSavable<MusicSettingSavable>(musicSettingToggle);
    BindToggleToBoolSavable<AudioSettingSavable>(audioSettingToggle);
    BindToggleToBoolSavable<VibrationsSettingSavable>(vibrationsSettingToggle);
    subscriptions_.Add<&SettingsPanel::OnBackToHomeRequested>(this);
    subscriptions_.Add<&SettingsPanel::OnSettingsPanelRequested>(this);
    subscriptions_.Add<&SettingsPanel::OnEscapeClicked>(this);
    platform::Application::SetTargetFrameRate(TargetFrameRate);
}

void SettingsPanel::OnDestroy() {
    for (const Binding& binding : bindings) {
        // A toggle may be destroyed before the panel; its handle then yields null and there is
        // nothing left to detach.
        if (platform::Toggle* toggle = binding.toggle.Get()) toggle->onValueChanged().RemoveListener(binding.token);
    }
    bindings.clear();
    Panel::OnDestroy();
}

void SettingsPanel::BindToggle(const platform::Handle<platform::Toggle>& toggle, SavableOf savable) {
    platform::Toggle* control = toggle.Get();
    if (control == nullptr) {
        platform::Log::Warning("[SettingsPanel] " + std::string(GetName()) + ": no toggle is set for " +
                               std::string(savable().ClassName()));
        return;
    }
    // Set silently and before the listener is added, so showing the stored value neither writes it
    // back nor plays a click.
    control->SetIsOnWithoutNotify(savable().Value());
    // Captures only the function that finds the savable, not the panel or a reference to the
    // savable.
    const auto token = control->onValueChanged().AddListener([savable](bool on) {
        savable().SetValue(on);
        ButtonFeedback::PlayClick();
    });
    bindings.push_back({toggle, token});
}

void SettingsPanel::OnSettingsPanelRequested(const SettingsPanelRequested&) { Show(true); }

void SettingsPanel::OnBackToHomeRequested(const BackToHomeRequested&) {
    ButtonFeedback::PlayClick();
    Hide(true);
}

}  // namespace sr
