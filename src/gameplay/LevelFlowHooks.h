#pragma once

#include <functional>

namespace sr {

class PickupDisplay;

// The few calls the store run makes up into the level flow, which is built
// on top of it (the level manager includes the cart and the player, not the
// other way round). The level manager points these at itself when it is
// created and clears them when it is destroyed; the game controller does
// the same for clearScene. Unset hooks fail softly with a warning, so a
// scene without a level manager (tests, tools) still runs.
struct LevelFlowHooks {
    // LevelManager::Win: the goods sold passed the goal.
    static inline std::function<void()> win;
    // LevelManager::startCount: shelf goods present when the level started.
    static inline std::function<int()> startCount;
    // Removes a taken shelf good from LevelManager::pickups.
    static inline std::function<void(PickupDisplay&)> removePickup;
    // GameController::ClearScene: reload scene 0.
    static inline std::function<void()> clearScene;

    // Calls `win`; warns when it is unset.
    static void Win();
    // `startCount`'s value; 0 with a warning when it is unset.
    static int StartCount();
    // Calls `removePickup`; nothing when it is unset (the list it edits does not exist then).
    static void RemovePickup(PickupDisplay& pickup);
    // Calls `clearScene`; warns when it is unset.
    static void ClearScene();
    // Unsets all four (test isolation, scene teardown).
    static void Reset();
};

}  // namespace sr
