/*
 * Writes an amount into the panel's label and, on Clear, asks the game controller to reset the
 * scene and marks the cart as not full.
 */
#include "gameplay/TempLostPanel.h"

#include <string>

#include "foundation/events/StoreRunRecords.h"
#include "gameplay/Cart.h"
#include "gameplay/GameController.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace sr {

void TempLostPanel::Awake() {
    instance = this;
    gameObject().SetActive(false);
}

void TempLostPanel::Set(int value) {
    if (platform::Text* label = collectedAmount.Get()) label->SetText("+ " + std::to_string(value));
}

void TempLostPanel::Clear() {
    if (GameController* const controller = GameController::instance.Get()) {
        controller->ClearScene();
    } else {
        platform::Log::Warning("[TempLostPanel] Scene reload requested with no game controller in the scene");
    }
    // Runs with or without a controller, so listeners such as the target arrow still react.
    CartNotFull::Raise();
    if (Cart* cart = Cart::instance.Get()) cart->isFull = false;
}

}  // namespace sr
