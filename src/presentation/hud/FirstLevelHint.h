#pragma once

#include <string_view>

#include "foundation/events/Subscriptions.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace sr {

class BaseVisited;
class CartFull;
class LevelFinished;
class LevelStarted;

// The first level's hint for a new player. At the start of the first level
// (index 0), unless it was finished before: a hand drags like a finger on
// the joystick (after a short delay) until the player steers; then, the first time the cart is
// full, a hand points at the checkout until the player reaches the base,
// and the hint is finished for good (FirstLevelHintSavable). A level that
// ends before that puts it away; it comes back at the next first level.
// Every step raises FirstLevelHintChanged.
//
// Scene building: set the handles before activation; both hints inactive.
class FirstLevelHint final : public platform::Cloneable<FirstLevelHint> {
public:
    enum class Step { Off, Drag, Moved, Checkout, Done };

    // The full-screen layer both hints sit in.
    platform::Handle<platform::RectTransform> layer;
    // The drag hint: its holder and the hand that moves inside it.
    platform::Handle<platform::GameObject> dragHint;
    platform::Handle<platform::RectTransform> dragHand;
    // The checkout hint, centre-anchored in `layer`, its pivot (the
    // fingertip) kept over the checkout.
    platform::Handle<platform::RectTransform> checkoutHint;
    // How far the dragging hand moves from its start, in canvas units.
    float dragReach = 110.0f;
    // Seconds after the level's start before the dragging hand shows: the
    // level screen's own greeting has its turn first.
    float dragDelay = 2.2f;
    // Seconds of one drag gesture.
    float dragSeconds = 1.8f;
    // How far the joystick must be deflected to count as steering.
    float steerThreshold = 0.2f;
    // Canvas units above the checkout's point on screen.
    float pointHeight = 60.0f;

    Step step() const { return step_; }
    // Whether the hint was finished on this device.
    static bool Finished();

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    void OnLevelStarted(const LevelStarted& record);
    void OnCartFull(const CartFull& record);
    void OnBaseVisited(const BaseVisited& record);
    void OnLevelFinished(const LevelFinished& record);

private:
    void Go(Step step);
    void PlaceOverCheckout();
    static std::string_view NameOf(Step step);

    Step step_ = Step::Off;
    float elapsed_ = 0.0f;
    Subscriptions subscriptions_;
};

}  // namespace sr
