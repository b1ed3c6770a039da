/*
 * Runs one camera's frame on top of a colour target that already holds the world. Active features
 * enqueue bare pass pointers, the list is ordered by event, and every pass is configured and
 * executed before the first one is cleaned up. One pooled command buffer serves the whole frame,
 * cleared before each recording and executed right after it. The pass list and the context are
 * shared by successive frames, so a flag turns away a frame started inside another.
 */
#include "platform/render/ScriptableRenderer.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/CommandBuffer.h"
#include "platform/render/CommandBufferPool.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/ScriptableRenderPass.h"
#include "platform/render/ScriptableRendererFeature.h"
#include "platform/render/Shader.h"
#include "platform/render/Volume.h"

namespace platform {

ScriptableRenderer::ScriptableRenderer() { passes_.reserve(8); }

ScriptableRenderer::~ScriptableRenderer() = default;

void ScriptableRenderer::AddFeature(std::shared_ptr<ScriptableRendererFeature> feature) {
    if (feature == nullptr || std::find(features_.begin(), features_.end(), feature) != features_.end()) return;
    // Copied, not moved, because Create is still called through `feature` below.
    features_.push_back(feature);
    feature->Create();
}

void ScriptableRenderer::RemoveFeature(const ScriptableRendererFeature* feature) {
    std::erase_if(features_, [feature](const auto& f) { return f.get() == feature; });
}

void ScriptableRenderer::RemoveAllFeatures() { features_.clear(); }

bool ScriptableRenderer::HasActiveFeature() const {
    return std::any_of(features_.begin(), features_.end(), [](const auto& f) { return f->isActive; });
}

void ScriptableRenderer::EnqueuePass(ScriptableRenderPass* pass) {
    if (pass != nullptr) passes_.push_back(pass);
}

void ScriptableRenderer::RenderCamera(const Camera& camera, const RenderTexture& colorTarget) {
    // A pass that renders a camera inside its frame would start a second
    // frame on the same context; that camera gets its world only.
    if (rendering_) return;
    rendering_ = true;
    static const int volumeTint = Shader::PropertyToID("_VolumeTint");
    Shader::SetGlobalColor(volumeTint, Volume::Blend());

    RenderingData data;
    data.cameraData.camera = &camera;
    data.cameraData.cameraTargetDescriptor = colorTarget.descriptor();

    // EnqueuePass can be called at any time; a pass added between frames is dropped here.
    passes_.clear();
    for (const auto& feature : features_) {
        if (feature->isActive) feature->AddRenderPasses(*this, data);
    }
    // Insertion sort: stable, and a handful of passes need no buffer.
    for (std::size_t i = 1; i < passes_.size(); ++i) {
        // The strict > leaves equal events in the order they were enqueued: A(2), B(1), C(2)
        // becomes B, A, C.
        for (std::size_t j = i; j > 0 && passes_[j - 1]->renderPassEvent > passes_[j]->renderPassEvent; --j) {
            std::swap(passes_[j - 1], passes_[j]);
        }
    }

    context_.BeginCamera(&colorTarget);
    CommandBuffer* buffer = CommandBufferPool::Get("Configure");
    for (ScriptableRenderPass* pass : passes_) {
        buffer->Clear();
        pass->Configure(*buffer, data.cameraData.cameraTargetDescriptor);
        // Carried out before Execute, so the temporaries Configure asked for are already taken
        // when the pass runs.
        context_.ExecuteCommandBuffer(*buffer);
        pass->Execute(context_, data);
    }
    buffer->SetName("Frame Cleanup");
    // A loop of its own, so a temporary taken by an early pass can still be read by a later one.
    for (ScriptableRenderPass* pass : passes_) {
        buffer->Clear();
        pass->FrameCleanup(*buffer);
        context_.ExecuteCommandBuffer(*buffer);
    }
    CommandBufferPool::Release(buffer);
    context_.EndCamera();
    passes_.clear();
    rendering_ = false;
}

}  // namespace platform
