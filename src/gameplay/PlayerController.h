#pragma once

#include "foundation/events/Subscriptions.h"
#include "platform/animation/Animator.h"
#include "platform/async/Routine.h"
#include "platform/core/Handle.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Component.h"

namespace sr {

class AddSpeed;
class ReviveUsed;

// The character pushing the cart. Every physics step it turns the joystick's
// deflection into the body's velocity along the world axes, drains energy
// (0.01 x deflection every 0.1 s of driving, counted in single-precision
// physics-step time, outside the base and with a cart that is not full),
// fires the low-energy warning once in the band 0.4 ... 0.6 and ends the run
// when energy reaches -0.1. A paid revive (ReviveUsed) makes it alive again.
// One per scene, reached through `instance`.
class PlayerController final : public platform::Cloneable<PlayerController> {
public:
    static inline platform::Handle<PlayerController> instance;

    platform::Handle<platform::Animator> animator;
    platform::Handle<platform::FloatingJoystick> joystick;
    // Played by the upgrade shop after each purchase.
    platform::Handle<platform::ParticleSystem> upgradeParticle;
    // The player's own body, taken on creation.
    platform::Handle<platform::Rigidbody> rb;
    float speed = 3.0f;
    // 1.25 while a booster runs.
    float speedBoost = 1.0f;
    // Driving seconds since the last drain.
    float time = 0.0f;
    bool IsAlive = true;
    bool isLowEnergy = false;
    float playerSpeed = 1.0f;

    PlayerController() = default;

    // Speed on creation for speed level `level`: level / 1.65 + 3.
    static float SpeedOnCreation(int level);
    // Speed after a purchase raised the level to `level`: level / 2 (whole) + 3.
    static float SpeedAfterPurchase(int level);

    // A booster: 1.25 times speed for one second of real time.
    void AddBoost();

    void OnAddSpeed(const AddSpeed& record);
    void OnReviveUsed(const ReviveUsed& record);

    void Awake() override;
    void FixedUpdate() override;
    // A backpack good entering the player's trigger goes into the backpack,
    // when the scene has one; where it lands is of no interest here.
    void OnTriggerEnter(platform::Collider& other) override;

private:
    void Stop();
    static platform::Routine BoostSequence(platform::Handle<PlayerController> player);
    Subscriptions subscriptions_;
};

}  // namespace sr
