#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/PointerDownHandler.h"
#include "platform/ui/PointerUpHandler.h"

namespace platform {

// The base of the controls a person operates (buttons, toggles, sliders). A
// control reacts only while it is interactable: its own flag is set, every
// group above it is interactable, and it is enabled on an active object.
class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    bool interactable() const { return interactable_; }
    // Any time; applies to the next pointer event.
    void SetInteractable(bool interactable) { interactable_ = interactable; }

    // Its own flag and every group above it allow input.
    bool IsInteractable() const;
    // Interactable, and enabled on an active object: it would react to a tap now.
    bool IsReady() const;
    // Whether the pointer went down on it and is still held.
    bool isPressed() const { return pressed_; }

    // Pointer handlers, called by UiSystem: a press marks it pressed when it is ready.
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

protected:
    Selectable() = default;
    // Copies the settings; the copy is not pressed.
    Selectable(const Selectable& other) : Component(other), interactable_(other.interactable_) {}

    void OnDisable() override { pressed_ = false; }

private:
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace platform
