#pragma once

#include "platform/core/Handle.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace sr::app {

// What one part of scene 0 hands to the parts built after it.
struct ScenePieces {
    // The canvas, and its full-screen container inside the safe area, where the screens go.
    platform::Handle<platform::Transform> canvasRoot;
    platform::Handle<platform::Transform> canvas;
    platform::Handle<platform::CanvasGroup> gameHud;
    platform::Handle<platform::FloatingJoystick> joystick;
    platform::Handle<platform::Transform> player;
    // The home screen's content, where home's offers go.
    platform::Handle<platform::Transform> homeContent;
    // The currency display's panel, and its icon, where earned coins fly to.
    platform::Handle<platform::Transform> currencyPanel;
    platform::Handle<platform::RectTransform> currencyIcon;
};

}  // namespace sr::app
