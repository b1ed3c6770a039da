#pragma once

#include "platform/ui/PointerEventData.h"

namespace platform {

// An interface a component implements, beside deriving from Component, to
// receive pointer input through the interface's ray cast (see UiSystem).
// Told every frame the primary pointer that went down on this element moves while held.
// Only components that are enabled on active objects are told.
class PointerDragHandler {
public:
    virtual ~PointerDragHandler() = default;
    // Called by UiSystem on the main thread, during the frame's pointer dispatch.
    virtual void OnDrag(const PointerEventData& event) = 0;
};

}  // namespace platform
