/*
 * Runs the new player's hint as a small state machine. Event handlers and the joystick check in
 * Update choose the next step, and Go alone changes step_, switches the two hint objects, stores
 * completion and raises the event. Update animates the dragging hand, while LateUpdate keeps the
 * pointing hand over the checkout. Both animations run on elapsed_, the time since the current
 * step began.
 */
#include "presentation/hud/FirstLevelHint.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include <glm/geometric.hpp>

#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/StoreRunRecords.h"
#include "foundation/persistence/FirstLevelHintSavable.h"
#include "foundation/persistence/GameState.h"
#include "gameplay/BaseContainer.h"
#include "gameplay/PlayerController.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/time/Time.h"
#include "presentation/hud/ScreenPlacement.h"

namespace sr {

namespace {

// Skips a missing object and one already in the wanted state, so Update can call it every frame.
void SetShown(platform::GameObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace

bool FirstLevelHint::Finished() { return GameState::Default().Get<FirstLevelHintSavable>().Value(); }

void FirstLevelHint::Awake() {
    SetShown(dragHint.Get(), false);
    if (platform::RectTransform* point = checkoutHint.Get()) SetShown(&point->gameObject(), false);
    subscriptions_.Add<&FirstLevelHint::OnLevelStarted>(this);
    subscriptions_.Add<&FirstLevelHint::OnCartFull>(this);
    subscriptions_.Add<&FirstLevelHint::OnBaseVisited>(this);
    subscriptions_.Add<&FirstLevelHint::OnLevelFinished>(this);
}

std::string_view FirstLevelHint::NameOf(Step step) {
    switch (step) {
        case Step::Drag: return "Drag";
        case Step::Moved: return "Moved";
        case Step::Checkout: return "Checkout";
        case Step::Done: return "Done";
        case Step::Off: break;
    }
    return "Hidden";
}

void FirstLevelHint::Go(Step step) {
    // Going to the current step neither restarts its clock nor raises the event, which is why a
    // restart has to pass through Off.
    if (step == step_) return;
    step_ = step;
    elapsed_ = 0.0f;
    // The dragging hand shows after its delay (Update).
    SetShown(dragHint.Get(), step == Step::Drag && dragDelay <= 0.0f);
    if (platform::RectTransform* point = checkoutHint.Get()) SetShown(&point->gameObject(), step == Step::Checkout);
    // Placed at once, so the hand does not wait for LateUpdate to leave its old position.
    if (step == Step::Checkout) PlaceOverCheckout();
    if (step == Step::Done) {
        auto& finished = GameState::Default().Get<FirstLevelHintSavable>();
        // Read first: a write to an untouched savable is not stored.
        if (!finished.Value()) finished.SetValue(true);
    }
    // Raised last, so a listener that reads step() finds the new step with its hints already
    // switched.
    FirstLevelHintChanged::Raise(std::string(NameOf(step)));
}

void FirstLevelHint::OnLevelStarted(const LevelStarted& record) {
    if (record.LevelIndex == 0 && !Finished()) {
        // A level restarted while a hint showed starts it over.
        if (step_ != Step::Off) Go(Step::Off);
        Go(Step::Drag);
    } else if (step_ != Step::Off) {
        Go(Step::Off);
    }
}

void FirstLevelHint::OnCartFull(const CartFull&) {
    // Drag counts too: a cart can fill before the joystick check has moved the hint on.
    if (step_ == Step::Drag || step_ == Step::Moved) Go(Step::Checkout);
}

void FirstLevelHint::OnBaseVisited(const BaseVisited&) {
    // Visits to the base before the cart was full do not finish the hint.
    if (step_ == Step::Checkout) Go(Step::Done);
}

void FirstLevelHint::OnLevelFinished(const LevelFinished&) {
    // Done is left alone here; the next level's start turns it to Off.
    if (step_ == Step::Drag || step_ == Step::Moved || step_ == Step::Checkout) Go(Step::Off);
}

void FirstLevelHint::Update() {
    elapsed_ += platform::Time::deltaTime();
    if (step_ != Step::Drag) return;
    const PlayerController* const player = PlayerController::instance.Get();
    const platform::FloatingJoystick* const stick = player != nullptr ? player->joystick.Get() : nullptr;
    // Checked before the delay, so a player who steers early never sees the dragging hand.
    if (stick != nullptr && glm::length(stick->Direction()) > steerThreshold) {
        Go(Step::Moved);
        return;
    }
    if (elapsed_ < dragDelay) return;
    SetShown(dragHint.Get(), true);
    if (platform::RectTransform* hand = dragHand.Get()) {
        // A finger pressing and steering: a figure of eight around where it pressed.
        const float shown = elapsed_ - dragDelay;
        // The share of the current gesture, from 0 up to 1: 2.7 seconds shown with dragSeconds at
        // 1.8 leaves 0.9, a phase of 0.5. A dragSeconds of 0 or less holds the hand at its start
        // instead of dividing by it.
        const float phase = dragSeconds > 0.0f ? std::fmod(shown, dragSeconds) / dragSeconds : 0.0f;
        // The vertical sine runs twice as fast at half the height, which makes the eight. At phase
        // 0.125 the offset is about (0.71, 0.5), or (78, 55) with a dragReach of 110.
        const glm::vec2 offset(std::sin(2.0f * std::numbers::pi_v<float> * phase), 0.5f * std::sin(4.0f * std::numbers::pi_v<float> * phase));
        hand->SetAnchoredPosition(offset * dragReach);
    }
}

void FirstLevelHint::LateUpdate() {
    if (step_ == Step::Checkout) PlaceOverCheckout();
}

void FirstLevelHint::PlaceOverCheckout() {
    platform::RectTransform* const hint = checkoutHint.Get();
    const platform::RectTransform* const space = layer.Get();
    const BaseContainer* const base = BaseContainer::instance.Get();
    const platform::Transform* const checkout = base != nullptr ? base->checkoutCounter.Get() : nullptr;
    if (hint == nullptr || space == nullptr || checkout == nullptr) return;
    const std::optional<glm::vec2> point = ScreenPlacement::WorldToScreen(checkout->position());
    // With no screen point, the hint stays where it was last placed.
    if (!point) return;
    // The fingertip (the hint's pivot) bobs as if tapping, and the whole hint
    // stays on screen when the checkout is off it.
    const float bob = 25.0f * std::sin(2.0f * std::numbers::pi_v<float> * elapsed_ / 0.8f);
    glm::vec2 place = ScreenPlacement::ScreenToLayer(*space, *point) + glm::vec2(0.0f, pointHeight + bob);
    const platform::Rect bounds = space->rect();
    const glm::vec2 size = hint->sizeDelta();
    const glm::vec2 centre = bounds.center();
    // The limits are measured from the layer's centre and leave room for the hint on each side of
    // its pivot. In a layer 1000 wide, a hint 200 wide with its pivot at 0.25 may move from -450
    // to 350.
    const glm::vec2 low = bounds.min - centre + size * hint->pivot();
    // A hint larger than the layer would put the upper limit below the lower one, which clamp does
    // not allow; it then sits at the lower limit.
    const glm::vec2 high = glm::max(low, bounds.max - centre - size * (glm::vec2(1.0f) - hint->pivot()));
    place = glm::clamp(place, low, high);
    hint->SetAnchoredPosition(place);
}

}  // namespace sr
