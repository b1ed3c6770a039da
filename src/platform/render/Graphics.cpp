#include "platform/render/RenderBackend.h"

namespace platform {
namespace {
std::shared_ptr<RenderBackend>& installed() {
    static std::shared_ptr<RenderBackend> backend;
    return backend;
}
}  // namespace

void Graphics::SetBackend(std::shared_ptr<RenderBackend> backend) { installed() = std::move(backend); }

RenderBackend* Graphics::backend() { return installed().get(); }

}  // namespace platform
