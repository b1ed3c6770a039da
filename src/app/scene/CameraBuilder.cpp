#include "app/scene/CameraBuilder.h"

#include "gameplay/CameraController.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"

namespace sr::app {

namespace {
// Behind and above the player, looking down at the floor ahead of it.
constexpr glm::vec3 Offset{0.0f, 14.0f, -9.0f};
constexpr float Pitch = 55.0f;
}  // namespace

void CameraBuilder::Build(platform::Scene& scene, const ScenePieces& pieces) {
    platform::GameObject& object = scene.CreateObject("Main Camera");
    object.SetActive(false);
    object.SetTag(std::string(platform::Camera::MainCameraTag));
    object.transform().SetRotation(platform::Euler(Pitch, 0.0f, 0.0f));
    if (const platform::Transform* player = pieces.player.Get()) object.transform().SetPosition(player->position() + Offset);
    object.AddComponent<platform::Camera>();

    platform::GameObject& confetti = scene.CreateObject("Confetti", &object.transform());
    confetti.transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, 6.0f));
    confetti.AddComponent<platform::ParticleSystem>().loop = false;
    confetti.SetActive(false);

    auto& controller = object.AddComponent<CameraController>();
    controller.player = pieces.player;
    controller.confetti = &confetti;
    controller.offset = Offset;
    object.SetActive(true);
}

}  // namespace sr::app
