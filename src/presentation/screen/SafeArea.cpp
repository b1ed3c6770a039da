#include "presentation/screen/SafeArea.h"

#include <cassert>

#include "foundation/events/ServiceRecords.h"
#include "platform/core/Device.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace sr {

void SafeArea::Awake() {
    canvasScaler = gameObject().GetComponentInParent<platform::CanvasScaler>();
    rectTransform = gameObject().GetComponent<platform::RectTransform>();
    assert(canvasScaler.Get() != nullptr && rectTransform.Get() != nullptr &&
           "SafeArea needs a RectTransform and a CanvasScaler above it");
    if (canvasScaler.Get() == nullptr) {
        platform::Log::Warning("[SafeArea] " + gameObject().name() + " is under no CanvasScaler; it is not inset");
    }
    if (rectTransform.Get() == nullptr) {
        platform::Log::Warning("[SafeArea] " + gameObject().name() + " has no RectTransform; it is not inset");
    }
    subscriptions_.Add<&SafeArea::OnReferenceResolutionChanged>(this);
}

void SafeArea::OnReferenceResolutionChanged(const ReferenceResolutionChanged&) { Rescale(); }

void SafeArea::Rescale() {
    const platform::CanvasScaler* scaler = canvasScaler.Get();
    platform::RectTransform* rect = rectTransform.Get();
    if (scaler == nullptr || rect == nullptr) return;
    const float width = static_cast<float>(platform::Device::ScreenWidth());
    const float height = static_cast<float>(platform::Device::ScreenHeight());
    const float pixelsPerUnit = scaler->scaleFactor();
    if (width <= 0.0f || height <= 0.0f || !(pixelsPerUnit > 0.0f)) return;
    // The margins in the canvas's own units. The canvas is the reference
    // resolution only where the screen has its shape; on any other screen
    // one axis of the canvas is longer, and margins measured against the
    // reference would fall short there (a landscape window's side notch).
    const glm::vec4 safe = platform::Device::SafeArea();  // x, y, w, h
    rect->SetOffsetMin(glm::vec2(safe.x, safe.y) / pixelsPerUnit);
    rect->SetOffsetMax(-glm::vec2(width - safe.z - safe.x, height - safe.w - safe.y) / pixelsPerUnit);
}

}  // namespace sr
