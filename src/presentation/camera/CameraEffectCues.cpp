/*
 * Turns two gameplay records into camera requests: a failed level raises a shake of failedRunShake
 * and a full cart raises a blink, while other level results raise nothing.
 */
#include "presentation/camera/CameraEffectCues.h"

#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/ServiceRecords.h"
#include "foundation/events/StoreRunRecords.h"

namespace sr {

void CameraEffectCues::Awake() {
    subscriptions_.Add<&CameraEffectCues::OnLevelFinished>(this);
    subscriptions_.Add<&CameraEffectCues::OnCartFull>(this);
}

void CameraEffectCues::OnLevelFinished(const LevelFinished& record) {
    if (record.LevelResult == LevelResult::Failed) CameraShakeRequested::Raise(failedRunShake);
}

void CameraEffectCues::OnCartFull(const CartFull&) { CameraBlinkRequested::Raise(); }

}  // namespace sr
