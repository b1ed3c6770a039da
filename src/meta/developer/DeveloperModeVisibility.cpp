#include "meta/developer/DeveloperModeVisibility.h"

#include "foundation/persistence/DeveloperModeSavable.h"
#include "foundation/persistence/GameSettings.h"
#include "platform/scene/GameObject.h"

namespace sr {

void DeveloperModeVisibility::Awake() { subscriptions_.Add<&DeveloperModeVisibility::OnSavableChanged>(this); }

void DeveloperModeVisibility::Start() { Apply(); }

void DeveloperModeVisibility::OnSavableChanged(const SavableChanged&) { Apply(); }

void DeveloperModeVisibility::Apply() {
    // Read at each check: a reload of the store replaces the savable.
    gameObject().SetActive(GameSettings::Default().Get<DeveloperModeSavable>().Value());
}

}  // namespace sr
