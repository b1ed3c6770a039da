#pragma once

#include "platform/ui/PointerEventData.h"

namespace platform {

// An interface a component implements, beside deriving from Component, to
// receive pointer input through the interface's ray cast (see UiSystem).
// Told when the primary pointer goes down over this element (or one of its children without a down handler of their own).
// Only components that are enabled on active objects are told.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    // Called by UiSystem on the main thread, during the frame's pointer dispatch.
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

}  // namespace platform
