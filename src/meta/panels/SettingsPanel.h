#pragma once

#include <vector>

#include "foundation/events/PanelRecords.h"
#include "foundation/events/Subscriptions.h"
#include "foundation/persistence/GameSettings.h"
#include "foundation/persistence/SingleValueSavable.h"
#include "meta/panels/Panel.h"
#include "platform/core/Handle.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiEvent.h"

namespace sr {

// The settings screen: three switches (music, sound, vibration) bound to
// the stored settings. The switches show the stored values when the panel is
// created; changes made elsewhere later are not mirrored on them. Opened by
// SettingsPanelRequested; closed by BackToHomeRequested, which the back key
// raises while the panel is shown. Creating it also asks the platform for
// 60 frames per second.
//
// Scene building: set content and the three toggles before activation;
// their objects are named "musicSettingToggle", "audioSettingToggle" and
// "vibrationsSettingToggle" for the runner.
class SettingsPanel final : public platform::Cloneable<SettingsPanel, Panel> {
public:
    // The frame rate the game asks for.
    static constexpr int TargetFrameRate = 60;

    platform::Handle<platform::Toggle> musicSettingToggle;
    platform::Handle<platform::Toggle> audioSettingToggle;
    platform::Handle<platform::Toggle> vibrationsSettingToggle;

    // Binds the toggles, subscribes the handlers, asks for the frame rate.
    void Awake() override;
    void OnDestroy() override;

    // Shows the stored value of TSavable (a bool savable of the settings set)
    // on `toggle` without notifying, then stores every change of the toggle
    // and plays the click. The savable is fetched at each change, since a
    // reload of the store replaces it. Any time after the toggle exists.
    template <class TSavable>
    void BindToggleToBoolSavable(const platform::Handle<platform::Toggle>& toggle) {
        BindToggle(toggle, [] () -> SingleValueSavable<bool>& { return GameSettings::Default().Get<TSavable>(); });
    }

    // Show(true).
    void OnSettingsPanelRequested(const SettingsPanelRequested& record);
    // Plays the click and hides the panel, also when it is not open.
    void OnBackToHomeRequested(const BackToHomeRequested& record);

private:
    using SavableOf = SingleValueSavable<bool>& (*)();
    void BindToggle(const platform::Handle<platform::Toggle>& toggle, SavableOf savable);

    struct Binding {
        platform::Handle<platform::Toggle> toggle;
        platform::UiEvent<bool>::Token token;
    };
    // What to unbind on destruction; a copy starts with none.
    struct Bindings : std::vector<Binding> {
        Bindings() = default;
        Bindings(const Bindings&) : std::vector<Binding>() {}
        Bindings& operator=(const Bindings&) { return *this; }
    } bindings;
    Subscriptions subscriptions_;
};

}  // namespace sr
