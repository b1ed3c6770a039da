#pragma once

#include "platform/ui/PointerClickHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

// A button: a click (the pointer pressed and released over it) calls the
// listeners of onClick, if it is ready then (see Selectable).
class Button final : public Cloneable<Button, Selectable>, public PointerClickHandler {
public:
    // The click event; listeners are called in the order they were added.
    UiEvent<>& onClick() { return onClick_; }

    // Clicks the button from code, with the same checks as a tap: nothing
    // happens unless it is ready. Returns whether the listeners were called.
    bool Press();

    // Called by UiSystem for a click over it: Press().
    void OnPointerClick(const PointerEventData& event) override;

private:
    UiEvent<> onClick_;
};

}  // namespace platform
