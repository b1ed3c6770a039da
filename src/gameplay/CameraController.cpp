/*
 * Each frame puts the camera at the player's position plus the offset; a win switches on the
 * confetti object and requests its feedback.
 */
#include "gameplay/CameraController.h"

#include "gameplay/RequestFeedback.h"

namespace sr {

void CameraController::Awake() { instance = this; }

void CameraController::Update() {
    if (const platform::Transform* followed = player.Get()) transform().SetPosition(followed->position() + offset);
}

void CameraController::PlayConfetii() {
    if (platform::GameObject* effect = confetti.Get()) effect->SetActive(true);
    RequestFeedback(FeedbackEventType::Confetti, 1.0f);
}

}  // namespace sr
