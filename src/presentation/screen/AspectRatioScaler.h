#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/ui/CanvasScaler.h"

namespace sr {

// Keeps the whole interface across screens narrower than the design: on
// such a screen the canvas's reference resolution grows by the ratio of the
// design aspect to the screen's, which makes every element smaller. A screen
// as wide as the design or wider keeps the design resolution. Every change
// of the screen's aspect ratio (the first frame included) is announced with
// ReferenceResolutionChanged, after the canvas has been rescaled.
class AspectRatioScaler final : public platform::Cloneable<AspectRatioScaler> {
public:
    // The canvas scaler on the same object, taken on creation.
    platform::Handle<platform::CanvasScaler> canvasScaler;
    // The design reference resolution, read from the scaler on creation.
    glm::vec2 referenceResolution{0.0f};
    // Width over height of referenceResolution.
    float referenceAspectRatio = 0.0f;
    // The screen aspect ratio last applied; 0 until the first frame.
    float currentAspectRatio = 0.0f;

    // Takes the scaler and its design resolution; without a scaler (or with
    // a resolution without height) it warns and stays idle.
    void Awake() override;
    // TryRescale, every frame.
    void Update() override;

    // When the screen's aspect ratio differs from the one last applied:
    // applies it (Rescale) and raises ReferenceResolutionChanged.
    void TryRescale();
    // Sets the scaler's reference resolution for currentAspectRatio.
    void Rescale();
};

}  // namespace sr
