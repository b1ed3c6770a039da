/*
 * Records rendering work as data: each method fills a fresh Command, tags it with its kind and
 * appends it, so commands() lists the work in call order and nothing is drawn here. Fields a kind
 * does not use keep their defaults.
 */
#include "platform/render/CommandBuffer.h"

namespace platform {

void CommandBuffer::GetTemporaryRT(int nameId, const RenderTextureDescriptor& descriptor) {
    Command command;
    command.kind = Kind::GetTemporary;
    command.nameId = nameId;
    command.descriptor = descriptor;
    commands_.push_back(command);
}

void CommandBuffer::ReleaseTemporaryRT(int nameId) {
    Command command;
    command.kind = Kind::ReleaseTemporary;
    command.nameId = nameId;
    commands_.push_back(command);
}

void CommandBuffer::Blit(RenderTargetIdentifier source, RenderTargetIdentifier destination, const Material* material,
                         int pass) {
    Command command;
    command.kind = Kind::Blit;
    command.source = source;
    command.destination = destination;
    // Only the pointer is recorded, so the material must outlive the command.
    command.material = material;
    command.pass = pass;
    commands_.push_back(command);
}

void CommandBuffer::CopyTexture(RenderTargetIdentifier source, RenderTargetIdentifier destination) {
    Command command;
    command.kind = Kind::CopyTexture;
    command.source = source;
    command.destination = destination;
    commands_.push_back(command);
}

void CommandBuffer::SetGlobalTexture(int nameId, RenderTargetIdentifier target) {
    Command command;
    command.kind = Kind::SetGlobalTexture;
    command.nameId = nameId;
    // The target travels in the command's source field; destination stays at its default for this
    // kind.
    command.source = target;
    commands_.push_back(command);
}

}  // namespace platform
