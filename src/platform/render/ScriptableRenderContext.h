#pragma once

#include <memory>
#include <vector>

#include "platform/render/RenderTargetIdentifier.h"

namespace platform {

class CommandBuffer;
class RenderTexture;

// Carries command buffers out for one camera's frame: resolves the targets
// they name (the camera target, temporaries by property id) and hands every
// command to the installed render back end (Graphics). Temporary targets
// come from RenderTexture's pool, so a target of a given shape is made once
// and reused by later frames. With no back end installed the commands still
// take and release their temporaries, and nothing is drawn.
class ScriptableRenderContext {
public:
    ScriptableRenderContext() = default;
    ScriptableRenderContext(const ScriptableRenderContext&) = delete;
    ScriptableRenderContext& operator=(const ScriptableRenderContext&) = delete;
    ~ScriptableRenderContext();

    // The camera colour target of the frame; the caller keeps it alive.
    void BeginCamera(const RenderTexture* cameraTarget);
    // Releases every temporary still taken (a pass that forgot one).
    void EndCamera();

    // Runs `buffer`'s commands now, in order. A command naming a temporary
    // that is not taken is skipped with a warning.
    void ExecuteCommandBuffer(const CommandBuffer& buffer);

    // The target `identifier` stands for now; null when it names nothing.
    const RenderTexture* Resolve(const RenderTargetIdentifier& identifier) const;
    // Temporaries taken now.
    int temporariesTaken() const;

private:
    struct Taken {
        int nameId = -1;
        std::shared_ptr<RenderTexture> target;
    };
    Taken* FindTaken(int nameId);
    const Taken* FindTaken(int nameId) const;
    void Release(Taken& taken);

    const RenderTexture* cameraTarget_ = nullptr;
    // A few entries a frame; slots are reused (nameId -1 when free).
    std::vector<Taken> taken_;
};

}  // namespace platform
