#pragma once

#include "platform/ui/PointerEventData.h"

namespace platform {

// An interface a component implements, beside deriving from Component, to
// receive pointer input through the interface's ray cast (see UiSystem).
// Told when the primary pointer that went down on this element is released, wherever it is then.
// Only components that are enabled on active objects are told.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    // Called by UiSystem on the main thread, during the frame's pointer dispatch.
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

}  // namespace platform
