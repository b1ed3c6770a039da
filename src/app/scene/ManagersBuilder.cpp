/*
 * Gives each service an object of its own and adds its component there, the object pooler first,
 * with its pools handed over on creation. The feedback manager alone needs more: an audio source
 * beside it and a placement asset.
 */
#include "app/scene/ManagersBuilder.h"

#include "app/scene/DesignData.h"
#include "app/scene/PackTemplates.h"
#include "foundation/core/ObjectPooler.h"
#include "meta/panels/EscapeManager.h"
#include "platform/audio/AudioSource.h"
#include "presentation/feedback/FeedbackEventManager.h"
#include "presentation/feedback/FeedbackPlacementData.h"
#include "presentation/vibration/VibrationsManager.h"
#include "services/activity/DailyActivityManager.h"
#include "services/input/TouchInputManager.h"

namespace sr::app {

namespace {
constexpr const char* PlacementPath = "Feedback/FeedbackPlacementData";
}

void ManagersBuilder::Build(platform::Scene& scene) {
    scene.CreateObject("ObjectPooler").AddComponent<ObjectPooler>(PackTemplates::Pools());

    platform::GameObject& feedback = scene.CreateObject("FeedbackEventManager");
    // Inactive while the audio source is added and the placement assigned, so the manager is first
    // active with both in place; the other services get no fields here and skip this step.
    feedback.SetActive(false);
    feedback.AddComponent<platform::AudioSource>();
    auto& manager = feedback.AddComponent<FeedbackEventManager>();
    manager.feedbackPlacementData = DesignData::Load<FeedbackPlacementData>(PlacementPath, "feedback plays nothing");
    feedback.SetActive(true);

    scene.CreateObject("VibrationsManager").AddComponent<VibrationsManager>();
    scene.CreateObject("EscapeManager").AddComponent<EscapeManager>();
    // Gestures for whatever wants them; steering uses the joystick.
    scene.CreateObject("TouchInputManager").AddComponent<TouchInputManager>();
    scene.CreateObject("DailyActivityManager").AddComponent<DailyActivityManager>();
}

}  // namespace sr::app
