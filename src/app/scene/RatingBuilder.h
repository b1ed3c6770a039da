#pragma once

#include "app/scene/ScenePieces.h"

namespace platform {
class Scene;
}

namespace sr::app {

// The rating prompt: a dimmed screen with a window of five stars, a submit
// and a "not now" button. Built after the offers on the ways out of a
// level, so it shows over the home screen and the currency display, and
// under the transition cover. Its store addresses and mode are design
// values (DesignSetup/Variables: SupportEmail, AndroidAppId, IosAppId,
// GameWebPage, UseSystemReview).
class RatingBuilder {
public:
    RatingBuilder() = delete;

    // Objects for taps: RateStar1..RateStar5, rateSubmitButton, rateDeclineButton.
    static void Build(platform::Scene& scene, const ScenePieces& pieces);
};

}  // namespace sr::app
