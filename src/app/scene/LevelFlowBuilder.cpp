#include "app/scene/LevelFlowBuilder.h"

#include "app/scene/DesignData.h"
#include "app/scene/UiKit.h"
#include "foundation/core/CurveVariable.h"
#include "foundation/core/IntVariable.h"
#include "gameplay/CustomLevel.h"
#include "gameplay/GameController.h"
#include "gameplay/LevelManager.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"

namespace sr::app {

namespace {

// What stands in for a missing curve: 40 goods' worth more per level, and a
// difficulty rising by a tenth per level.
const platform::Curve& DefaultRequiredProgress() {
    static const platform::Curve curve = platform::Curve::Linear(0.0f, 40.0f, 10.0f, 440.0f);
    return curve;
}
const platform::Curve& DefaultDifficulty() {
    static const platform::Curve curve = platform::Curve::Linear(0.0f, 0.1f, 9.0f, 1.0f);
    return curve;
}

platform::Curve CurveOr(const char* path, const platform::Curve& fallback, const char* what) {
    const CurveVariable* curve = DesignData::Load<CurveVariable>(path, what);
    return curve != nullptr ? curve->Value : fallback;
}

}  // namespace

void LevelFlowBuilder::Build(platform::Scene& scene, const ScenePieces& pieces) {
    platform::GameObject& managerObject = scene.CreateObject("LevelManager");
    managerObject.SetActive(false);
    auto& manager = managerObject.AddComponent<LevelManager>();
    // A level the loader refused (no base, no player start) was reported when it was read.
    for (CustomLevel* level : platform::Resources::LoadAll<CustomLevel>(CustomLevel::ResourcesFolder)) {
        if (level->usable) manager._customLevels.emplace_back(level);
    }
    manager._requiredProgressCurve = CurveOr("LevelFlow/RequiredProgressCurve", DefaultRequiredProgress(),
                                             "the required progress grows by 40 a level");
    manager._difficultyCurve =
        CurveOr("LevelFlow/DifficultyCurve", DefaultDifficulty(), "the difficulty grows by 0.1 a level");
    const IntVariable* played =
        DesignData::Load<IntVariable>("LevelFlow/PlayedLevelsSize", "random picks avoid the last 2 levels");
    manager._playedLevelsSize = played != nullptr ? played->Value : 2;
    managerObject.SetActive(true);
    // Without a store the play button leads nowhere: say so over the screens.
    // A strip along the bottom edge, below the shop.
    if (manager._customLevels.empty() && pieces.canvas) {
        platform::Image& strip = UiKit::Picture(scene, "NoPlayableLevel", *pieces.canvas.Get(), {0.5f, 0.0f},
                                                {0.0f, 72.0f}, {1000.0f, 116.0f}, {});
        strip.SetColor({0.55f, 0.1f, 0.1f, 0.92f});
        UiKit::LocalizedLabel(scene, "NoPlayableLevelText", strip.transform(), {0.5f, 0.5f}, {0.0f, 0.0f},
                              {960.0f, 100.0f}, 50.0f, "NoPlayableLevel");
    }

    platform::GameObject& controllerObject = scene.CreateObject("GameController");
    controllerObject.SetActive(false);
    auto& controller = controllerObject.AddComponent<GameController>();
    controller.floatingJoystick = pieces.joystick;
    controller.content = pieces.gameHud;
    controllerObject.SetActive(true);
}

}  // namespace sr::app
