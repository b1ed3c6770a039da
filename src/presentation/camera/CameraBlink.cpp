/*
 * Flashes a volume on request: its weight jumps to 1 and a tween brings it back to 0 over
 * animationDuration. Awake finds the volume and puts it at rest before subscribing, so a request
 * always meets a prepared handle.
 */
#include "presentation/camera/CameraBlink.h"

#include <string>

#include "foundation/events/ServiceRecords.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

namespace sr {

void CameraBlink::Awake() {
    InitializeVolume();
    subscriptions_.Add<&CameraBlink::OnCameraBlinkRequested>(this);
}

void CameraBlink::InitializeVolume() {
    volume = gameObject().GetComponent<platform::Volume>();
    if (platform::Volume* found = volume.Get()) {
        found->weight = 0.0f;
    } else {
        platform::Log::Warning("[CameraBlink] " + std::string(GetName()) + " has no volume to blink");
    }
}

// Without a volume this reports 0, the same as at rest.
float CameraBlink::weight() const {
    const platform::Volume* found = volume.Get();
    return found != nullptr ? found->weight : 0.0f;
}

void CameraBlink::OnCameraBlinkRequested(const CameraBlinkRequested&) {
    // A running fade is ended before the weight is raised; otherwise it would go on lowering the
    // weight alongside the new one.
    if (animationSequence.IsActive()) animationSequence.Complete();
    platform::Volume* found = volume.Get();
    if (found == nullptr) return;
    found->weight = 1.0f;
    // The tween goes through handles: the sequence does nothing once the
    // volume is gone, and is dropped, never run, once this component is.
    const platform::Handle<platform::Volume> target = volume;
    animationSequence = platform::Sequence::Create(Ref());
    // The getter supplies the current weight, which was just set to 1, and 0 is the target.
    animationSequence.Append(platform::Tween::To(
        [target] {
            const platform::Volume* v = target.Get();
            return v != nullptr ? v->weight : 0.0f;
        },
        [target](float w) {
            if (platform::Volume* v = target.Get()) v->weight = w;
        },
        0.0f, animationDuration));
}

}  // namespace sr
