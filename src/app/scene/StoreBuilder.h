#pragma once

#include "app/scene/ScenePieces.h"
#include "platform/scene/Scene.h"

namespace sr::app {

// The player pushing the cart: the player's body (tagged "Player") with its
// collider, animator, controller and upgrade effect, and the cart in front of
// it with its collider, the slot grid of the load, the pack puff, the failed
// run's effect, the cart-full label and the money label; the player wears
// the featured collectible (WornCollectible) on the character or the cart. The level puts the
// player at its start when it is spawned.
class StoreBuilder {
public:
    // Radius of the player's own solid circle.
    static constexpr float PlayerRadius = 0.5f;
    // The cart's solid circle: its radius and its distance ahead of the player.
    static constexpr float CartRadius = 0.5f;
    static constexpr float CartAhead = 0.9f;

    // Needs pieces.joystick; fills pieces.player.
    static void Build(platform::Scene& scene, ScenePieces& pieces);
};

}  // namespace sr::app
