#pragma once

#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "foundation/events/Subscriptions.h"
#include "gameplay/PickupPack.h"
#include "gameplay/PickupSpawner.h"
#include "foundation/events/PickupType.h"
#include "platform/async/Routine.h"
#include "platform/async/RoutineScheduler.h"
#include "platform/core/Curve.h"
#include "platform/core/Handle.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"
#include "platform/ui/WorldText.h"

namespace sr {

class BaseExit;
class BaseVisited;
class CartFull;
class CartNotFull;
class ContentsOfCart;
class PickupCollectionUpdated;
class ReviveUsed;

// The shopping cart and its load. Every good taken from a shelf becomes a
// pack in the next free slot of the pickupSpawner grid (column, then row,
// then layer); the last slot makes the cart full (CartFull, the pulsing
// label). At the base the load is handed to the checkout two packs a frame,
// each pack flying two legs of `animationTime` before it is sold; when
// energy runs out the load is summed up, shown, credited and the level ends
// as failed. A paid revive then takes that credited load out of the cart so
// that nothing is paid twice. One cart per scene, reached through `instance`.
class Cart final : public platform::Cloneable<Cart> {
public:
    // The cart of the current scene, set on creation.
    static inline platform::Handle<Cart> instance;

    // Height added over time (0 ... 1 s) during each leg of a pack's trip.
    platform::Curve pickupTrajectory = platform::Curve::Linear({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
    platform::Handle<PickupSpawner> pickupSpawner;
    // The cart body: packs are parented to it and take its rotation.
    platform::Handle<platform::Transform> shopCart;
    // Where shelf goods fly.
    platform::Handle<platform::Transform> pickupDestination;
    platform::Handle<platform::ParticleSystem> particle;
    platform::Handle<platform::ParticleSystem> endParticle;
    platform::Handle<platform::Transform> pivot;
    // The drop area at the checkout: x and y of the first, z between the first two.
    std::vector<platform::Handle<platform::Transform>> startPos;
    platform::Handle<platform::WorldText> cartFullText;
    platform::Handle<platform::WorldText> moneyText;
    // Scale factor over time of the upgrade pop.
    platform::Curve cartAnimation = platform::Curve::Linear({{0.0f, 1.0f}, {0.15f, 1.2f}, {0.3f, 1.0f}});
    float cartAnimationTime = 0.3f;

    // The unloading sequence last started; valid once movePickupsStarted.
    platform::RoutineHandle movePickups;
    bool movePickupsStarted = false;
    // The packs of the last unload, in unload order.
    std::vector<platform::Handle<PickupPack>> pickupThrowOut;
    // The load, in the order added.
    std::vector<platform::Handle<PickupPack>> pickupDisplays;
    // Dollars earned by sales in this run.
    int roundCurrency = 0;
    // Sum of the load's values as last computed by SummaryCart.
    int valueOfCart = 0;
    // Slot cursor: column, row and layer of the next free slot.
    int x = 0;
    int y = 0;
    int z = 0;
    bool isFull = false;
    bool isAllowedToLose = false;
    // Seconds of each leg of a pack's trip to the checkout.
    float animationTime = 1.0f;
    bool IsParticlePlaying = false;
    bool canMoveItems = true;
    // Food goods taken so far; only every second one adds a pack.
    int vegePackCounter = 0;
    glm::vec3 startScale{1.0f};

    Cart() = default;

    // The pool tag of a kind: its name; empty for a value outside the six kinds.
    static std::string_view PoolTag(PickupType type);

    // The point shelf goods fly to. Raises LevelProgressAdded(5, 0, 100) on
    // every call, which a progress bar would read as no progress at all.
    platform::Transform* GetPickupDestination();
    // Adds a pack of `type` from pool `poolName` at the next free slot; nothing while full.
    void InstantiateCart(std::string_view poolName, PickupType type);
    // Puts `pack` into the load and advances the cursor at once; 850 ms later
    // (real time) shows the pack again in case something hid it meanwhile.
    void SpawnPack(PickupPack& pack);
    // Starts the puff of a newly added pack.
    void PlayPoofParticle();
    // valueOfCart = the sum of the load's values.
    void SummaryCart();
    // Starts the upgrade pop (after a capacity purchase).
    void AnimateCart();
    // Shows the failed run's effect.
    void PlayEndParticle();

    // Handlers, subscribed on creation.
    void OnPickupCollectionUpdated(const PickupCollectionUpdated& record);
    void CartFullTextAnimation(const CartFull& record);
    void CartFullStopAnimation(const CartNotFull& record);
    void OnBaseVisited(const BaseVisited& record);
    void OnBaseExit(const BaseExit& record);
    void SummaryCartAfterFailed(const ContentsOfCart& record);
    void OnReviveUsed(const ReviveUsed& record);

    // Dollars the last failed-run summary credited for the load; 0 once a
    // revive has taken that load out of the cart.
    int creditedLoadValue() const { return creditedLoadValue_; }

    void Awake() override;

private:
    platform::Routine MovePickups(std::vector<platform::Handle<PickupPack>> packs,
                                  platform::Handle<platform::Transform> container);
    // Both legs of one pack: to the drop area, then 8 units on, then the sale.
    platform::Routine MovePickupItemToCash(glm::vec3 start, glm::vec3 finish, platform::Handle<PickupPack> pack);
    platform::Routine MovePickupItem(glm::vec3 start, glm::vec3 finish, PickupPack& pack);
    platform::Routine Reset();
    platform::Routine Animate();
    static platform::Routine ShowPackLater(platform::Handle<PickupPack> pack, platform::Handle<Cart> cart);
    static platform::Routine PoofSequence(platform::Handle<platform::ParticleSystem> effect);
    static platform::Routine FailedRunSummary(platform::Handle<Cart> cart);

    // Advances the slot cursor past the slot just filled; true when that was the last one.
    bool AdvanceCursor();

    int creditedLoadValue_ = 0;
    bool loadCredited_ = false;
    // A failed run has hidden the load: a pack's delayed show must not bring it back.
    bool loadHidden_ = false;
    Subscriptions subscriptions_;
};

}  // namespace sr
