#pragma once

#include "app/scene/ScenePieces.h"

namespace platform {
class Scene;
}

namespace sr::app {

// What the player sees of ads: the home screen's free-cash offer, the
// message after a rewarded ad that could not be shown, and the simulated ad
// screen (inert unless simulated ads are switched on). The objects that talk
// to the SDK are created here too, so every scene answers ad requests.
class AdScreensBuilder {
public:
    AdScreensBuilder() = delete;

    // Chooses the SDK back end once per process, before the first scene:
    // on a phone platform the simulated SDK that fills every load and plays
    // every ad to the end stands in for the mediation SDK (this build ships
    // none); elsewhere there is no ad network.
    static void ChooseBackend();
    // The SDK objects; before the screens, so they listen first.
    static void BuildServices(platform::Scene& scene);
    // The free-cash offer, on the home screen's content.
    static void BuildOffer(platform::Scene& scene, const ScenePieces& pieces);
    // The message and the simulated ad screen, above every other screen.
    static void BuildOverlays(platform::Scene& scene, const ScenePieces& pieces);
};

}  // namespace sr::app
