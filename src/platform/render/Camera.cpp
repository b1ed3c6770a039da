#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/Device.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderPipeline.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace platform {
namespace {
// Below this a view depth is treated as this, with its sign: a point in the
// camera's own plane would otherwise divide by zero.
constexpr float MinimumDepth = 1e-6f;

// Every camera in existence, templates' and scenes' alike, in order of
// making. Never destroyed: cameras of templates go after main returns.
std::vector<detail::CameraEnrolment*>& EveryCamera() {
    static auto* const cameras = new std::vector<detail::CameraEnrolment*>;
    return *cameras;
}
}  // namespace

namespace detail {
CameraEnrolment::CameraEnrolment() { EveryCamera().push_back(this); }
CameraEnrolment::CameraEnrolment(const CameraEnrolment&) { EveryCamera().push_back(this); }
CameraEnrolment::~CameraEnrolment() {
    auto& cameras = EveryCamera();
    cameras.erase(std::find(cameras.begin(), cameras.end(), this));
}
}  // namespace detail

Camera* Camera::main() {
    const Scene* scene = Scene::Current();
    if (scene == nullptr) return nullptr;
    // The one FindObjectsOfType<Camera>() would list first among those that qualify.
    Camera* first = nullptr;
    for (detail::CameraEnrolment* enrolled : EveryCamera()) {
        Camera* const camera = static_cast<Camera*>(enrolled);
        if (!scene->Lists(*camera) || !camera->enabled() || !camera->gameObject().CompareTag(MainCameraTag)) continue;
        if (first == nullptr || Scene::CreatedBefore(*camera, *first)) first = camera;
    }
    return first;
}

float Camera::aspect() const {
    const int height = pixelHeight();
    return height > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(height) : 1.0f;
}

int Camera::pixelWidth() const { return targetTexture != nullptr ? targetTexture->width() : Device::ScreenWidth(); }
int Camera::pixelHeight() const { return targetTexture != nullptr ? targetTexture->height() : Device::ScreenHeight(); }

void Camera::Render() {
    if (targetTexture == nullptr) return;
    RenderBackend* backend = Graphics::backend();
    if (backend == nullptr) return;
    backend->RenderCamera(*this, *targetTexture);
    // The pipeline's frame (its features' passes) over the picture just drawn.
    RenderPipeline::RenderCamera(*this, *targetTexture);
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& pose = transform();
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), pose.position()) * glm::mat4_cast(pose.rotation());
    return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        const glm::vec2 half = HalfExtent();
        return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    const glm::vec3 view = glm::vec3(worldToCameraMatrix() * glm::vec4(world, 1.0f));
    glm::vec2 ndc = glm::vec2(view) / HalfExtent();
    if (!orthographic) {
        // The perspective divide by the depth, as the projection matrix's w
        // would do; a negative depth mirrors the point, as in the engine.
        const float depth = std::abs(view.z) < MinimumDepth ? std::copysign(MinimumDepth, view.z) : view.z;
        ndc /= depth;
    }
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
    const glm::vec2 ndc{viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f};
    glm::vec2 planar = ndc * HalfExtent();
    if (!orthographic) planar *= viewport.z;
    const Transform& pose = transform();
    return pose.position() + pose.rotation() * glm::vec3(planar, viewport.z);
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

glm::vec3 Camera::ScreenToViewportPoint(glm::vec3 screen) const {
    const float width = static_cast<float>(pixelWidth());
    const float height = static_cast<float>(pixelHeight());
    return {width > 0.0f ? screen.x / width : 0.0f, height > 0.0f ? screen.y / height : 0.0f, screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(glm::vec3 viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Ray Camera::ViewportPointToRay(glm::vec2 viewport) const {
    const glm::vec3 onNearPlane = ViewportToWorldPoint(glm::vec3(viewport, nearClipPlane));
    const Transform& pose = transform();
    if (orthographic) return {onNearPlane, pose.forward()};
    // Aimed through the point at depth 1, not the near point, which is the
    // camera's own position when the near plane is at 0.
    const glm::vec3 atDepthOne = ViewportToWorldPoint(glm::vec3(viewport, 1.0f));
    return {onNearPlane, glm::normalize(atDepthOne - pose.position())};
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    return ViewportPointToRay(glm::vec2(ScreenToViewportPoint(glm::vec3(screen, 0.0f))));
}

glm::vec2 Camera::HalfExtent() const {
    const float halfHeight = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f);
    return {halfHeight * aspect(), halfHeight};
}

}  // namespace platform
