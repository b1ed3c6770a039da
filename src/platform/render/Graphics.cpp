/*
 * Holds the one installed render backend, shared by the whole process; backend() lends a bare
 * pointer, null until SetBackend installs one.
 */
#include "platform/render/RenderBackend.h"

namespace platform {
namespace {
std::shared_ptr<RenderBackend>& installedGraphics() {
    static std::shared_ptr<RenderBackend> backend;
    return backend;
}
}  // namespace

void Graphics::SetBackend(std::shared_ptr<RenderBackend> backend) { installedGraphics() = std::move(backend); }

RenderBackend* Graphics::backend() { return installedGraphics().get(); }

}  // namespace platform
