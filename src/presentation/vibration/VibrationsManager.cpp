/*
 * Passes vibration events on to the haptics layer; the setting is read afresh for every request,
 * so a change to it takes effect at the next one without subscribing again.
 */
#include "presentation/vibration/VibrationsManager.h"

#include "foundation/events/ServiceRecords.h"
#include "foundation/persistence/GameSettings.h"
#include "foundation/persistence/VibrationsSettingSavable.h"
#include "platform/sdk/Haptics.h"

namespace sr {

void VibrationsManager::Awake() { subscriptions_.Add<&VibrationsManager::OnVibrationRequested>(this); }

void VibrationsManager::OnVibrationRequested(const VibrationRequested& record) {
    if (!GameSettings::Default().Get<VibrationsSettingSavable>().Value()) return;
    platform::Haptics::Play(ToString(record.VibrationType), false);
}

}  // namespace sr
