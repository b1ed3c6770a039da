#pragma once

#include "foundation/events/Subscriptions.h"
#include "platform/scene/Component.h"
#include "platform/tween/Sequence.h"

namespace sr {

class CameraBlinkRequested;

// Flashes the camera's post-processing volume: each request sets the
// volume's weight to 1 and fades it to 0 over animationDuration with the
// tweens' default ease. A request during a fade completes that fade first,
// so the new one starts again from full weight.
//
// Until the render pipeline has post-processing volumes, the volume is its
// blend weight held here (volumeWeight); the renderer reads it from here.
class CameraBlink final : public platform::Cloneable<CameraBlink> {
public:
    // Seconds of one fade (game time).
    float animationDuration = 0.25f;
    // The post-processing volume's blend weight, in [0, 1].
    float volumeWeight = 0.0f;
    // The running fade; inactive between blinks. Tied to this component, so
    // it ends with it.
    platform::Sequence animationSequence;

    // Sets the volume's weight to 0.
    void InitializeVolume();

    // InitializeVolume, then subscribes.
    void Awake() override;

    // Completes a running fade, sets the weight to 1 and starts the fade to 0
    // (it moves from the next tween update on).
    void OnCameraBlinkRequested(const CameraBlinkRequested& record);

private:
    Subscriptions subscriptions_;
};

}  // namespace sr
