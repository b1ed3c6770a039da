/*
 * Turns each render back end call into a plain Command value appended to commands_, so the list
 * reads in the order the calls came. Each callback sets the fields its kind uses and leaves the
 * rest at their defaults. Ids, sizes and names are copied out during the call and no reference to
 * a target, texture, material or sprite is kept, so a record stays readable after the object it
 * describes is gone.
 */
#include "platform/render/RecordingRenderBackend.h"

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace platform {

// The result holds copies, so it survives Clear and later recording. With Blit, CopyTexture, Blit
// recorded, asking for Blit gives the first and third commands; a kind that was not recorded gives
// an empty list.
std::vector<RecordingRenderBackend::Command> RecordingRenderBackend::Of(Kind kind) const {
    std::vector<Command> found;
    for (const Command& command : commands_) {
        if (command.kind == kind) found.push_back(command);
    }
    return found;
}

void RecordingRenderBackend::CreateTarget(const RenderTexture& target) {
    Command command{Kind::CreateTarget};
    command.target = target.id();
    command.size = target.size();
    command.depthBits = target.descriptor().depthBufferBits;
    command.filter = target.descriptor().filterMode;
    commands_.push_back(std::move(command));
}

// RenderTexture calls this from its destructor, so only the id is taken; it is the same id its
// CreateTarget carried.
void RecordingRenderBackend::ReleaseTarget(const RenderTexture& target) {
    Command command{Kind::ReleaseTarget};
    command.target = target.id();
    commands_.push_back(std::move(command));
}

void RecordingRenderBackend::RenderCamera(const Camera& camera, const RenderTexture& target) {
    Command command{Kind::RenderCamera};
    command.target = target.id();
    command.size = target.size();
    command.camera = camera.gameObject().name();
    // A camera whose object is in no scene is still recorded, with an empty visible list.
    if (const Scene* scene = camera.gameObject().scene()) {
        for (const MeshRenderer* renderer : scene->FindObjectsOfType<MeshRenderer>()) {
            if (!renderer->enabled()) continue;
            // Only the renderer's position is tested, not the extent of its mesh: a large mesh
            // with its origin just outside the view is left out.
            const glm::vec3 at = camera.WorldToViewportPoint(renderer->transform().position());
            // The limits are inclusive. With clip planes at 0.3 and 1000, a point at (0.5, 1.0,
            // 10) is listed, while (0.5, 1.1, 10) fails on y and (0.5, 0.5, 0.2) on depth.
            if (at.z < camera.nearClipPlane || at.z > camera.farClipPlane) continue;
            if (at.x < 0.0f || at.x > 1.0f || at.y < 0.0f || at.y > 1.0f) continue;
            command.visible.push_back(renderer->gameObject().name());
        }
    }
    commands_.push_back(std::move(command));
}

void RecordingRenderBackend::CreateTexture(const Texture2D& texture) {
    Command command{Kind::CreateTexture};
    command.texture = texture.id();
    command.size = {texture.width(), texture.height()};
    command.filter = texture.filterMode();
    commands_.push_back(std::move(command));
}

void RecordingRenderBackend::ReleaseTexture(const Texture2D& texture) {
    Command command{Kind::ReleaseTexture};
    command.texture = texture.id();
    commands_.push_back(std::move(command));
}

void RecordingRenderBackend::ReadPixels(const RenderTexture& target, const Texture2D& texture, RectInt source,
                                        glm::ivec2 destination) {
    Command command{Kind::ReadPixels};
    command.target = target.id();
    command.texture = texture.id();
    command.source = source;
    command.destination = destination;
    commands_.push_back(std::move(command));
}

void RecordingRenderBackend::ApplyTexture(const Texture2D& texture) {
    Command command{Kind::ApplyTexture};
    command.texture = texture.id();
    commands_.push_back(std::move(command));
}

void RecordingRenderBackend::CreateSprite(const std::string& name, const Sprite& sprite) {
    Command command{Kind::CreateSprite};
    // A sprite without a texture is recorded with texture 0, the same as the field's default.
    command.texture = sprite.texture() != nullptr ? sprite.texture()->id() : 0;
    command.sprite = name;
    command.rect = sprite.rect();
    command.pivot = sprite.pivot();
    commands_.push_back(std::move(command));
}

void RecordingRenderBackend::Blit(const RenderTexture& source, const RenderTexture& destination,
                                  const Material* material, int pass) {
    Command command{Kind::Blit};
    command.sourceTarget = source.id();
    command.sourceSize = source.size();
    command.target = destination.id();
    command.size = destination.size();
    // The pass is kept as given even without a material. The material's name and keywords are
    // copied, so switching a keyword later does not alter this record.
    command.pass = pass;
    if (material != nullptr) {
        command.material = material->name();
        command.keywords = material->enabledKeywords();
    }
    commands_.push_back(std::move(command));
}

void RecordingRenderBackend::CopyTexture(const RenderTexture& source, const RenderTexture& destination) {
    Command command{Kind::CopyTexture};
    command.sourceTarget = source.id();
    command.sourceSize = source.size();
    command.target = destination.id();
    command.size = destination.size();
    commands_.push_back(std::move(command));
}

// A target made for the request shows up as CreateTarget and then TakeTemporary with the same id;
// one reused from the pool shows up as TakeTemporary alone.
void RecordingRenderBackend::TemporaryTaken(int nameId, const RenderTexture& target) {
    Command command{Kind::TakeTemporary};
    command.name = Shader::IdToName(nameId);
    command.target = target.id();
    command.size = target.size();
    command.depthBits = target.descriptor().depthBufferBits;
    command.filter = target.descriptor().filterMode;
    commands_.push_back(std::move(command));
}

// The target goes back to the pool instead of being destroyed, so this does not by itself bring a
// ReleaseTarget.
void RecordingRenderBackend::TemporaryReleased(int nameId, const RenderTexture& target) {
    Command command{Kind::ReleaseTemporary};
    command.name = Shader::IdToName(nameId);
    command.target = target.id();
    command.size = target.size();
    commands_.push_back(std::move(command));
}

void RecordingRenderBackend::GlobalFloatSet(int nameId, float value) {
    Command command{Kind::SetGlobalFloat};
    command.name = Shader::IdToName(nameId);
    command.value = value;
    commands_.push_back(std::move(command));
}

void RecordingRenderBackend::GlobalColorSet(int nameId, glm::vec4 value) {
    Command command{Kind::SetGlobalColor};
    command.name = Shader::IdToName(nameId);
    command.color = value;
    commands_.push_back(std::move(command));
}

void RecordingRenderBackend::GlobalTextureSet(int nameId, int targetId) {
    Command command{Kind::SetGlobalTexture};
    command.name = Shader::IdToName(nameId);
    command.target = targetId;
    commands_.push_back(std::move(command));
}

}  // namespace platform
