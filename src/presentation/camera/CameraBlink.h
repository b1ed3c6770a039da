#pragma once

#include "foundation/events/Subscriptions.h"
#include "platform/core/Handle.h"
#include "platform/render/Volume.h"
#include "platform/scene/Component.h"
#include "platform/tween/Sequence.h"

namespace sr {

class CameraBlinkRequested;

// Flashes the post-processing volume on its own object: each request sets
// the volume's weight to 1 and fades it to 0 over animationDuration with the
// tweens' default ease. A request during a fade completes that fade first,
// so the new one starts again from full weight. Without a volume on the
// object the requests change nothing (said once, on creation).
class CameraBlink final : public platform::Cloneable<CameraBlink> {
public:
    // Seconds of one fade (game time).
    float animationDuration = 0.25f;
    // The volume on the same object, taken by InitializeVolume.
    platform::Handle<platform::Volume> volume;
    // The running fade; inactive between blinks. Tied to this component, so
    // it ends with it.
    platform::Sequence animationSequence;

    // Takes the volume on the same object and sets its weight to 0.
    void InitializeVolume();

    // InitializeVolume, then subscribes.
    void Awake() override;

    // Completes a running fade, sets the weight to 1 and starts the fade to 0
    // (it moves from the next frame's tween update on).
    void OnCameraBlinkRequested(const CameraBlinkRequested& record);

    // The volume's weight; 0 without a volume.
    float weight() const;

private:
    Subscriptions subscriptions_;
};

}  // namespace sr
