#pragma once

#include "platform/scene/Component.h"

namespace sr {

// Stretches an element over the whole screen, whatever insets the elements
// above it carry (the safe area's above all): a screen's backdrop or dimmer
// reaches under the notch and into the rounded corners while the content
// beside it stays inside the safe area. The cover is worked out again every
// frame, after the insets of that frame were applied, so a resize or a new
// safe area is followed at once.
class ScreenCover final : public platform::Cloneable<ScreenCover> {
public:
    // Anchors the element's corners to its parent's and covers the screen.
    void Awake() override;
    void LateUpdate() override;

    // Sets the element's offsets so that it spans the screen exactly. Does
    // nothing under no canvas or under a parent that has no area on screen.
    void Cover();
};

}  // namespace sr
