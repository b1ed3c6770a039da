/*
 * Merges the pointer drag and the held stick into one deflection. The public readers and Update
 * all go through Sync, which works once per frame and otherwise returns at once.
 */
#include "platform/input/FloatingJoystick.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/UiSystem.h"

namespace platform {

FloatingJoystick::FloatingJoystick(const FloatingJoystick& other)
    : Cloneable(other), handleRange(other.handleRange), deadZone(other.deadZone) {}

glm::vec2 FloatingJoystick::Direction() const {
    Sync();
    return direction_;
}

bool FloatingJoystick::isDragging() const {
    Sync();
    return dragging_;
}

glm::vec2 FloatingJoystick::centre() const {
    Sync();
    return centre_;
}

void FloatingJoystick::Update() { Sync(); }

// Clears the state directly, because Sync may already have run this frame and would leave the old
// drag standing.
void FloatingJoystick::OnDisable() {
    dragging_ = false;
    direction_ = glm::vec2(0.0f);
}

void FloatingJoystick::Sync() const {
    const std::int64_t frame = Time::frameCount();
    if (frame == syncedFrame_) return;
    syncedFrame_ = frame;

    if (!isActiveAndEnabled()) {
        dragging_ = false;
        direction_ = glm::vec2(0.0f);
        return;
    }

    if (Input::PointerPressedThisFrame()) {
        const UiSystem* ui = gameObject().scene() != nullptr ? gameObject().scene()->FindSystem<UiSystem>() : nullptr;
        // Without a UiSystem there is no interface to hit, so any press starts a drag.
        dragging_ = ui == nullptr || !ui->IsPointerOverUI(Input::PointerPosition());
        centre_ = Input::PointerPosition();
    } else if (!Input::PointerHeld()) {
        dragging_ = false;
    }

    glm::vec2 fromPointer{0.0f};
    if (dragging_) {
        // With a range of 150, a drag of 75 pixels gives length 0.5 and one of 300 is cut from 2
        // to 1; 6 pixels give 0.04, below the default dead zone, and read as rest.
        fromPointer = (Input::PointerPosition() - centre_) / std::max(handleRange, 1.0f);
        const float length = glm::length(fromPointer);
        if (length > 1.0f) fromPointer /= length;
        if (length < std::clamp(deadZone, 0.0f, 1.0f)) fromPointer = glm::vec2(0.0f);
    }

    const glm::vec2 held = Input::StickDeflection();
    // A held deflection replaces the drag's and is not added to it; the drag itself goes on
    // underneath.
    direction_ = held != glm::vec2(0.0f) ? held : fromPointer;
}

}  // namespace platform
