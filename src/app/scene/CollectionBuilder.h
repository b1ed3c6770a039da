#pragma once

#include "app/scene/ScenePieces.h"

namespace platform {
class Button;
class Scene;
class Transform;
}  // namespace platform

namespace sr::app {

// The collection screen of scene 0 and what leads to it: the home screen's
// collection button with its badge, the screen itself (large display, tabs,
// one section per kind, Currency first, the random unlock with its price
// from DesignSetup/Variables/UnlockCost, a full-screen blocker) and the
// unlock toast. The screen is drawn under the currency display, so the
// balance stays in sight; the toast above every screen of a run.
class CollectionBuilder {
public:
    CollectionBuilder() = delete;

    // The home screen's collection button under `parent` (home's content,
    // still inactive), with the badge that shows when an unlock can be paid.
    static platform::Button& BuildHomeButton(platform::Scene& scene, platform::Transform& parent);
    // The collection screen; after the menus (it needs the currency display).
    static void BuildScreen(platform::Scene& scene, const ScenePieces& pieces);
    // The toast that announces every unlock; after the screens of a run.
    static void BuildToast(platform::Scene& scene, const ScenePieces& pieces);
};

}  // namespace sr::app
