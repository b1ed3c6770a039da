/*
 * Widens a perspective camera's vertical field of view on narrow screens. Each fit starts from the
 * field read in Awake, not from the camera's current value, so repeated fits do not compound.
 */
#include "presentation/camera/CameraWidthFit.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

namespace sr {

namespace {
constexpr float DegreesToRadians = 0.017453292519943295f;
// Short of a straight angle, where the tangent runs away.
constexpr float WidestField = 170.0f;
}  // namespace

float CameraWidthFit::FieldOfViewFor(float fieldOfView, float framingAspect, float aspect) {
    // The negated comparisons also catch a NaN aspect, which returns the field unchanged.
    if (!(aspect > 0.0f) || !(framingAspect > 0.0f) || aspect >= framingAspect) return fieldOfView;
    // Half the visible width goes with tan(half field) times aspect, so keeping it constant scales
    // the tangent: 60 degrees framed at 0.5625 and shown at 0.45 gives 0.577 * 1.25 = 0.722, about
    // 71.6 degrees.
    const float halfTangent = std::tan(fieldOfView * 0.5f * DegreesToRadians) * framingAspect / aspect;
    return std::min(WidestField, 2.0f * std::atan(halfTangent) / DegreesToRadians);
}

void CameraWidthFit::Awake() {
    if (const platform::Camera* camera = gameObject().GetComponent<platform::Camera>()) {
        authoredFieldOfView = camera->fieldOfView;
    }
    Fit();
}

void CameraWidthFit::LateUpdate() { Fit(); }

void CameraWidthFit::Fit() {
    platform::Camera* camera = gameObject().GetComponent<platform::Camera>();
    if (camera == nullptr || camera->orthographic) return;
    camera->fieldOfView = FieldOfViewFor(authoredFieldOfView, framingAspect, camera->aspect());
}

}  // namespace sr
