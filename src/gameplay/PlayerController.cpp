/*
 * Moves the player once per physics step from the joystick and charges energy for the driving. The
 * step runs in a fixed order: stop on a released stick, leave if not alive, move, then drain, warn
 * and end the run. The time, isLowEnergy and IsAlive fields carry the run's state between steps,
 * and OnReviveUsed resets all three. Speed is recomputed from the stored level on creation and on
 * AddSpeed, so the level must be stored before that record is raised.
 */
#include "gameplay/PlayerController.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/StoreRunRecords.h"
#include "foundation/persistence/GameState.h"
#include "foundation/persistence/SpeedSavable.h"
#include "gameplay/Backpack.h"
#include "gameplay/BaseContainer.h"
#include "gameplay/Cart.h"
#include "gameplay/EnergyBar.h"
#include "gameplay/Item.h"
#include "gameplay/RequestFeedback.h"
#include "platform/async/RoutineScheduler.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace sr {
namespace {
constexpr const char* RunningFlag = "IsRunning";
}

float PlayerController::SpeedOnCreation(int level) { return static_cast<float>(level) / 1.65f + 3.0f; }

// The division is done on whole numbers before the conversion: levels 2 and 3 both give 4, level 4
// gives 5.
float PlayerController::SpeedAfterPurchase(int level) { return static_cast<float>(level / 2 + 3); }

void PlayerController::Awake() {
    instance = this;
    rb = gameObject().GetComponent<platform::Rigidbody>();
    speed = SpeedOnCreation(GameState::Default().Get<SpeedSavable>().Value());
    subscriptions_.Add<&PlayerController::OnAddSpeed>(this);
    subscriptions_.Add<&PlayerController::OnReviveUsed>(this);
    isLowEnergy = false;
}

void PlayerController::OnAddSpeed(const AddSpeed&) {
    speed = SpeedAfterPurchase(GameState::Default().Get<SpeedSavable>().Value());
}

void PlayerController::OnReviveUsed(const ReviveUsed&) {
    // Energy is refilled by the bar; the drain starts counting afresh.
    IsAlive = true;
    // Cleared so that the low-energy warning can fire again after the revive.
    isLowEnergy = false;
    time = 0.0f;
}

void PlayerController::Stop() {
    if (platform::Animator* character = animator.Get()) character->SetBool(RunningFlag, false);
    if (platform::Rigidbody* body = rb.Get()) body->SetVelocity(glm::vec3(0.0f));
}

void PlayerController::FixedUpdate() {
    const platform::FloatingJoystick* const stick = joystick.Get();
    // A missing joystick reads as a released one and ends in the Stop branch below.
    const float h = stick != nullptr ? stick->Horizontal() : 0.0f;
    const float v = stick != nullptr ? stick->Vertical() : 0.0f;
    const glm::vec3 direction(h, 0.0f, v);
    // Releasing the stick stops the player, alive or not.
    if (direction == glm::vec3(0.0f)) {
        Stop();
        return;
    }
    // With the run ended and the stick still held, every step leaves here, so the records at the
    // end of this method are not raised again.
    if (!IsAlive) return;

    const Cart* const cart = Cart::instance.Get();
    const bool cartFull = cart != nullptr && cart->isFull;
    // A full cart drives 25 % faster, and a booster adds nothing to that.
    const float factor = cartFull ? 1.25f : speedBoost;
    if (platform::Rigidbody* body = rb.Get()) {
        // The direction keeps its length, so half a deflection gives half the speed. With speed 3,
        // playerSpeed 1 and a full push along one axis this is 13, or 16.25 with a full cart. Its
        // y is 0, so any vertical velocity is overwritten too.
        body->SetVelocity(direction * (speed + 10.0f) * factor * playerSpeed);
        body->SetRotation(platform::LookRotation(direction, glm::vec3(0.0f, 1.0f, 0.0f)));
    }
    if (platform::Animator* character = animator.Get()) character->SetBool(RunningFlag, true);

    EnergyBar* const energy = EnergyBar::instance.Get();
    // Without an energy bar the player still moves, but nothing is drained and the run cannot end
    // here.
    if (energy == nullptr) return;
    // Five single-precision steps of 0.02 stay just below 0.1, so a drain
    // comes every sixth step; inside the base or with a full cart the time
    // keeps growing and the first eligible step drains once.
    time += platform::Time::fixedDeltaTime();
    const BaseContainer* const base = BaseContainer::instance.Get();
    const bool inBase = base != nullptr && base->isPlayerIn;
    if (time >= 0.1f && !cartFull && !inBase) {
        energy->Decrease(std::sqrt(h * h + v * v));
        // Set to zero rather than reduced by 0.1, so time piled up in the base is not charged
        // afterwards.
        time = 0.0f;
    }
    if (std::fabs(energy->current - 0.5f) < 0.1f && !isLowEnergy) {
        energy->EnergyBarAnimation();
        energy->LowEnergyTextAnimation();
        RequestFeedback(FeedbackEventType::LowEnergy, 1.0f);
        isLowEnergy = true;
    }
    if (energy->current <= -0.1f) {
        Stop();
        // Cleared before the records go out, so a handler that reads IsAlive finds the run already
        // over.
        IsAlive = false;
        CartNotFull::Raise();
        ContentsOfCart::Raise();
        RequestFeedback(FeedbackEventType::NoEnergy, 1.0f);
    }
}

void PlayerController::OnTriggerEnter(platform::Collider& other) {
    Item* const item = other.gameObject().GetComponent<Item>();
    if (item == nullptr) return;
    if (Backpack* const backpack = Backpack::instance.Get()) backpack->AddItem(*item);
}

void PlayerController::AddBoost() {
    platform::RunAsync(BoostSequence(platform::Handle<PlayerController>(this)), "PlayerController.AddBoost");
}

platform::Routine PlayerController::BoostSequence(platform::Handle<PlayerController> player) {
    // Boosters are not counted: the first wait to end sets the factor back.
    player->speedBoost = 1.25f;
    // A second booster taken 0.6 s into the first thus lasts only 0.4 s; its own end writes 1.0
    // once more.
    co_await platform::Delay(1000);
    player->speedBoost = 1.0f;
}

}  // namespace sr
