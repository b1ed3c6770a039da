#pragma once

#include "platform/scene/Component.h"

namespace sr {

// Keeps the width a perspective camera sees on screens narrower than the
// aspect the store was framed for: there the vertical field of view grows
// until the horizontal one is what it is at the framing aspect, so a tall
// phone sees more floor ahead and behind but never less of the store's
// width. Screens at least as wide keep the authored field. Sits on the
// camera's object; applied every frame, before the picture is drawn.
class CameraWidthFit final : public platform::Cloneable<CameraWidthFit> {
public:
    // Width over height the camera was framed at (a 9:16 phone).
    float framingAspect = 9.0f / 16.0f;
    // The vertical field of view the camera was authored with, degrees; taken
    // from the camera on creation.
    float authoredFieldOfView = 60.0f;

    // The vertical field (degrees) that shows at `aspect` the width
    // `fieldOfView` shows at `framingAspect`; `fieldOfView` itself when
    // `aspect` is at least `framingAspect`, and never 180 or more.
    static float FieldOfViewFor(float fieldOfView, float framingAspect, float aspect);

    void Awake() override;
    void LateUpdate() override;
    // Sets the camera's field of view for the current screen.
    void Fit();
};

}  // namespace sr
