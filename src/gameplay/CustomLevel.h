#pragma once

#include "platform/core/Handle.h"
#include "platform/resources/Asset.h"
#include "platform/scene/GameObject.h"

namespace sr {

// The design asset of one level: the template of the store (floor, walls,
// shelves with their goods, the base, energy pickups, the player start) that
// is instantiated when the level loads.
class CustomLevel : public platform::Asset {
public:
    platform::Handle<platform::GameObject> levelTemplate;
};

}  // namespace sr
