#pragma once

#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace sr {

class BaseContainer;

// Sits on the root of a level's template and joins the level to the scene's
// own pieces when the level is instantiated: the player is put at the
// level's start facing +z, the cart's drop area becomes this base's, and the
// screen arrow points at this base.
class LevelStart final : public platform::Cloneable<LevelStart> {
public:
    // Where the player starts.
    platform::Handle<platform::Transform> playerStart;
    // The base of this level.
    platform::Handle<BaseContainer> base;
    // The two ends of the base's drop area (the cart's startPos).
    platform::Handle<platform::Transform> dropA;
    platform::Handle<platform::Transform> dropB;

    LevelStart() = default;

    // Places the player and wires the cart and the arrow; a missing piece of
    // the scene is skipped (tests build scenes without some of them).
    void Awake() override;
};

}  // namespace sr
