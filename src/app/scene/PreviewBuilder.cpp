#include "app/scene/PreviewBuilder.h"

#include "meta/collection/CollectionPreviewGenerator.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace sr::app {

namespace {
// The camera stands in front of the items (they face +z), slightly above,
// and sees about 1.3 units high at their distance: a hat fills a good part
// of the picture, a cart's paint just fits across.
constexpr glm::vec3 CameraOffset{0.0f, 0.35f, 2.6f};
constexpr float CameraPitch = 8.0f;
constexpr float FieldOfView = 30.0f;
}  // namespace

void PreviewBuilder::Build(platform::Scene& scene) {
    platform::GameObject& root = scene.CreateObject("CollectionPreviewGenerator");
    root.SetActive(false);
    root.transform().SetPosition(ContentPosition);

    platform::GameObject& content = scene.CreateObject("PreviewContent", &root.transform());
    platform::GameObject& cameraObject = scene.CreateObject("PreviewCamera", &root.transform());
    cameraObject.transform().SetLocalPosition(CameraOffset);
    cameraObject.transform().SetLocalRotation(platform::Euler(CameraPitch, 180.0f, 0.0f));
    auto& camera = cameraObject.AddComponent<platform::Camera>();
    camera.fieldOfView = FieldOfView;
    camera.nearClipPlane = 0.3f;
    camera.farClipPlane = 8.0f;
    camera.backgroundColor = {0.86f, 0.9f, 0.97f, 1.0f};

    auto& generator = root.AddComponent<CollectionPreviewGenerator>();
    generator.content = &content.transform();
    generator.renderCamera = &camera;
    root.SetActive(true);
}

}  // namespace sr::app
