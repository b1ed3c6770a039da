#include "presentation/camera/CameraBlink.h"

#include "foundation/events/ServiceRecords.h"
#include "platform/core/Handle.h"
#include "platform/tween/Tween.h"

namespace sr {

void CameraBlink::Awake() {
    InitializeVolume();
    subscriptions_.Add<&CameraBlink::OnCameraBlinkRequested>(this);
}

void CameraBlink::InitializeVolume() { volumeWeight = 0.0f; }

void CameraBlink::OnCameraBlinkRequested(const CameraBlinkRequested&) {
    if (animationSequence.IsActive()) animationSequence.Complete();
    volumeWeight = 1.0f;
    // The tween goes through a handle: the sequence is dropped, never run,
    // once this component is gone.
    const platform::Handle<CameraBlink> self(this);
    animationSequence = platform::Sequence::Create(Ref());
    animationSequence.Append(platform::Tween::To([self] { return self->volumeWeight; },
                                                 [self](float weight) { self->volumeWeight = weight; }, 0.0f,
                                                 animationDuration));
}

}  // namespace sr
