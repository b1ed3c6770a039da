/*
 * Plays recorded command buffers against the back end for one camera's frame. BeginCamera sets the
 * target that camera identifiers resolve to, ExecuteCommandBuffer runs the commands in order, and
 * EndCamera gives back the temporaries still held. Taken temporaries live in taken_, keyed by
 * property id, and carry over from one buffer to the next until released or the camera ends.
 */
#include "platform/render/ScriptableRenderContext.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/render/CommandBuffer.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"

namespace platform {

// Returns temporaries still held if the context goes away in the middle of a frame.
ScriptableRenderContext::~ScriptableRenderContext() { EndCamera(); }

void ScriptableRenderContext::BeginCamera(const RenderTexture* cameraTarget) { cameraTarget_ = cameraTarget; }

// Can be called repeatedly: released slots carry the id -1 and are skipped. The slots themselves
// stay in taken_ for the next camera to reuse.
void ScriptableRenderContext::EndCamera() {
    for (Taken& taken : taken_) {
        if (taken.nameId >= 0) Release(taken);
    }
    cameraTarget_ = nullptr;
}

// Passing -1 finds a free slot, which is how GetTemporary reuses them; real property ids must
// therefore not be negative.
ScriptableRenderContext::Taken* ScriptableRenderContext::FindTaken(int nameId) {
    for (Taken& taken : taken_) {
        if (taken.nameId == nameId) return &taken;
    }
    return nullptr;
}

const ScriptableRenderContext::Taken* ScriptableRenderContext::FindTaken(int nameId) const {
    for (const Taken& taken : taken_) {
        if (taken.nameId == nameId) return &taken;
    }
    return nullptr;
}

// The back end is told first, while the slot still holds its id and target; after the move there
// is nothing left to pass.
void ScriptableRenderContext::Release(Taken& taken) {
    if (RenderBackend* backend = Graphics::backend()) backend->TemporaryReleased(taken.nameId, *taken.target);
    RenderTexture::ReleaseTemporary(std::move(taken.target));
    taken.target.reset();
    taken.nameId = -1;
}

int ScriptableRenderContext::temporariesTaken() const {
    int count = 0;
    for (const Taken& taken : taken_) count += taken.nameId >= 0 ? 1 : 0;
    return count;
}

// Looks the name up at the moment a command runs, so the same temporary id can mean different
// targets at different points in a buffer. Null means the name has no target now, such as a
// temporary not yet taken or already released.
const RenderTexture* ScriptableRenderContext::Resolve(const RenderTargetIdentifier& identifier) const {
    switch (identifier.type()) {
        case RenderTargetIdentifier::Type::CameraTarget: return cameraTarget_;
        case RenderTargetIdentifier::Type::Texture: return identifier.texture();
        case RenderTargetIdentifier::Type::Temporary: {
            const Taken* taken = FindTaken(identifier.nameId());
            return taken != nullptr ? taken->target.get() : nullptr;
        }
        case RenderTargetIdentifier::Type::None: break;
    }
    return nullptr;
}

void ScriptableRenderContext::ExecuteCommandBuffer(const CommandBuffer& buffer) {
    RenderBackend* backend = Graphics::backend();
    const auto missing = [&buffer](const char* what) {
        Log::Warning("[RenderPipeline] " + buffer.name() + ": a " + what + " names a target that is not there; skipped");
    };
    for (const CommandBuffer::Command& command : buffer.commands()) {
        switch (command.kind) {
            case CommandBuffer::Kind::GetTemporary: {
                Taken* slot = FindTaken(command.nameId);
                // Taking an id that is already held gives the old target back first, so it can be
                // handed straight out again if the descriptor matches. The slot pointer stays
                // valid, since Release only empties the slot.
                if (slot != nullptr) Release(*slot);
                if (slot == nullptr) slot = FindTaken(-1);
                // Growing taken_ may move its elements, so the new slot's address is taken only
                // after the growth.
                if (slot == nullptr) slot = &taken_.emplace_back();
                slot->nameId = command.nameId;
                slot->target = RenderTexture::GetTemporary(command.descriptor);
                if (backend != nullptr) backend->TemporaryTaken(command.nameId, *slot->target);
                // Publishes the target under its own property id, so shaders can read the
                // temporary by that name without a separate command.
                Shader::SetGlobalTexture(command.nameId, slot->target->id());
                break;
            }
            case CommandBuffer::Kind::ReleaseTemporary:
                if (Taken* taken = FindTaken(command.nameId)) Release(*taken);
                break;
            case CommandBuffer::Kind::Blit: {
                const RenderTexture* source = Resolve(command.source);
                const RenderTexture* destination = Resolve(command.destination);
                // Names are resolved before the back end is checked, so a missing target is logged
                // even in a run with no back end. Only this command is dropped; the rest of the
                // buffer still runs.
                if (source == nullptr || destination == nullptr) {
                    missing("blit");
                    break;
                }
                if (backend != nullptr) backend->Blit(*source, *destination, command.material, command.pass);
                break;
            }
            case CommandBuffer::Kind::CopyTexture: {
                const RenderTexture* source = Resolve(command.source);
                const RenderTexture* destination = Resolve(command.destination);
                if (source == nullptr || destination == nullptr) {
                    missing("copy");
                    break;
                }
                if (backend != nullptr) backend->CopyTexture(*source, *destination);
                break;
            }
            case CommandBuffer::Kind::SetGlobalTexture: {
                const RenderTexture* target = Resolve(command.source);
                if (target == nullptr) {
                    missing("global texture");
                    break;
                }
                // The global keeps just the target's id, resolved now; taking the temporary again
                // later under another id does not update this property.
                Shader::SetGlobalTexture(command.nameId, target->id());
                break;
            }
        }
    }
}

}  // namespace platform
