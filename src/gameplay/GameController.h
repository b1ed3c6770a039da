#pragma once

#include "foundation/events/Subscriptions.h"
#include "meta/panels/Panel.h"
#include "platform/core/Handle.h"
#include "platform/input/FloatingJoystick.h"

namespace sr {

class LevelStartRequested;
class LevelTransitionStarted;

// Switches the scene between home and play and reloads it between levels.
// A start request hides the upgrade shop, wakes the joystick and shows this
// panel (the in-level interface); a transition asks the engine for scene 0
// again and hides the panel. On creation it sets the time scale to 1 and
// keeps the screen awake. One per scene, reached through `instance`.
class GameController final : public platform::Cloneable<GameController, Panel> {
public:
    // The controller of the current scene, set on creation.
    static inline platform::Handle<GameController> instance;

    // Editor-set: the on-screen joystick, inactive until a level starts.
    platform::Handle<platform::FloatingJoystick> floatingJoystick;

    GameController() = default;

    // Deactivates the shop's object and activates the joystick's; the index
    // is not used. Missing pieces are skipped with a warning.
    void StartLevel(int levelIndex);
    // Asks the engine for scene 0; the scene is replaced after this frame,
    // so whatever runs later in the frame still sees the old one.
    void ClearScene();

    void OnLevelStartRequested(const LevelStartRequested& record);
    void OnLevelTransitionStarted(const LevelTransitionStarted& record);

    // Sets instance, subscribes, sets the time scale to 1 and the screen to
    // never sleep.
    void Awake() override;
    // Clears instance when it is this controller.
    void OnDestroy() override;

private:
    Subscriptions subscriptions_;
};

}  // namespace sr
