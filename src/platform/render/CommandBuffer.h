#pragma once

#include <string>
#include <vector>

#include "platform/render/RenderTargetIdentifier.h"
#include "platform/render/RenderTexture.h"

namespace platform {

class Material;

// A list of rendering commands, recorded now and carried out later by
// ScriptableRenderContext::ExecuteCommandBuffer, in order. Clear keeps the
// list's memory, so a pooled buffer recorded every frame allocates nothing
// once it has grown to its frame's size. Main thread.
class CommandBuffer {
public:
    enum class Kind { GetTemporary, ReleaseTemporary, Blit, CopyTexture, SetGlobalTexture };

    struct Command {
        Kind kind = Kind::Blit;
        int nameId = -1;                     // GetTemporary, ReleaseTemporary, SetGlobalTexture
        RenderTextureDescriptor descriptor;  // GetTemporary
        RenderTargetIdentifier source;       // Blit, CopyTexture, SetGlobalTexture
        RenderTargetIdentifier destination;  // Blit, CopyTexture
        const Material* material = nullptr;  // Blit: none draws the picture as it is
        int pass = -1;                       // Blit: the material's pass; -1 all (the first)
    };

    explicit CommandBuffer(std::string name = "Unnamed") : name_(std::move(name)) {}

    // The name profilers and logs show.
    const std::string& name() const { return name_; }
    void SetName(std::string_view name) { name_.assign(name); }

    // Takes a temporary target of `descriptor` under property `nameId` (and
    // binds it as that global texture), released by ReleaseTemporaryRT or at
    // the end of the camera's frame.
    void GetTemporaryRT(int nameId, const RenderTextureDescriptor& descriptor);
    void ReleaseTemporaryRT(int nameId);
    // Draws `source` over all of `destination` through `material`'s `pass`
    // (without a material, a plain copy that scales to the destination).
    void Blit(RenderTargetIdentifier source, RenderTargetIdentifier destination, const Material* material = nullptr,
              int pass = -1);
    // Copies the pixels of `source` into `destination` of the same size.
    void CopyTexture(RenderTargetIdentifier source, RenderTargetIdentifier destination);
    // Makes `target` the global texture `nameId` from here on.
    void SetGlobalTexture(int nameId, RenderTargetIdentifier target);

    const std::vector<Command>& commands() const { return commands_; }
    // Forgets the commands, keeping the memory.
    void Clear() { commands_.clear(); }

private:
    std::string name_;
    std::vector<Command> commands_;
};

}  // namespace platform
