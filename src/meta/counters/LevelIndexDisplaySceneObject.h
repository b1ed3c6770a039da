#pragma once

#include <string_view>

#include "meta/counters/LevelNumberLabel.h"
#include "platform/ui/WorldText.h"

namespace sr {

// The level number on a text object in the 3D scene (see LevelNumberLabel).
class LevelIndexDisplaySceneObject final
    : public LevelNumberLabel<LevelIndexDisplaySceneObject, platform::WorldText> {
public:
    static constexpr std::string_view ClassName = "LevelIndexDisplaySceneObject";
};

}  // namespace sr
