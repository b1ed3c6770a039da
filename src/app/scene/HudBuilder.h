#pragma once

#include "app/scene/ScenePieces.h"
#include "platform/scene/Scene.h"

namespace sr::app {

// The screen interface of the store: one canvas (laid out for 1080 x 1920)
// holding the upgrade shop (ShopBuilder), the in-level group (the energy
// bar and the low-energy text), the floating joystick (inactive until a
// level starts) and the target arrow.
class HudBuilder {
public:
    // Builds the canvas, the shop and the in-level group; fills
    // pieces.canvas, pieces.gameHud and pieces.joystick. Call before the
    // player: on the very first start the shop raises the upgrade levels that
    // the player, the cart and the energy bar read on creation.
    static void Build(platform::Scene& scene, ScenePieces& pieces);
    // The arrow to the base; after the camera, which it takes on creation.
    static void BuildTargetArrow(platform::Scene& scene, const ScenePieces& pieces);
};

}  // namespace sr::app
