/*
 * Polls the pointer once a frame and turns its state into gesture records through three separate
 * checks. The tap check keeps no state, while hold and swipe each have a flag that picks either
 * the start or the end check, so one pass does not do both. The flags are independent: a long drag
 * can end its swipe while the hold goes on until the release.
 */
#include "services/input/TouchInputManager.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "foundation/events/ServiceRecords.h"
#include "platform/core/Device.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/UiSystem.h"

namespace sr {

using platform::Input;

void TouchInputManager::Update() {
    CheckForTap();
    CheckForHold();
    CheckForSwipe();
}

void TouchInputManager::CheckForTap() {
    if (!Input::PointerPressedThisFrame()) return;
    const glm::vec2 position = Input::PointerPosition();
    TapDetected::Raise(position, IsOverUI(position));
}

void TouchInputManager::CheckForHold() {
    if (isHolding) {
        CheckForHoldEnd();
    } else {
        CheckForHoldStart();
    }
}

void TouchInputManager::CheckForHoldStart() {
    if (!Input::PointerPressedThisFrame()) return;
    const glm::vec2 position = Input::PointerPosition();
    HoldStartDetected::Raise(position, IsOverUI(position));
    isHolding = true;
    holdDuration = 0.0f;
}

void TouchInputManager::CheckForHoldEnd() {
    // Added before the release is tested, so the releasing frame counts and the pressing frame
    // does not: a press followed by three frames of 0.02 s, released in the third, gives 0.06.
    holdDuration += platform::Time::unscaledDeltaTime();
    if (!Input::PointerReleasedThisFrame()) return;
    const glm::vec2 position = Input::PointerPosition();
    HoldEndDetected::Raise(position, holdDuration, IsOverUI(position));
    isHolding = false;
}

void TouchInputManager::CheckForSwipe() {
    if (isSwiping) {
        CheckForSwipeEnd();
    } else {
        CheckForSwipeStart();
    }
}

void TouchInputManager::CheckForSwipeStart() {
    if (!Input::PointerPressedThisFrame()) return;
    const glm::vec2 position = Input::PointerPosition();
    SwipeStartDetected::Raise(position, IsOverUI(position));
    isSwiping = true;
    swipeStartPosition = position;
}

void TouchInputManager::CheckForSwipeEnd() {
    const glm::vec2 position = Input::PointerPosition();
    // The length is the straight-line distance, measured against the width in every direction,
    // vertical too. At a width of 1080, a move of 100 pixels gives 0.093 and goes on, one of 120
    // gives 0.111 and ends the swipe.
    const float width = static_cast<float>(platform::Device::ScreenWidth());
    // A screen of no width has no swipe length; the release still ends the swipe.
    if (width > 0.0f && glm::distance(swipeStartPosition, position) / width > SwipeDistancePercentage) {
        const bool overUI = IsOverUI(swipeStartPosition) || IsOverUI(position);
        SwipeEndDetected::Raise(CalculateSwipeDirection(swipeStartPosition, position), swipeStartPosition, position,
                                overUI);
        isSwiping = false;
    }
    // Tested after the length, so a release in the very frame that passes the threshold still
    // raises the record first.
    if (Input::PointerReleasedThisFrame()) isSwiping = false;
}

void TouchInputManager::CheckForSwipeCancel() {
    if (Input::PointerReleasedThisFrame()) isSwiping = false;
}

SwipeDirection TouchInputManager::CalculateSwipeDirection(glm::vec2 startPosition, glm::vec2 endPosition) {
    const float dx = endPosition.x - startPosition.x;
    const float dy = endPosition.y - startPosition.y;
    // From (100, 100) to (250, 60), dx is 150 and dy -40, which gives Right. A move of (30, -30)
    // is a tie and falls through to Down.
    if (std::abs(dx) > std::abs(dy)) return dx > 0.0f ? SwipeDirection::Right : SwipeDirection::Left;
    return dy > 0.0f ? SwipeDirection::Up : SwipeDirection::Down;
}

bool TouchInputManager::IsOverUI(glm::vec2 position) const {
    const platform::Scene* scene = gameObject().scene();
    const platform::UiSystem* ui = scene != nullptr ? scene->FindSystem<platform::UiSystem>() : nullptr;
    return ui != nullptr && ui->IsPointerOverUI(position);
}

}  // namespace sr
