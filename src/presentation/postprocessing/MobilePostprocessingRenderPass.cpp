/*
 * Records one camera's post-processing into a pooled command buffer. Setup supplies the target;
 * Execute then copies it, lets the blur rewrite the copy, builds the bloom from that same copy and
 * composites the result back into the target, so with both effects on the bloom comes from an
 * already blurred picture. Blur and bloom share the temporary target of tempRT1ID, which the blur
 * gives back before the bloom requests it at another size. FrameCleanup releases what is still
 * held.
 */
#include "presentation/postprocessing/MobilePostprocessingRenderPass.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/CommandBuffer.h"
#include "platform/render/CommandBufferPool.h"
#include "platform/render/RenderingData.h"
#include "platform/render/ScriptableRenderContext.h"
#include "platform/render/Shader.h"
#include "platform/scene/GameObject.h"
#include "presentation/postprocessing/MobilePostprocessingSettings.h"

namespace sr {
namespace {

using platform::RenderTextureDescriptor;

// These are indices into the material's shader passes, so they must keep to the order in which its
// shader declares them.
constexpr int FinalPass = 0;
constexpr int BloomStepPass = 1;
constexpr int BloomFirstPass = 2;
constexpr int BlurPass = 3;

// The camera target's shape at another size (depth bits kept).
RenderTextureDescriptor Resized(RenderTextureDescriptor camera, int width, int height) {
    // `camera` is a by-value copy, so the caller's descriptor keeps its own size.
    camera.width = width;
    camera.height = height;
    camera.filterMode = platform::FilterMode::Bilinear;
    return camera;
}

// A colour-only target of the given size.
RenderTextureDescriptor BilinearTarget(int width, int height) {
    return {width, height, 0, platform::FilterMode::Bilinear};
}

}  // namespace

// The lookup runs on the first call and the static keeps the id for later ones; the three methods
// below work the same way.
int MobilePostprocessingRenderPass::bloomTexID() {
    static const int id = platform::Shader::PropertyToID("_BloomTex");
    return id;
}
int MobilePostprocessingRenderPass::tempRT1ID() {
    static const int id = platform::Shader::PropertyToID("_TempRT1");
    return id;
}
int MobilePostprocessingRenderPass::tempRT2ID() {
    static const int id = platform::Shader::PropertyToID("_BloomTemp2");
    return id;
}
int MobilePostprocessingRenderPass::tempRT3ID() {
    static const int id = platform::Shader::PropertyToID("_BloomTemp3");
    return id;
}

MobilePostprocessingRenderPass::MobilePostprocessingRenderPass(std::shared_ptr<platform::Material> material,
                                                               std::shared_ptr<MobilePostprocessingSettings> settings)
    : postprocessMaterial(std::move(material)), settings(std::move(settings)) {
    sourceCopy.Init("_SourceCopy");
    // These identifiers merely name targets by property id. The textures behind them exist from
    // GetTemporaryRT until ReleaseTemporaryRT.
    bloomTex = platform::RenderTargetIdentifier::Temporary(bloomTexID());
    tempRT1 = platform::RenderTargetIdentifier::Temporary(tempRT1ID());
    tempRT2 = platform::RenderTargetIdentifier::Temporary(tempRT2ID());
    tempRT3 = platform::RenderTargetIdentifier::Temporary(tempRT3ID());
}

void MobilePostprocessingRenderPass::Setup(platform::RenderTargetIdentifier source,
                                           platform::RenderTargetHandle destination) {
    Source = source;
    Destination = destination;
}

// Empty because Execute requests the targets itself, once it knows which effects are on.
void MobilePostprocessingRenderPass::Configure(platform::CommandBuffer&, const RenderTextureDescriptor&) {}

void MobilePostprocessingRenderPass::Execute(platform::ScriptableRenderContext& context,
                                             const platform::RenderingData& renderingData) {
    platform::CommandBuffer* buffer = platform::CommandBufferPool::Get("Mobile Postprocess Pass");
    const platform::CameraData& cameraData = renderingData.cameraData;
    const bool mainCamera = cameraData.camera->gameObject().CompareTag(platform::Camera::MainCameraTag);
    // The shortcut applies only while playing; otherwise a camera without the main tag takes the
    // full path below as well.
    if (!mainCamera && cameraData.isPlaying) {
        buffer->Blit(Source, Source);
    } else {
        RenderTextureDescriptor copy = cameraData.cameraTargetDescriptor;
        // The copy needs colour alone. It exists because the final draw cannot reliably sample
        // Source while writing to it.
        copy.depthBufferBits = 0;
        copy.filterMode = platform::FilterMode::Bilinear;
        buffer->GetTemporaryRT(sourceCopy.id, copy);
        buffer->CopyTexture(Source, sourceCopy.Identifier());
        RecordBlur(*buffer, cameraData.cameraTargetDescriptor);
        RecordBloom(*buffer, cameraData.cameraTargetDescriptor);
        buffer->Blit(sourceCopy.Identifier(), Source, postprocessMaterial.get(), FinalPass);
    }
    // The commands must reach the context before the buffer returns to the pool, where another
    // user may pick it up.
    context.ExecuteCommandBuffer(*buffer);
    platform::CommandBufferPool::Release(buffer);
}

void MobilePostprocessingRenderPass::RecordBlur(platform::CommandBuffer& buffer, const RenderTextureDescriptor& camera) {
    const BlurSettings& blur = settings->blurSettings;
    if (!blur.enabled || blur.iterations < 1) return;
    if (blur.downsample < 1) {
        // The flag keeps a bad value from logging again every frame. A valid value clears it
        // below, so a later bad one is reported anew; switching the blur off leaves it as it was.
        if (!downsampleRefused_) {
            platform::Log::Warning("[MobilePostprocessing] The blur's downsample is " + std::to_string(blur.downsample) +
                                   "; it must be at least 1, so the picture is not blurred");
        }
        downsampleRefused_ = true;
        return;
    }
    downsampleRefused_ = false;
    // Integer division: a 1080x1920 picture with a downsample of 4 blurs through a 270x480 target.
    buffer.GetTemporaryRT(tempRT1ID(),
                          Resized(camera, camera.width / blur.downsample, camera.height / blur.downsample));
    // An iteration is two draws, into the small target and back, so the result ends in sourceCopy,
    // where the bloom and the final draw expect it. Three iterations make six draws.
    for (int i = 0; i < blur.iterations; ++i) {
        buffer.Blit(sourceCopy.Identifier(), tempRT1, postprocessMaterial.get(), BlurPass);
        buffer.Blit(tempRT1, sourceCopy.Identifier(), postprocessMaterial.get(), BlurPass);
    }
    buffer.ReleaseTemporaryRT(tempRT1ID());
}

void MobilePostprocessingRenderPass::RecordBloom(platform::CommandBuffer& buffer,
                                                 const RenderTextureDescriptor& camera) {
    const BloomSettings& bloom = settings->bloomSettings;
    const int w = camera.width, h = camera.height;
    // The size limit keeps the divisions below well above zero: the smallest side let through, 65,
    // still gives 4 when divided by 16.
    if (!bloom.enabled || w <= 64 || h <= 64) return;
    const platform::Material* material = postprocessMaterial.get();
    const platform::RenderTargetIdentifier copy = sourceCopy.Identifier();
    const auto step = [&](platform::RenderTargetIdentifier from, platform::RenderTargetIdentifier to) {
        buffer.Blit(from, to, material, BloomStepPass);
    };
    switch (bloom.quality) {
        case BloomSettings::BloomQuality::Low:
            // At 1920x1080 the targets are 480x270 and 120x67 (67.5 cut down), and the picture
            // goes back and forth between them twice.
            buffer.GetTemporaryRT(bloomTexID(), Resized(camera, w / 4, h / 4));
            buffer.GetTemporaryRT(tempRT1ID(), BilinearTarget(w / 16, h / 16));
            buffer.Blit(copy, bloomTex, material, BloomFirstPass);
            step(bloomTex, tempRT1);
            step(tempRT1, bloomTex);
            step(bloomTex, tempRT1);
            step(tempRT1, bloomTex);
            break;
        case BloomSettings::BloomQuality::Medium:
            // At 1920x1080 the targets are 480x270, 240x135 and 120x67. The two smaller ones
            // exchange the picture twice before it returns to bloomTex.
            buffer.GetTemporaryRT(bloomTexID(), Resized(camera, w / 4, h / 4));
            buffer.GetTemporaryRT(tempRT1ID(), BilinearTarget(w / 8, h / 8));
            buffer.GetTemporaryRT(tempRT2ID(), BilinearTarget(w / 16, h / 16));
            buffer.Blit(copy, bloomTex, material, BloomFirstPass);
            step(bloomTex, tempRT1);
            step(tempRT1, tempRT2);
            step(tempRT2, tempRT1);
            step(tempRT1, tempRT2);
            step(tempRT2, tempRT1);
            step(tempRT1, bloomTex);
            break;
        case BloomSettings::BloomQuality::High:
            // At 1920x1080 the targets are 960x540, 480x270, 240x135 and 160x90; the repeated
            // exchange is between the last two.
            buffer.GetTemporaryRT(bloomTexID(), Resized(camera, w / 2, h / 2));
            buffer.GetTemporaryRT(tempRT1ID(), BilinearTarget(w / 4, h / 4));
            buffer.GetTemporaryRT(tempRT2ID(), BilinearTarget(w / 8, h / 8));
            buffer.GetTemporaryRT(tempRT3ID(), BilinearTarget(w / 12, h / 12));
            buffer.Blit(copy, bloomTex, material, BloomFirstPass);
            step(bloomTex, tempRT1);
            step(tempRT1, tempRT2);
            step(tempRT2, tempRT3);
            step(tempRT3, tempRT2);
            step(tempRT2, tempRT3);
            step(tempRT3, tempRT2);
            step(tempRT2, tempRT1);
            step(tempRT1, bloomTex);
            break;
    }
    // Each quality's chain ends by writing bloomTex, so this one binding serves all three.
    buffer.SetGlobalTexture(bloomTexID(), bloomTex);
}

// The bloom targets are held until here because the final draw, recorded after RecordBloom, may
// still sample bloomTex.
void MobilePostprocessingRenderPass::FrameCleanup(platform::CommandBuffer& commandBuffer) {
    commandBuffer.ReleaseTemporaryRT(sourceCopy.id);
    commandBuffer.ReleaseTemporaryRT(bloomTexID());
    commandBuffer.ReleaseTemporaryRT(tempRT1ID());
    commandBuffer.ReleaseTemporaryRT(tempRT2ID());
    commandBuffer.ReleaseTemporaryRT(tempRT3ID());
}

}  // namespace sr
