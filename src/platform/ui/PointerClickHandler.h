#pragma once

#include "platform/ui/PointerEventData.h"

namespace platform {

// An interface a component implements, beside deriving from Component, to
// receive pointer input through the interface's ray cast (see UiSystem).
// Told when the primary pointer was pressed and released over this element (or one of its children without a click handler of their own), while every group above lets input through.
// Only components that are enabled on active objects are told.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    // Called by UiSystem on the main thread, during the frame's pointer dispatch.
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

}  // namespace platform
