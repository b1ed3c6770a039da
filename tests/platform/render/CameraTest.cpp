/*
 * Checks how a camera turns world points into pixels and back, and which camera counts as the main
 * one. The fixture pins the screen to a known size and loads an empty scene, so expected pixels
 * can be worked out by hand from the half extents of a 60° view. Projection is tested first with
 * the camera unmoved, then under arbitrary poses, where inverse mappings, rays and matrices are
 * compared with the forward projection. The last two tests build several cameras in one scene and
 * ask Camera::main() again after each change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/Device.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "support/EngineFixture.h"

namespace {

using platform::Camera;

// A portrait screen in pixels. The expected values are built from W and H, so both must match the
// size that SetUp gives the device.
constexpr float W = 1080.0f;
constexpr float H = 1920.0f;
constexpr float Aspect = W / H;

// Compares with an absolute tolerance per axis. EXPECT rather than ASSERT lets the remaining axes,
// and the remaining rows of a table, still be checked after a failure; the label tells which row
// it was.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what << " y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what << " z";
}

class CameraTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Must be read before the next line overwrites it. The screen size is set through static
        // functions and so outlives the fixture object; without the restore in TearDown it would
        // carry over into later tests in the same process.
        savedScreen = platform::Device::Info().screenSize;
        platform::Device::SetScreenSize({1080, 1920});
        Load([](platform::Scene&) {});
    }
    void TearDown() override {
        platform::Device::SetScreenSize(savedScreen);
        EngineFixture::TearDown();
    }
    // The default tag is the one Camera::main() looks for, so a camera made without arguments is a
    // candidate for it. No field of view is set, which means the perspective tests rely on the
    // default being 60° vertically.
    Camera& MakeCamera(const std::string& name = "Main Camera", const std::string& tag = "MainCamera") {
        platform::GameObject& object = scene().CreateObject(name);
        object.SetTag(tag);
        return object.AddComponent<Camera>();
    }
    glm::ivec2 savedScreen{};
};

// Half the view's width and height at one unit in front of a 60° camera.
const float HalfHeight = std::tan(glm::radians(30.0f));
// The extents grow linearly with depth: at depth d the view's edges lie at ±d * HalfWidth and ±d *
// HalfHeight. At depth 10 the right edge is therefore at x = 10 * 0.5774 * 0.5625, about 3.25.
const float HalfWidth = HalfHeight * Aspect;

// One row of a projection table. In screen, x and y are pixels counted from the bottom-left corner
// with y upwards, while z is the distance ahead of the camera in world units, negative behind it.
struct ProjectionCase {
    const char* what;
    glm::vec3 world;
    glm::vec3 screen;
};

// The camera keeps its initial pose, so world z is the depth. Half way to the right at depth 5 is
// 2.5 of 5 half widths, a ratio of 0.5, giving 540 + 0.5 * 540 = 810. Behind the camera the
// division by a negative depth mirrors the point: x = 10 * HalfWidth at depth -10 has ratio -1 and
// lands on pixel 0, not on W. Callers have to look at the sign of z before using x and y.
TEST_F(CameraTest, PerspectiveProjectionPutsFrustumEdgesOnScreenEdges) {
    const Camera& camera = MakeCamera();
    const ProjectionCase cases[] = {
        {"centre", {0, 0, 10}, {540, 960, 10}},
        {"right edge", {10 * HalfWidth, 0, 10}, {W, 960, 10}},
        {"top edge", {0, 10 * HalfHeight, 10}, {540, H, 10}},
        {"bottom-left corner", {-4 * HalfWidth, -4 * HalfHeight, 4}, {0, 0, 4}},
        {"half way to the right", {2.5f * HalfWidth, 0, 5}, {810, 960, 5}},
        {"straight behind", {0, 0, -5}, {540, 960, -5}},
        {"behind, on the right edge's line", {10 * HalfWidth, 0, -10}, {0, 960, -10}},
        {"behind and above", {0, 10 * HalfHeight, -10}, {540, 0, -10}},
    };
    for (const auto& c : cases) ExpectNear(camera.WorldToScreenPoint(c.world), c.screen, 0.01f, c.what);
}

TEST_F(CameraTest, OrthographicProjectionIgnoresDepthForPlacement) {
    Camera& camera = MakeCamera();
    camera.orthographic = true;
    camera.orthographicSize = 5.0f;
    const ProjectionCase cases[] = {
        {"centre", {0, 0, 3}, {540, 960, 3}},
        {"top edge", {0, 5, 3}, {540, H, 3}},
        {"right edge", {5 * Aspect, 0, 3}, {W, 960, 3}},
        {"right edge far away", {5 * Aspect, 0, 300}, {W, 960, 300}},
        {"behind", {0, -5, -2}, {540, 0, -2}},
    };
    for (const auto& c : cases) ExpectNear(camera.WorldToScreenPoint(c.world), c.screen, 0.01f, c.what);
}

TEST_F(CameraTest, TheCamerasPoseDecidesWhatIsAheadAndWhatIsRight) {
    Camera& camera = MakeCamera();
    platform::Transform& pose = camera.transform();
    pose.SetPosition({5, 12, -3});
    pose.SetEulerAngles({50, 90, 0});  // looking down on the +x side
    // The points are built from the pose's own axes, so the expectations hold without working out
    // the rotation. Right and up are perpendicular to forward, hence stepping along one of them
    // must leave the other screen coordinate at the centre.
    const glm::vec3 ahead = pose.position() + pose.forward() * 8.0f;
    const glm::vec3 aheadRight = ahead + pose.right() * 1.0f;
    const glm::vec3 aheadUp = ahead + pose.up() * 1.0f;

    ExpectNear(camera.WorldToScreenPoint(ahead), {540, 960, 8}, 0.01f, "ahead");
    const glm::vec3 right = camera.WorldToScreenPoint(aheadRight);
    EXPECT_GT(right.x, 540.0f);
    EXPECT_NEAR(right.y, 960.0f, 0.01f);
    const glm::vec3 up = camera.WorldToScreenPoint(aheadUp);
    EXPECT_NEAR(up.x, 540.0f, 0.01f);
    EXPECT_GT(up.y, 960.0f);
    EXPECT_LT(camera.WorldToScreenPoint(pose.position() - pose.forward()).z, 0.0f);
}

// The inverse needs the z that WorldToScreenPoint returned, because a pixel alone fixes a line and
// not a point. Viewport coordinates make the same trip with the same depth.
TEST_F(CameraTest, ScreenToWorldUndoesWorldToScreen) {
    for (const bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        Camera& camera = MakeCamera("cam" + std::to_string(orthographic));
        camera.orthographic = orthographic;
        camera.transform().SetPosition({-2, 7, 4});
        camera.transform().SetEulerAngles({30, -120, 10});
        // The last point lies far outside the perspective view: at depth 0.5 the half width is
        // about 0.16, so x = -3 projects well left of pixel 0. The mapping must not clamp to the
        // screen, or this point would not come back.
        for (const glm::vec3 local : {glm::vec3(0, 0, 6), glm::vec3(1.5f, -2, 9), glm::vec3(-3, 1, 0.5f)}) {
            const glm::vec3 world = camera.transform().TransformPoint(local);
            const glm::vec3 screen = camera.WorldToScreenPoint(world);
            ExpectNear(camera.ScreenToWorldPoint(screen), world, 1e-3f, "round trip");
            ExpectNear(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(world)), world, 1e-3f, "viewport");
        }
    }
}

TEST_F(CameraTest, ARayFromAScreenPointPassesThroughEveryPointThatProjectsThere) {
    Camera& camera = MakeCamera();
    camera.transform().SetPosition({0, 10, -6});
    camera.transform().SetEulerAngles({45, 0, 0});

    const platform::Ray centre = camera.ScreenPointToRay({540, 960});
    // The ray starts on the near plane, not at the camera's position, so distances along it are
    // measured from there.
    ExpectNear(centre.origin, camera.transform().position() + camera.transform().forward() * camera.nearClipPlane,
               1e-4f, "centre origin");
    ExpectNear(centre.direction, camera.transform().forward(), 1e-5f, "centre direction");

    for (const glm::vec2 pixel : {glm::vec2(0, 0), glm::vec2(W, H), glm::vec2(100, 1500)}) {
        const platform::Ray ray = camera.ScreenPointToRay(pixel);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // Two distances along one ray must give the same pixel. A ray with the right origin but a
        // slightly wrong direction would pass at 1 and drift off at 25.
        for (const float distance : {1.0f, 25.0f}) {
            const glm::vec3 screen = camera.WorldToScreenPoint(ray.GetPoint(distance));
            EXPECT_NEAR(screen.x, pixel.x, 0.05f);
            EXPECT_NEAR(screen.y, pixel.y, 0.05f);
        }
    }
}

TEST_F(CameraTest, TheProjectionMatrixAgreesWithTheProjectionFunctions) {
    for (const bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        Camera& camera = MakeCamera("cam" + std::to_string(orthographic));
        camera.orthographic = orthographic;
        camera.transform().SetPosition({3, 4, 5});
        camera.transform().SetEulerAngles({20, 200, 0});
        // Applied right to left: world to camera space first, then camera to clip space. Swapping
        // the factors would give a different matrix.
        const glm::mat4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
        for (const glm::vec3 local : {glm::vec3(0.5f, -1, 4), glm::vec3(-2, 2, 30)}) {
            const glm::vec3 world = camera.transform().TransformPoint(local);
            const glm::vec4 clip = viewProjection * glm::vec4(world, 1);
            const glm::vec3 viewport = camera.WorldToViewportPoint(world);
            // After the division by w, the visible range is -1 to 1, while viewport coordinates
            // run from 0 to 1. Halving and adding 0.5 converts between them: -1 becomes 0, 0
            // becomes 0.5 and 1 becomes 1.
            EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, viewport.x, 1e-4f);
            EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, viewport.y, 1e-4f);
        }
        // The near plane maps to -1 and the far plane to +1, as OpenGL expects.
        for (const auto& [depth, ndcZ] : {std::pair{camera.nearClipPlane, -1.0f}, std::pair{camera.farClipPlane, 1.0f}}) {
            const glm::vec4 clip = viewProjection * glm::vec4(camera.transform().TransformPoint({0, 0, depth}), 1);
            EXPECT_NEAR(clip.z / clip.w, ndcZ, 1e-3f);
        }
    }
}

TEST_F(CameraTest, TheAspectFollowsTheScreenAsItIsResized) {
    const Camera& camera = MakeCamera();
    // On the right edge only while the screen is portrait. The camera is not touched after this,
    // so it has to pick up the new size from the device by itself.
    const glm::vec3 rightEdge{10 * HalfWidth, 0, 10};
    EXPECT_NEAR(camera.WorldToScreenPoint(rightEdge).x, W, 0.01f);
    platform::Device::SetScreenSize({1920, 1080});
    EXPECT_FLOAT_EQ(camera.aspect(), 1920.0f / 1080.0f);
    // The vertical field of view holds, so the old right edge now sits well inside.
    EXPECT_NEAR(camera.WorldToScreenPoint(rightEdge).x, 960 + 960 * Aspect * (1080.0f / 1920.0f), 0.01f);
}

// The three conditions are broken one at a time: wrong tag, disabled component, inactive object. A
// camera failing one of them is passed over, and with no candidate left the result is null.
TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveObjectTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    MakeCamera("Untagged", "Untagged");
    Camera& disabled = MakeCamera("Disabled");
    disabled.SetEnabled(false);
    Camera& inactive = MakeCamera("Inactive");
    inactive.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);

    Camera& first = MakeCamera("First");
    MakeCamera("Second");
    EXPECT_EQ(Camera::main(), &first);

    // This camera was created before "First", so enabling it puts it ahead again; the time of
    // enabling does not count.
    disabled.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &disabled);
    // Destroyed at once rather than queued, so the very next lookup must already skip it.
    scene().DestroyImmediate(disabled.gameObject());
    EXPECT_EQ(Camera::main(), &first);
}

// The main camera is the scene's first in creation order, by object and then
// by addition, wherever and whenever the camera itself was made.
TEST_F(CameraTest, MainFollowsTheSceneOrderOfObjectsNotTheOrderCamerasWereMade) {
    platform::GameObject& pattern = platform::Templates::Create("Pattern");
    pattern.SetTag("MainCamera");
    pattern.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);  // a template's camera is in no scene

    // Older exists before Newer but has no camera yet, so Newer wins for now. Once Older gets one,
    // its object's earlier place in the scene decides, although the camera itself is the youngest.
    platform::GameObject& older = scene().CreateObject("Older");
    older.SetTag("MainCamera");
    Camera& newer = MakeCamera("Newer");
    EXPECT_EQ(Camera::main(), &newer);
    Camera& late = older.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &late);
    Camera& second = older.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &late);
    // The next candidate is the second camera on the same object, ahead of Newer: all of an
    // object's cameras come before those of later objects.
    late.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);

    // Queued for destruction: no longer listed, though it still exists this frame.
    scene().Destroy(older);
    EXPECT_EQ(Camera::main(), &newer);

    // A copy made now comes after every object made before it.
    platform::GameObject& copy = scene().Instantiate(pattern);
    EXPECT_EQ(Camera::main(), &newer);
    scene().DestroyImmediate(newer.gameObject());
    EXPECT_EQ(Camera::main(), copy.GetComponent<Camera>());
}

}  // namespace
