/*
 * Polls the screen size each frame and, when its aspect ratio changes, rescales the canvas and
 * then announces it. Awake must run first, as it saves the design resolution.
 */
#include "presentation/screen/AspectRatioScaler.h"

#include <algorithm>
#include <cassert>

#include "foundation/events/ServiceRecords.h"
#include "platform/core/Device.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace sr {

void AspectRatioScaler::Awake() {
    canvasScaler = gameObject().GetComponent<platform::CanvasScaler>();
    const platform::CanvasScaler* scaler = canvasScaler.Get();
    assert(scaler != nullptr && "AspectRatioScaler needs a CanvasScaler on its object");
    if (scaler == nullptr) {
        platform::Log::Warning("[AspectRatioScaler] " + gameObject().name() + " has no CanvasScaler; nothing is rescaled");
        return;
    }
    referenceResolution = scaler->referenceResolution();
    // Zero marks the design as unusable, and TryRescale then does nothing.
    referenceAspectRatio = referenceResolution.y != 0.0f ? referenceResolution.x / referenceResolution.y : 0.0f;
}

void AspectRatioScaler::Update() { TryRescale(); }

void AspectRatioScaler::TryRescale() {
    if (canvasScaler.Get() == nullptr || referenceAspectRatio <= 0.0f) return;
    const float width = static_cast<float>(platform::Device::ScreenWidth());
    const float height = static_cast<float>(platform::Device::ScreenHeight());
    // A window minimised to nothing has no aspect ratio to fit.
    if (width <= 0.0f || height <= 0.0f) return;
    const float aspect = width / height;
    // Resizing at an identical ratio raises no event.
    if (aspect == currentAspectRatio) return;
    currentAspectRatio = aspect;
    Rescale();
    ReferenceResolutionChanged::Raise();
}

void AspectRatioScaler::Rescale() {
    platform::CanvasScaler* scaler = canvasScaler.Get();
    if (scaler == nullptr || currentAspectRatio <= 0.0f) return;
    // A 1080x1920 design (0.5625) on a 1080x2400 screen (0.45) gives 1.25, hence 1350x2400; wider
    // screens are held at 1.
    const float k = std::max(referenceAspectRatio / currentAspectRatio, 1.0f);
    // Scaling the saved design value keeps repeated changes from compounding.
    scaler->SetReferenceResolution(referenceResolution * k);
}

}  // namespace sr
