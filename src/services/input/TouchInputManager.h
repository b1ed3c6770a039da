#pragma once

#include <glm/vec2.hpp>

#include "platform/scene/Component.h"
#include "foundation/events/SwipeDirection.h"

namespace sr {

// Turns the primary pointer (the first touch, the left mouse button) into
// gesture records: TapDetected, HoldStartDetected, HoldEndDetected,
// SwipeStartDetected and SwipeEndDetected, each telling whether the pointer
// was over the interface so listeners can leave those gestures to it.
//
// In the frame of a press all three start records are raised, in the order
// tap, hold start, swipe start. A hold ends on the release, with its
// duration in unscaled seconds (it grows while the game clock is stopped). A
// swipe ends, while the pointer is still down, the first frame its length
// is more than SwipeDistancePercentage of the screen width; a release
// before that ends it without a record, and no new swipe starts before the
// next press. Positions are screen pixels (origin bottom-left).
class TouchInputManager final : public platform::Cloneable<TouchInputManager> {
public:
    // Minimum swipe length as a fraction of the screen width (strictly more).
    static constexpr float SwipeDistancePercentage = 0.1f;

    // A hold is in progress.
    bool isHolding = false;
    // Unscaled seconds since the hold started.
    float holdDuration = 0.0f;
    // A swipe is in progress.
    bool isSwiping = false;
    // Where the swipe started, in pixels.
    glm::vec2 swipeStartPosition{0.0f, 0.0f};

    // Every frame: CheckForTap, CheckForHold, CheckForSwipe.
    void Update() override;

    // Raises TapDetected in the frame of a press.
    void CheckForTap();
    // CheckForHoldEnd while holding, else CheckForHoldStart.
    void CheckForHold();
    // In the frame of a press: raises HoldStartDetected and starts the hold.
    void CheckForHoldStart();
    // While holding: counts this frame's unscaled time; on the release raises
    // HoldEndDetected with the duration and ends the hold.
    void CheckForHoldEnd();
    // CheckForSwipeEnd while swiping, else CheckForSwipeStart.
    void CheckForSwipe();
    // In the frame of a press: raises SwipeStartDetected and starts the swipe there.
    void CheckForSwipeStart();
    // While swiping, from the frame after the press: once the swipe is long
    // enough raises SwipeEndDetected (over the interface when it started or
    // is now over it) and ends it; a release ends it without a record.
    void CheckForSwipeEnd();
    // Ends the swipe when the pointer is released. Kept for callers of a
    // cancel step; the frame's checks do not use it.
    void CheckForSwipeCancel();

    // Left or Right when the horizontal move is the larger, else Up or Down
    // (equal moves count as vertical). Pure.
    static SwipeDirection CalculateSwipeDirection(glm::vec2 startPosition, glm::vec2 endPosition);
    // Whether a ray cast at `position` hits any interface element of the
    // current scene; false without one.
    bool IsOverUI(glm::vec2 position) const;
};

}  // namespace sr
