/*
 * Checks what accompanies the player on screen and on the way: the following camera, the arrow to
 * the target, an energy pickup and the label over a full cart. The overlay tests add a camera, a
 * target and an arrow to the store scene while it loads and keep handles to them. They then raise
 * cart events or move the player or the target, run frames and read the result through those
 * handles.
 */
#include <gtest/gtest.h>

#include "gameplay/CameraController.h"
#include "gameplay/CartFullText.h"
#include "gameplay/EnergyPickup.h"
#include "gameplay/StoreSceneSupport.h"
#include "gameplay/TargetArrow.h"
#include "platform/core/Device.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace sr::gameplay_test {
namespace {

// Filled during loading by LoadWithOverlay, which takes it by reference; the handles are of use
// only after that call.
struct Overlay {
    platform::Handle<TargetArrow> arrow;
    platform::Handle<platform::Image> image;
    platform::Handle<platform::RectTransform> marker;
    platform::Handle<platform::Transform> target;
    platform::Handle<CameraController> camera;
    platform::Handle<platform::GameObject> confetti;
};

class PlayerCameraTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // The arrow's band is checked in pixels, so the screen size is fixed before a scene is
        // loaded.
        platform::Device::SetScreenSize({1080, 1920});
    }

    // A main camera 10 above and 10 behind the player, looking down at 45
    // degrees, and the arrow pointing at a target at (0, 0, 20).
    StoreScene LoadWithOverlay(Overlay& overlay) {
        return LoadStore([&overlay](platform::Scene& scene, StoreScene& store) {
            platform::GameObject& eye = scene.CreateObject("Camera");
            // The object stays inactive until its fields are set, so nothing that runs on
            // activation meets an unset player or offset. The arrow below is built the same way.
            eye.SetActive(false);
            eye.SetTag(std::string(platform::Camera::MainCameraTag));
            eye.AddComponent<platform::Camera>();
            eye.transform().SetEulerAngles(glm::vec3(45.0f, 0.0f, 0.0f));
            platform::GameObject& confetti = scene.CreateObject("Confetti");
            confetti.SetActive(false);
            auto& follow = eye.AddComponent<CameraController>();
            follow.player = &store.player->transform();
            follow.offset = glm::vec3(0.0f, 10.0f, -10.0f);
            follow.confetti = &confetti;
            eye.SetActive(true);

            platform::GameObject& goal = scene.CreateObject("Target");
            goal.transform().SetPosition(glm::vec3(0.0f, 0.0f, 20.0f));
            platform::GameObject& markerObject = scene.CreateObject("Marker");
            auto& marker = markerObject.AddComponent<platform::RectTransform>();
            auto& image = markerObject.AddComponent<platform::Image>();
            platform::GameObject& arrowObject = scene.CreateObject("TargetArrow");
            arrowObject.SetActive(false);
            auto& arrow = arrowObject.AddComponent<TargetArrow>();
            arrow.player = &store.player->transform();
            arrow.target = &goal.transform();
            arrow.marker = &marker;
            arrowObject.SetActive(true);
            // Filled by position, so this order must follow the fields of Overlay.
            overlay = {&arrow, &image, &marker, &goal.transform(), &follow, &confetti};
        });
    }
};

TEST_F(PlayerCameraTest, TheCameraKeepsItsOffsetAndTheConfettiWaitsForTheWin) {
    Overlay overlay;
    StoreScene store = LoadWithOverlay(overlay);
    store.player->rb->SetPosition(glm::vec3(3.0f, 0.0f, 4.0f));
    Frames(1);
    // Player (3, 0, 4) plus offset (0, 10, -10) gives (3, 10, -6).
    EXPECT_NEAR(glm::distance(overlay.camera->transform().position(), glm::vec3(3.0f, 10.0f, -6.0f)), 0.0f, 1e-4f);
    EXPECT_FALSE(overlay.confetti->activeSelf());
    CameraController::instance->PlayConfetii();
    EXPECT_TRUE(overlay.confetti->activeSelf());
}

TEST_F(PlayerCameraTest, TheArrowShowsWhileTheCartIsFullAndHidesNearTheTarget) {
    Overlay overlay;
    StoreScene store = LoadWithOverlay(overlay);
    EXPECT_FALSE(overlay.image->enabled());
    CartFull::Raise();
    Frames(1);
    EXPECT_TRUE(overlay.image->enabled());
    EXPECT_TRUE(overlay.arrow->isEnabled);
    // Kept inside the band between 35 % and 80 % of the screen's height.
    const glm::vec2 placed = overlay.marker->anchoredPosition();
    // On a screen 1920 high the band runs from 50 + 672 = 722 to 1920 - 50 - 384 = 1486.
    EXPECT_GE(placed.y, 50.0f + 0.35f * 1920.0f - 1e-3f);
    EXPECT_LE(placed.y, 1920.0f - 50.0f - 0.2f * 1920.0f + 1e-3f);
    CartNotFull::Raise();
    // No frame runs after the event, so the hiding has to happen in the event itself.
    EXPECT_FALSE(overlay.image->enabled());

    CartFull::Raise();
    // This puts the player 4 units from the target at z = 20. The cart is still full, so it is the
    // distance alone that hides the arrow.
    store.player->rb->SetPosition(glm::vec3(0.0f, 0.0f, 16.0f));
    Frames(2);
    EXPECT_FALSE(overlay.image->enabled());
    EXPECT_FALSE(overlay.arrow->isEnabled);
}

TEST_F(PlayerCameraTest, ATargetBehindTheCameraPutsTheArrowOnTheBandsEdgeAboveOrBelow) {
    Overlay overlay;
    LoadWithOverlay(overlay);
    CartFull::Raise();
    const float upper = 1920.0f - 50.0f - 0.2f * 1920.0f;
    const float lower = 50.0f + 0.35f * 1920.0f;

    // This target and the next share x and z and differ only in height: 40 up gives the upper
    // edge, ground level the lower one.
    overlay.target->SetPosition(glm::vec3(0.0f, 40.0f, -60.0f));
    Frames(1);
    EXPECT_TRUE(overlay.arrow->Behind(overlay.target->position()));
    EXPECT_FLOAT_EQ(overlay.marker->anchoredPosition().y, upper);
    EXPECT_FLOAT_EQ(overlay.arrow->upDown, -1.0f);

    overlay.target->SetPosition(glm::vec3(0.0f, 0.0f, -60.0f));
    Frames(1);
    EXPECT_FLOAT_EQ(overlay.marker->anchoredPosition().y, lower);
    EXPECT_FLOAT_EQ(overlay.arrow->upDown, 1.0f);
}

TEST_F(PlayerCameraTest, AnEnergyPickupRefillsAQuarterBoostsAndIsGoneAfterOneBump) {
    platform::Handle<platform::GameObject> pickup;
    StoreScene store = LoadStore([&pickup](platform::Scene& scene, StoreScene&) {
        platform::GameObject& object = scene.CreateObject("EnergyPickup");
        object.transform().SetPosition(glm::vec3(0.0f, 0.0f, 3.0f));
        object.AddComponent<platform::SphereCollider>();
        object.AddComponent<EnergyPickup>();
        pickup = &object;
    });
    LevelStartRequested::Raise(0);
    // Set after the level start, so that nothing the start does to the energy can replace the 0.3.
    store.energy->current = 0.3f;
    platform::Input::QueueStick(glm::vec2(0.0f, 1.0f));
    // Stops as soon as the pickup is gone, which keeps the energy drained on the way small; the
    // limit is 30 frames of 0.02 s, or 0.6 s.
    for (int i = 0; i < 30 && pickup.Alive(); ++i) Frames(1, 0.02);
    EXPECT_FALSE(pickup.Alive());
    // 0.3 + a quarter of 0.8, less the drains on the way.
    EXPECT_NEAR(store.energy->current, 0.5f, 0.021f);
    EXPECT_FLOAT_EQ(store.player->speedBoost, 1.25f);
}

TEST_F(PlayerCameraTest, TheCartFullLabelKeepsItsWorldOrientation) {
    StoreScene store = LoadStore([](platform::Scene&, StoreScene& built) {
        built.cartFullText->gameObject().AddComponent<CartFullText>();
    });
    store.cartFullText->gameObject().SetActive(true);
    // The player turns by 90 degrees, yet after a frame the label must still have only its 45
    // degree tilt in world space.
    store.player->rb->SetRotation(platform::Euler(0.0f, 90.0f, 0.0f));
    Frames(1);
    const glm::quat expected = platform::Euler(45.0f, 0.0f, 0.0f);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped; 1 means equal orientation.
    EXPECT_NEAR(std::abs(glm::dot(store.cartFullText->transform().rotation(), expected)), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace sr::gameplay_test
