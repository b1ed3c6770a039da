/*
 * Turns level flow records into scene changes. Awake registers the controller and subscribes; a
 * start request then swaps the shop for the joystick and shows the panel, and a transition asks
 * for scene 0 and hides it.
 */
#include "gameplay/GameController.h"

#include "foundation/events/LevelFlowRecords.h"
#include "gameplay/ShopController.h"
#include "platform/core/Screen.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace sr {

void GameController::Awake() {
    instance = platform::Handle<GameController>(this);
    subscriptions_.Add<&GameController::OnLevelStartRequested>(this);
    subscriptions_.Add<&GameController::OnLevelTransitionStarted>(this);
    platform::Time::SetTimeScale(1.0f);
    platform::Screen::SetSleepTimeout(platform::Screen::NeverSleep);
}

void GameController::OnDestroy() {
    // Another controller may already have put itself here in its own Awake, and the old one going
    // away must not clear it.
    if (instance.Ref() == Ref()) instance = nullptr;
    Panel::OnDestroy();
}

void GameController::StartLevel(int) {
    if (ShopController* shop = ShopController::instance.Get()) {
        shop->gameObject().SetActive(false);
    } else {
        platform::Log::Warning("[GameController] There is no upgrade shop to hide");
    }
    if (platform::FloatingJoystick* joystick = floatingJoystick.Get()) {
        joystick->gameObject().SetActive(true);
    } else {
        platform::Log::Warning("[GameController] No floating joystick is set; the player cannot steer");
    }
}

void GameController::ClearScene() { platform::Engine::LoadScene(0); }

void GameController::OnLevelStartRequested(const LevelStartRequested& record) {
    StartLevel(record.Index);
    Show(true);
}

void GameController::OnLevelTransitionStarted(const LevelTransitionStarted&) {
    // The panel can still be hidden after this call, as the scene is replaced once the frame is
    // over.
    ClearScene();
    Hide(true);
}

}  // namespace sr
