/*
 * Places an on-screen arrow that points at a world target. Cart records switch isEnabled on and
 * off. LateUpdate projects the target, picks a starting position in newPos and a sign in upDown,
 * then hands over to DrawImage, which reads both, so they must be set first. DrawImage clamps the
 * position, turns the arrow and decides whether its graphic shows.
 */
#include "gameplay/TargetArrow.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "foundation/events/StoreRunRecords.h"
#include "platform/scene/GameObject.h"

namespace sr {

void TargetArrow::Awake() {
    _camera = platform::Camera::main();
    if (platform::RectTransform* arrow = marker.Get()) image = arrow->gameObject().GetComponent<platform::Image>();
    // Needs image from the line above; without it the graphic would keep its authored state.
    SetShown(false);
    subscriptions_.Add<&TargetArrow::ShowArrow>(this);
    subscriptions_.Add<&TargetArrow::HideArrow>(this);
}

// Switches only the graphic, not its object, and leaves isEnabled to the callers.
void TargetArrow::SetShown(bool shown) {
    if (platform::Image* graphic = image.Get()) graphic->SetEnabled(shown);
}

void TargetArrow::ShowArrow(const CartFull&) {
    SetShown(true);
    isEnabled = true;
}

void TargetArrow::HideArrow(const CartNotFull&) {
    SetShown(false);
    isEnabled = false;
}

void TargetArrow::LostUIEnable() {
    SetShown(true);
    isEnabled = true;
}

bool TargetArrow::Behind(glm::vec3 point) const {
    const platform::Camera* const camera = _camera.Get();
    if (camera == nullptr) return false;
    const platform::Transform& eye = camera->transform();
    // The dot product is negative when the point lies more than 90 degrees from the view
    // direction; a point exactly in the camera's plane counts as in front.
    return glm::dot(eye.forward(), point - eye.position()) < 0.0f;
}

void TargetArrow::LateUpdate() {
    const platform::Camera* const camera = _camera.Get();
    const platform::Transform* const goal = target.Get();
    if (camera == nullptr || goal == nullptr) return;
    const glm::vec3 targetPosition = goal->position();
    const glm::vec3 screen = camera->WorldToScreenPoint(targetPosition);
    const auto width = static_cast<float>(camera->pixelWidth());
    const auto height = static_cast<float>(camera->pixelHeight());
    const platform::Rect rect{{0.0f, 0.0f}, {width, height}};
    newPos = screen;
    upDown = 1.0f;
    glm::vec3 point = screen;
    if (Behind(targetPosition)) {
        // For a target behind the camera the projection is negated on both axes: (300, 400)
        // becomes (-300, -400), which is off screen, so DrawImage keeps the arrow shown.
        point = -screen;
        float edge = 0.0f;
        // A camera above the target starts the arrow at the bottom edge, any other at the top edge
        // with the angle's sign flipped. DrawImage then pulls it into the allowed band.
        if (!(camera->transform().position().y > targetPosition.y)) {
            edge = height;
            upDown = -1.0f;
        }
        newPos = glm::vec3(-screen.x, edge, 0.0f);
    }
    DrawImage(point, rect);
}

void TargetArrow::DrawImage(glm::vec3 screenPoint, platform::Rect screenRect) {
    if (!isEnabled) return;
    platform::RectTransform* const arrow = marker.Get();
    if (arrow == nullptr) return;
    const float width = screenRect.width();
    const float height = screenRect.height();
    // Its width serves for both axes.
    const float half = arrow->sizeDelta().x * 0.5f;
    // std::max keeps the upper bound from falling below the lower one on a small screen, which
    // std::clamp does not allow.
    newPos.x = std::clamp(newPos.x, half, std::max(half, width - half));
    // Never in the lowest 35 % or the highest 20 % of the screen.
    const float low = half + 0.35f * height;
    // With a height of 1000 and an arrow 100 wide, y stays between 400 and 750.
    newPos.y = std::clamp(newPos.y, low, std::max(low, height - half - 0.2f * height));
    // Measured from the clamped position, in degrees: a point to the right gives 0, one straight
    // above gives 90.
    const float angle = std::atan2(screenPoint.y - newPos.y, screenPoint.x - newPos.x) * 57.29578f * upDown;
    arrow->transform().SetLocalRotation(platform::Euler(0.0f, 0.0f, angle));
    arrow->SetAnchoredPosition(glm::vec2(newPos.x, newPos.y));
    if (screenRect.Contains(glm::vec2(screenPoint.x, screenPoint.y))) {
        const platform::Transform* const from = player.Get();
        const platform::Transform* const to = target.Get();
        if (from != nullptr && to != nullptr && glm::distance(from->position(), to->position()) < 6.0f) {
            SetShown(false);
            // Stops later frames at the check on top, so the arrow stays hidden until ShowArrow or
            // LostUIEnable runs again.
            isEnabled = false;
        }
    } else {
        SetShown(true);
    }
}

}  // namespace sr
