#pragma once

#include "platform/core/Handle.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasGroup.h"

namespace sr::app {

// What one part of scene 0 hands to the parts built after it.
struct ScenePieces {
    platform::Handle<platform::Transform> canvas;
    platform::Handle<platform::CanvasGroup> gameHud;
    platform::Handle<platform::FloatingJoystick> joystick;
    platform::Handle<platform::Transform> player;
};

}  // namespace sr::app
