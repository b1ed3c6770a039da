/*
 * Spins the pickup with an endless tween and, on the first collision, pays out energy, boost and
 * feedback before asking the scene to destroy it.
 */
#include "gameplay/EnergyPickup.h"

#include "gameplay/EnergyBar.h"
#include "gameplay/PlayerController.h"
#include "gameplay/RequestFeedback.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"

namespace sr {

void EnergyPickup::Start() {
    // Incremental loops add each turn to the last, and linear easing keeps 90 degrees a second
    // about y with no pause between loops.
    platform::DORotate(transform(), glm::vec3(-15.0f, 180.0f, 0.0f), 2.0f)
        .SetEase(platform::Ease::Linear)
        .SetLoops(-1, platform::LoopType::Incremental);
}

void EnergyPickup::OnCollisionEnter(const platform::Collision&) {
    if (taken_) return;
    taken_ = true;
    if (EnergyBar* energy = EnergyBar::instance.Get()) energy->Add(0.25f);
    if (PlayerController* player = PlayerController::instance.Get()) player->AddBoost();
    RequestFeedback(FeedbackEventType::BoosterCollected, 1.0f);
    if (platform::Scene* scene = gameObject().scene()) scene->Destroy(gameObject());
}

}  // namespace sr
