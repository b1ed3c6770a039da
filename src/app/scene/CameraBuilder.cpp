#include "app/scene/CameraBuilder.h"

#include "gameplay/CameraController.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Volume.h"
#include "presentation/camera/CameraBlink.h"
#include "presentation/camera/CameraEffectCues.h"
#include "presentation/camera/CameraShake.h"
#include "presentation/camera/CameraWidthFit.h"

namespace sr::app {

namespace {
// Behind and above the player, looking down at the floor ahead of it.
constexpr glm::vec3 Offset{0.0f, 14.0f, -9.0f};
constexpr float Pitch = 55.0f;
// Width over height of the view the store is framed for.
constexpr float StoreFramingAspect = 3.0f / 4.0f;
}  // namespace

// The follow rig moves with the player; the camera sits at its origin, so
// the shake's jitter (the camera's local position) rides on the rig.
void CameraBuilder::Build(platform::Scene& scene, const ScenePieces& pieces) {
    platform::GameObject& rig = scene.CreateObject("Camera Rig");
    rig.SetActive(false);
    if (const platform::Transform* player = pieces.player.Get()) rig.transform().SetPosition(player->position() + Offset);

    platform::GameObject& object = scene.CreateObject("Main Camera", &rig.transform());
    object.SetTag(std::string(platform::Camera::MainCameraTag));
    object.transform().SetLocalRotation(platform::Euler(Pitch, 0.0f, 0.0f));
    object.AddComponent<platform::Camera>();
    // Framed for a 3:4 view: a 9:16 phone, and every taller one, sees as
    // much of the store's width as that, the till at the base's side included.
    object.AddComponent<CameraWidthFit>().framingAspect = StoreFramingAspect;
    // The blink's flash: a white veil over the picture while its weight is up.
    auto& flash = object.AddComponent<platform::Volume>();
    flash.profile.tint = {1.0f, 1.0f, 0.92f, 0.45f};
    object.AddComponent<CameraBlink>();

    platform::GameObject& shaker = scene.CreateObject("Camera Shake", &object.transform());
    shaker.AddComponent<CameraShake>();
    shaker.AddComponent<CameraEffectCues>();

    platform::GameObject& confetti = scene.CreateObject("Confetti", &object.transform());
    confetti.transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, 6.0f));
    confetti.AddComponent<platform::ParticleSystem>().loop = false;
    confetti.SetActive(false);

    auto& controller = rig.AddComponent<CameraController>();
    controller.player = pieces.player;
    controller.confetti = &confetti;
    controller.offset = Offset;
    rig.SetActive(true);
}

}  // namespace sr::app
