#pragma once

#include <memory>
#include <string_view>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Ray.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/Component.h"

namespace platform {

// A camera: the view from its object's pose onto the whole screen. Nothing
// is drawn headless; the projections below are what the game uses to place
// interface elements over world points, and what the window's renderer will
// draw with.
//
// Conventions (those of Transform): left-handed, the camera looks along its
// forward axis (+z), +x is screen right and +y screen up; the object's scale
// is ignored. Screen points are pixels with the origin at the bottom-left
// corner, viewport points run from 0 to 1 across the screen; in both, z is
// the distance in world units along the view axis from the camera: negative
// for a point behind it. A point behind a perspective camera projects
// through the camera's centre onto the opposite side of the screen (mirrored
// in x and y), as the engine's projection does; callers that care test z.
// The aspect ratio and the pixel size follow the device's screen (Device) at
// the moment of each call, so a resize takes effect at once.
namespace detail {
// Keeps the list of every camera in existence (made, copied or gone), which
// Camera::main reads instead of the scene's objects.
class CameraEnrolment {
protected:
    CameraEnrolment();
    CameraEnrolment(const CameraEnrolment&);
    CameraEnrolment& operator=(const CameraEnrolment&) = delete;
    ~CameraEnrolment();
};
}  // namespace detail

class Camera final : public Cloneable<Camera>, private detail::CameraEnrolment {
public:
    // The tag that makes a camera the main one.
    static constexpr std::string_view MainCameraTag = "MainCamera";

    // Vertical field of view of a perspective camera, degrees.
    float fieldOfView = 60.0f;
    // Distances along the view axis that bound what is drawn.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    // Half the height of an orthographic view, world units.
    float orthographicSize = 5.0f;
    // The colour the renderer clears to before drawing.
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // Where Render draws; null: the screen. A camera with a target keeps
    // its image there and its projections follow the target's size.
    std::shared_ptr<RenderTexture> targetTexture;

    // A 60° perspective camera; its pose is its object's Transform.
    Camera() = default;

    // The first camera of the current scene (Scene::Current) whose object is
    // active, that is enabled and whose object is tagged MainCameraTag, in
    // creation order; null when there is none or no scene is loaded. Looked
    // up on every call among the cameras that exist (a few), not among the
    // scene's objects; hold a Handle<Camera> across frames.
    static Camera* main();

    // Draws the world as this camera sees it into targetTexture now, once,
    // through the render back end (Graphics), then runs the render
    // pipeline's frame for it (RenderPipeline). Without a target or a back
    // end it does nothing: the screen is drawn after every frame anyway.
    void Render();

    // Screen (or target) width over height, read now; 1 when the screen has no height.
    float aspect() const;
    // The size of the image in pixels: the target's, else the device's screen, read now.
    int pixelWidth() const;
    int pixelHeight() const;

    // World to view space: the camera at the origin looking along +z.
    glm::mat4 worldToCameraMatrix() const;
    // View space to clip space, in OpenGL's convention (x, y, z in -1...1
    // after the divide; the near plane at -1), for the renderer.
    glm::mat4 projectionMatrix() const;

    // The screen point of a world point (see the conventions above).
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    // The viewport point of a world point.
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    // The world point at screen position (x, y) and z world units in front of the camera.
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    // The world point at viewport position (x, y) and z world units in front of the camera.
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
    // Pixels to viewport units and back; z passes through unchanged.
    glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const;
    glm::vec3 ViewportToScreenPoint(glm::vec3 viewport) const;
    // The ray from the near plane through screen position (x, y): from the
    // camera's position outwards for a perspective camera, along the view
    // axis for an orthographic one. Its direction has unit length.
    Ray ScreenPointToRay(glm::vec2 screen) const;
    // The same ray for a viewport position.
    Ray ViewportPointToRay(glm::vec2 viewport) const;

private:
    // Half the view's width and height at distance 1 (perspective) or at any
    // distance (orthographic).
    glm::vec2 HalfExtent() const;
};

}  // namespace platform
