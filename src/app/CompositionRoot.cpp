#include "app/CompositionRoot.h"

#include "app/scene/AdScreensBuilder.h"
#include "app/scene/AnalyticsBuilder.h"
#include "app/scene/AudioBuilder.h"
#include "app/scene/CameraBuilder.h"
#include "app/scene/CollectionBuilder.h"
#include "app/scene/DeveloperBuilder.h"
#include "app/scene/ExitScreensBuilder.h"
#include "app/scene/FeedbackBuilder.h"
#include "app/scene/HudBuilder.h"
#include "app/scene/LevelFlowBuilder.h"
#include "app/scene/RewardScreenBuilder.h"
#include "app/scene/ManagersBuilder.h"
#include "app/scene/PostprocessingBuilder.h"
#include "app/scene/TuningBuilder.h"
#include "app/scene/PreviewBuilder.h"
#include "app/scene/RatingBuilder.h"
#include "app/scene/ScenePieces.h"
#include "app/scene/ScreensBuilder.h"
#include "app/scene/StoreBuilder.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace sr::app {

// Components are created in this order, which is the order their creation
// callbacks and frame callbacks run in: the services (the ad objects and the
// sound players among them) first, then the shop
// (which settles the upgrade levels on the very first start) and the rest of
// the interface (the in-level displays, then the screens around a run, the
// offers on the ways out, the transition cover, and last the ad message and
// the simulated ad screen, which cover them all, and the developer's frame counter), the player and cart that read those levels, the camera, the arrow
// that takes the camera, the score popups, the level flow, whose first frame spawns
// the level into all of it, and last the collectibles' preview corner.
void BuildSceneZero(platform::Scene& scene) {
    ScenePieces pieces;
    ManagersBuilder::Build(scene);
    AnalyticsBuilder::Build(scene);
    AdScreensBuilder::BuildServices(scene);
    AudioBuilder::Build(scene);
    HudBuilder::Build(scene, pieces);
    ScreensBuilder::BuildLevelHud(scene, pieces);
    ScreensBuilder::BuildMenus(scene, pieces);
    CollectionBuilder::BuildScreen(scene, pieces);
    AdScreensBuilder::BuildOffer(scene, pieces);
    ExitScreensBuilder::BuildOffers(scene, pieces);
    RewardScreenBuilder::Build(scene, pieces);
    RatingBuilder::Build(scene, pieces);
    DeveloperBuilder::BuildHomeSpots(scene, pieces);
    DeveloperBuilder::BuildPanels(scene, pieces);
    ExitScreensBuilder::BuildTransition(scene, pieces);
    CollectionBuilder::BuildToast(scene, pieces);
    AdScreensBuilder::BuildOverlays(scene, pieces);
    DeveloperBuilder::BuildFrameCounter(scene, pieces);
    StoreBuilder::Build(scene, pieces);
    CameraBuilder::Build(scene, pieces);
    HudBuilder::BuildTargetArrow(scene, pieces);
    FeedbackBuilder::BuildScorePopups(scene, pieces);
    LevelFlowBuilder::Build(scene, pieces);
    PreviewBuilder::Build(scene);
    TuningBuilder::Build(scene);
}

void RegisterScenes() {
    AdScreensBuilder::ChooseBackend();
    PostprocessingBuilder::Install();
    TuningBuilder::Install();
    platform::Engine::RegisterScene(0, &BuildSceneZero);
}

}  // namespace sr::app
