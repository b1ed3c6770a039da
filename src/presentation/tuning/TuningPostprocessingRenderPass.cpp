/*
 * Turns a settings record into material state and then into the blits of one frame. Rebuild has to
 * come first: it stores the record's address and sets keywords and properties, and Execute draws
 * nothing until a record with a material is there. Execute reads the switches from that same
 * record, so a change to it needs another Rebuild to keep blits and keywords in step. FrameCleanup
 * gives back the temporary targets Execute took.
 */
#include "presentation/tuning/TuningPostprocessingRenderPass.h"

#include <algorithm>

#include "platform/render/CommandBuffer.h"
#include "platform/render/CommandBufferPool.h"
#include "platform/render/Material.h"
#include "platform/render/RenderingData.h"
#include "platform/render/ScriptableRenderContext.h"
#include "platform/render/Texture2D.h"
#include "presentation/tuning/TuningPostprocessingSettings.h"

namespace sr {
namespace {

using platform::RenderTextureDescriptor;

RenderTextureDescriptor CopyTarget(int width, int height) {
    // Divided sizes can reach zero, so each side is held at 1 or more: a 1-pixel side halved gives
    // 0 and becomes 1.
    return {std::max(width, 1), std::max(height, 1), 0, platform::FilterMode::Bilinear};
}

void Switch(platform::Material& material, const char* keyword, bool on) {
    if (on) {
        material.EnableKeyword(keyword);
    } else {
        material.DisableKeyword(keyword);
    }
}

}  // namespace

bool TuningPostprocessingSettings::AnyEffect() const {
    // The look-up table counts only with a texture behind it, the same condition Rebuild uses for
    // its keyword.
    return Blur || Bloom || (LUT && SourceLut != nullptr) || ImageFiltering || ChromaticAberration || Distortion ||
           Vignette;
}

TuningPostprocessingRenderPass::TuningPostprocessingRenderPass() {
    copy_.Init("_TuneSource");
    blurTex_.Init("_TuneBlurTex");
    blurTemp_.Init("_TuneBlurTemp");
    bloomTex_.Init("_TuneBloomTex");
    bloomTemp_.Init("_TuneBloomTemp");
}

void TuningPostprocessingRenderPass::Rebuild(const TuningPostprocessingSettings& s) {
    ++rebuilds_;
    // Only the address is kept, so the record must outlive its use by Execute. It is stored before
    // the material check, which Execute therefore repeats.
    settings_ = &s;
    renderPassEvent = s.renderPassEvent;
    if (s.blitMaterial == nullptr) return;
    platform::Material& m = *s.blitMaterial;
    // The material keeps its keywords between rebuilds, so each one is set either way; otherwise
    // an effect switched off would stay on.
    Switch(m, "TUNE_BLUR", s.Blur);
    Switch(m, "TUNE_BLUR_MASK", s.Blur && s.blurMask != nullptr);
    Switch(m, "TUNE_BLOOM", s.Bloom);
    Switch(m, "TUNE_LUT", s.LUT && s.SourceLut != nullptr);
    Switch(m, "TUNE_FILTER", s.ImageFiltering);
    Switch(m, "TUNE_ABERRATION", s.ChromaticAberration);
    Switch(m, "TUNE_DISTORTION", s.Distortion);
    Switch(m, "TUNE_VIGNETTE", s.Vignette);
    m.SetFloat("_TuneBlurAmount", s.BlurAmount);
    m.SetTexture("_TuneBlurMask", s.blurMask != nullptr ? s.blurMask->id() : 0);
    m.SetColor("_TuneBloomColor", s.BloomColor);
    m.SetFloat("_TuneBloomAmount", s.BloomAmount);
    m.SetFloat("_TuneBloomDiffuse", s.BloomDiffuse);
    m.SetFloat("_TuneBloomThreshold", s.BloomThreshold);
    m.SetFloat("_TuneBloomSoftness", s.BloomSoftness);
    m.SetFloat("_TuneLutAmount", s.LutAmount);
    m.SetTexture("_TuneLut", s.SourceLut != nullptr ? s.SourceLut->id() : 0);
    m.SetColor("_TuneColor", s.Color);
    m.SetFloat("_TuneContrast", s.Contrast);
    m.SetFloat("_TuneBrightness", s.Brightness);
    m.SetFloat("_TuneSaturation", s.Saturation);
    m.SetFloat("_TuneExposure", s.Exposure);
    m.SetFloat("_TuneGamma", s.Gamma);
    m.SetFloat("_TuneSharpness", s.Sharpness);
    m.SetFloat("_TuneAberrationOffset", s.Offset);
    m.SetFloat("_TuneFishEye", s.FishEyeDistortion);
    m.SetFloat("_TuneGlitch", s.GlitchAmount);
    m.SetFloat("_TuneLensDistortion", s.LensDistortion);
    m.SetColor("_TuneVignetteColor", s.VignetteColor);
    m.SetFloat("_TuneVignetteAmount", s.VignetteAmount);
    m.SetFloat("_TuneVignetteSoftness", s.VignetteSoftness);
}

void TuningPostprocessingRenderPass::Execute(platform::ScriptableRenderContext& context,
                                             const platform::RenderingData& renderingData) {
    if (settings_ == nullptr || settings_->blitMaterial == nullptr) return;
    const TuningPostprocessingSettings& s = *settings_;
    const platform::Material* material = s.blitMaterial.get();
    const RenderTextureDescriptor& camera = renderingData.cameraData.cameraTargetDescriptor;
    const int w = camera.width, h = camera.height;
    const platform::RenderTargetIdentifier source = platform::RenderTargetIdentifier::CameraTarget();

    platform::CommandBuffer* buffer = platform::CommandBufferPool::Get("Tuning Postprocess Pass");
    buffer->GetTemporaryRT(copy_.id, CopyTarget(w, h));
    // The final blit writes to the camera's target, so the effects read from this copy instead of
    // from the target being written.
    buffer->CopyTexture(source, copy_.Identifier());
    if (s.Blur) {
        buffer->GetTemporaryRT(blurTex_.id, CopyTarget(w / 2, h / 2));
        buffer->GetTemporaryRT(blurTemp_.id, CopyTarget(w / 2, h / 2));
        // The first blit shrinks the picture to half size while blurring; two more go to the spare
        // target and back, so the result ends in blurTex_, the one bound for the final pass. A
        // 1920 x 1080 frame is blurred at 960 x 540.
        buffer->Blit(copy_.Identifier(), blurTex_.Identifier(), material, BlurPass);
        buffer->Blit(blurTex_.Identifier(), blurTemp_.Identifier(), material, BlurPass);
        buffer->Blit(blurTemp_.Identifier(), blurTex_.Identifier(), material, BlurPass);
        buffer->SetGlobalTexture(blurTex_.id, blurTex_.Identifier());
    }
    // Both sides must exceed 64, so a frame exactly 64 wide skips these blits.
    if (s.Bloom && w > 64 && h > 64) {
        buffer->GetTemporaryRT(bloomTex_.id, CopyTarget(w / 4, h / 4));
        buffer->GetTemporaryRT(bloomTemp_.id, CopyTarget(w / 8, h / 8));
        buffer->Blit(copy_.Identifier(), bloomTex_.Identifier(), material, BrightPass);
        // Spreads down to an eighth and back up to a quarter: for 1920 x 1080, 480 x 270 to 240 x
        // 135 and back.
        buffer->Blit(bloomTex_.Identifier(), bloomTemp_.Identifier(), material, SpreadPass);
        buffer->Blit(bloomTemp_.Identifier(), bloomTex_.Identifier(), material, SpreadPass);
        buffer->SetGlobalTexture(bloomTex_.id, bloomTex_.Identifier());
    }
    buffer->Blit(copy_.Identifier(), source, material, FinalPass);
    context.ExecuteCommandBuffer(*buffer);
    // Returned only after the context has been given the commands; the pointer must not be used
    // afterwards.
    platform::CommandBufferPool::Release(buffer);
}

void TuningPostprocessingRenderPass::FrameCleanup(platform::CommandBuffer& commandBuffer) {
    // Releases all five by id without asking the switches, which may have changed since Execute.
    commandBuffer.ReleaseTemporaryRT(copy_.id);
    commandBuffer.ReleaseTemporaryRT(blurTex_.id);
    commandBuffer.ReleaseTemporaryRT(blurTemp_.id);
    commandBuffer.ReleaseTemporaryRT(bloomTex_.id);
    commandBuffer.ReleaseTemporaryRT(bloomTemp_.id);
}

}  // namespace sr
