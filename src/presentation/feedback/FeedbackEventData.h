#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Handle.h"
#include "foundation/events/VibrationType.h"
#include "presentation/feedback/FeedbackEventType.h"

namespace sr {

// One entry of the feedback placement: what a feedback moment plays. Several
// entries may share a moment; each plays its own sound and vibration.
struct FeedbackEventData {
    using FeedbackEventType = sr::FeedbackEventType;

    FeedbackEventType feedbackEventType = FeedbackEventType::UiButtonClicked;
    // Requested even when None: the vibrations manager passes it on as it is.
    VibrationType vibrationType = VibrationType::None;
    // May be empty: the entry then only vibrates.
    platform::Handle<platform::AudioClip> audioClip;
};

}  // namespace sr
