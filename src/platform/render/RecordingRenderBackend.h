#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/RenderBackend.h"
#include "platform/render/RenderTexture.h"

namespace platform {

// A render back end that draws nothing and lists every command it is given,
// in order, so a headless run or a test can check what would have been
// drawn. A camera's render also lists the objects it would show: every
// enabled mesh renderer on an active object whose origin lies inside the
// camera's view (between its clip planes), by name.
class RecordingRenderBackend final : public RenderBackend {
public:
    enum class Kind { CreateTarget, ReleaseTarget, RenderCamera, CreateTexture, ReleaseTexture, ReadPixels,
                      ApplyTexture, CreateSprite, Blit, CopyTexture, TakeTemporary, ReleaseTemporary,
                      SetGlobalFloat, SetGlobalColor, SetGlobalTexture };

    struct Command {
        Kind kind;
        // render target id (CreateTarget, ReleaseTarget, RenderCamera, ReadPixels; the destination of
        // Blit and CopyTexture; the temporary taken or released; SetGlobalTexture's target)
        int target = 0;
        int texture = 0;  // texture id (the texture commands, ReadPixels, CreateSprite)
        glm::ivec2 size{0};
        int depthBits = 0;
        FilterMode filter = FilterMode::Bilinear;
        std::string camera;                // RenderCamera: the camera's object
        std::vector<std::string> visible;  // RenderCamera: what it would show
        RectInt source;                    // ReadPixels
        glm::ivec2 destination{0};         // ReadPixels
        std::string sprite;                // CreateSprite: the name
        glm::vec4 rect{0.0f};              // CreateSprite
        glm::vec2 pivot{0.0f};             // CreateSprite
        int sourceTarget = 0;              // Blit, CopyTexture: the source's id
        glm::ivec2 sourceSize{0};          // Blit, CopyTexture
        int pass = -1;                     // Blit: the material's pass
        std::string material;              // Blit: the material's name; empty without one
        std::vector<std::string> keywords; // Blit: the material's keywords on at the time, sorted
        std::string name;                  // the temporaries' and globals' property name
        float value = 0.0f;                // SetGlobalFloat
        glm::vec4 color{0.0f};             // SetGlobalColor
    };

    const std::vector<Command>& commands() const { return commands_; }
    // The commands of one kind, in order.
    std::vector<Command> Of(Kind kind) const;
    void Clear() { commands_.clear(); }

    void CreateTarget(const RenderTexture& target) override;
    void ReleaseTarget(const RenderTexture& target) override;
    void RenderCamera(const Camera& camera, const RenderTexture& target) override;
    void CreateTexture(const Texture2D& texture) override;
    void ReleaseTexture(const Texture2D& texture) override;
    void ReadPixels(const RenderTexture& target, const Texture2D& texture, RectInt source,
                    glm::ivec2 destination) override;
    void ApplyTexture(const Texture2D& texture) override;
    void CreateSprite(const std::string& name, const Sprite& sprite) override;
    void Blit(const RenderTexture& source, const RenderTexture& destination, const Material* material,
              int pass) override;
    void CopyTexture(const RenderTexture& source, const RenderTexture& destination) override;
    void TemporaryTaken(int nameId, const RenderTexture& target) override;
    void TemporaryReleased(int nameId, const RenderTexture& target) override;
    void GlobalFloatSet(int nameId, float value) override;
    void GlobalColorSet(int nameId, glm::vec4 value) override;
    void GlobalTextureSet(int nameId, int targetId) override;

private:
    std::vector<Command> commands_;
};

}  // namespace platform
