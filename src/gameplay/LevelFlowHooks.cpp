/*
 * Each call tests its std::function slot before invoking it, since an empty one throws
 * std::bad_function_call; three of the four log a warning for an empty slot, while RemovePickup
 * stays silent.
 */
#include "gameplay/LevelFlowHooks.h"

#include "platform/log/Log.h"

namespace sr {

void LevelFlowHooks::Win() {
    if (!win) {
        platform::Log::Warning("[LevelFlowHooks] Win requested with no level manager in the scene");
        return;
    }
    win();
}

int LevelFlowHooks::StartCount() {
    if (!startCount) {
        platform::Log::Warning("[LevelFlowHooks] Start count read with no level manager in the scene");
        // A caller cannot tell this fallback from a level that really started without goods.
        return 0;
    }
    return startCount();
}

void LevelFlowHooks::RemovePickup(PickupDisplay& pickup) {
    if (removePickup) removePickup(pickup);
}

void LevelFlowHooks::ClearScene() {
    if (!clearScene) {
        platform::Log::Warning("[LevelFlowHooks] Scene reload requested with no game controller in the scene");
        return;
    }
    clearScene();
}

void LevelFlowHooks::Reset() {
    win = nullptr;
    startCount = nullptr;
    removePickup = nullptr;
    clearScene = nullptr;
}

}  // namespace sr
