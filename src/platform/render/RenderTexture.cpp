/*
 * Makes render targets and recycles the temporary ones. The id counter, the pool of free targets
 * and the active target are function-local statics, shared by the process and built on first use.
 * A target leaves the pool when GetTemporary hands it out and returns through ReleaseTemporary;
 * the back end hears only of construction and destruction, not of reuse.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <vector>

#include "platform/render/RenderBackend.h"

namespace platform {
namespace {

int& lastRenderTextureId() {
    static int id = 0;
    return id;
}

std::vector<std::shared_ptr<RenderTexture>>& freeTextures() {
    static std::vector<std::shared_ptr<RenderTexture>> free;
    return free;
}

std::shared_ptr<RenderTexture>& activeTarget() {
    static std::shared_ptr<RenderTexture> target;
    return target;
}

}  // namespace

RenderTexture::RenderTexture(const RenderTextureDescriptor& descriptor) : id_(++lastRenderTextureId()), descriptor_(descriptor) {
    // Sizes are raised before the back end is told, so it never sees a target smaller than 1 by 1.
    descriptor_.width = std::max(descriptor_.width, 1);
    descriptor_.height = std::max(descriptor_.height, 1);
    if (RenderBackend* backend = Graphics::backend()) backend->CreateTarget(*this);
}

RenderTexture::~RenderTexture() {
    if (RenderBackend* backend = Graphics::backend()) backend->ReleaseTarget(*this);
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(const RenderTextureDescriptor& descriptor) {
    // Raised just as the constructor does, or a 0 by 0 request would never match the pooled 1 by 1
    // target it made earlier.
    RenderTextureDescriptor wanted = descriptor;
    wanted.width = std::max(wanted.width, 1);
    wanted.height = std::max(wanted.height, 1);
    auto& free = freeTextures();
    const auto found = std::find_if(free.begin(), free.end(),
                                    [&](const auto& target) { return target->descriptor() == wanted; });
    if (found != free.end()) {
        // The pointer is copied first because erase invalidates the iterator; erasing keeps one
        // target from being handed out twice.
        std::shared_ptr<RenderTexture> target = *found;
        free.erase(found);
        return target;
    }
    return std::make_shared<RenderTexture>(wanted);
}

void RenderTexture::ReleaseTemporary(std::shared_ptr<RenderTexture> target) {
    if (target == nullptr) return;
    // A pooled target may soon belong to another caller, so it must not stay the source of pixel
    // reads.
    if (activeTarget() == target) activeTarget().reset();
    freeTextures().push_back(std::move(target));
}

void RenderTexture::ReleaseAllTemporary() {
    activeTarget().reset();
    freeTextures().clear();
}

RenderTexture* RenderTexture::active() { return activeTarget().get(); }

void RenderTexture::SetActive(std::shared_ptr<RenderTexture> target) { activeTarget() = std::move(target); }

}  // namespace platform
