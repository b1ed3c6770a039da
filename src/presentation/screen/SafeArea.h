#pragma once

#include "foundation/events/Subscriptions.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace sr {

class ReferenceResolutionChanged;

// Insets a full-screen container so that what it holds stays inside the
// device's safe area (clear of notches, rounded corners and system bars).
// It is applied on every ReferenceResolutionChanged, that is on the first
// frame and whenever the screen's aspect ratio changes, after the canvas was
// rescaled; a change of the safe area alone waits for the next one. The
// container is meant to be anchored to stretch over the whole canvas.
class SafeArea final : public platform::Cloneable<SafeArea> {
public:
    // The canvas scaler among the object's ancestors (or on it), taken on creation.
    platform::Handle<platform::CanvasScaler> canvasScaler;
    // The container's own rectangle, taken on creation.
    platform::Handle<platform::RectTransform> rectTransform;

    // Takes both and subscribes; a missing one is warned about.
    void Awake() override;

    // Sets the container's offsets to the safe area's margins in reference units.
    void Rescale();
    void OnReferenceResolutionChanged(const ReferenceResolutionChanged& record);

private:
    Subscriptions subscriptions_;
};

}  // namespace sr
