/*
 * Drives a renderer over a recording backend, then checks the calls, commands and shader globals
 * one camera render leaves behind. The fixture installs the backend and loads a scene with a
 * camera and three volumes, which the tests reach through raw pointers. In the pass test, features
 * enqueue their passes, and those write to a shared journal whose order is compared as a whole.
 * The tint test works on the same volumes case after case, so the state one case leaves is the
 * start of the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/CommandBuffer.h"
#include "platform/render/CommandBufferPool.h"
#include "platform/render/RecordingRenderBackend.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/RenderingData.h"
#include "platform/render/ScriptableRenderContext.h"
#include "platform/render/ScriptableRenderPass.h"
#include "platform/render/ScriptableRenderer.h"
#include "platform/render/ScriptableRendererFeature.h"
#include "platform/render/Shader.h"
#include "platform/render/Volume.h"
#include "platform/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using Kind = platform::RecordingRenderBackend::Kind;

// A pass that notes its calls in a shared journal and takes one temporary it never gives back.
class NotingPass final : public platform::ScriptableRenderPass {
public:
    // The journal is held by reference, so it has to outlive the pass.
    NotingPass(std::string name, platform::RenderPassEvent event, std::vector<std::string>& journal)
        : name_(std::move(name)), journal_(journal) {
        renderPassEvent = event;
    }
    void Configure(platform::CommandBuffer&, const platform::RenderTextureDescriptor& d) override {
        journal_.push_back(name_ + " configure " + std::to_string(d.width));
    }
    void Execute(platform::ScriptableRenderContext& context, const platform::RenderingData&) override {
        journal_.push_back(name_ + " execute");
        platform::CommandBuffer* buffer = platform::CommandBufferPool::Get(name_);
        // The pass name is part of the property name, so four passes take four distinct
        // temporaries rather than sharing one.
        buffer->GetTemporaryRT(platform::Shader::PropertyToID("_Forgotten" + name_), {8, 8, 0});
        buffer->Blit(platform::RenderTargetIdentifier::CameraTarget(),
                     platform::RenderTargetIdentifier::Temporary(platform::Shader::PropertyToID("_Forgotten" + name_)));
        // A temporary that was never taken names nothing: skipped, with a warning.
        buffer->Blit(platform::RenderTargetIdentifier::Temporary(platform::Shader::PropertyToID("_Never")),
                     platform::RenderTargetIdentifier::CameraTarget());
        // The commands go to the context before the buffer returns to the pool; after Release the
        // pointer must not be used.
        context.ExecuteCommandBuffer(*buffer);
        platform::CommandBufferPool::Release(buffer);
    }
    void FrameCleanup(platform::CommandBuffer&) override { journal_.push_back(name_ + " cleanup"); }

private:
    std::string name_;
    std::vector<std::string>& journal_;
};

class NotingFeature final : public platform::ScriptableRendererFeature {
public:
    std::vector<std::unique_ptr<NotingPass>> passes;
    int created = 0;
    void Create() override { ++created; }
    // The renderer gets raw pointers while the feature keeps ownership, so the feature has to live
    // until the render is over.
    void AddRenderPasses(platform::ScriptableRenderer& renderer, platform::RenderingData&) override {
        for (const auto& pass : passes) renderer.EnqueuePass(pass.get());
    }
};

class ScriptableRendererTest : public testsupport::EngineFixture {
protected:
    // The base fixture comes first because Load relies on it, and the backend is in place before
    // the scene's components are created.
    void SetUp() override {
        EngineFixture::SetUp();
        backend = std::make_shared<platform::RecordingRenderBackend>();
        platform::Graphics::SetBackend(backend);
        Load([this](platform::Scene& scene) {
            camera = &scene.CreateObject("Camera").AddComponent<platform::Camera>();
            for (int i = 0; i < 3; ++i) volumes.push_back(&scene.CreateObject("Volume").AddComponent<platform::Volume>());
        });
    }
    // Undoes SetUp in reverse: the backend is taken out and pooled textures are released before
    // the base fixture is torn down.
    void TearDown() override {
        platform::Graphics::SetBackend(nullptr);
        platform::RenderTexture::ReleaseAllTemporary();
        EngineFixture::TearDown();
    }
    std::shared_ptr<platform::RecordingRenderBackend> backend;
    platform::Camera* camera = nullptr;
    std::vector<platform::Volume*> volumes;
    testsupport::LogCapture log;
};

TEST_F(ScriptableRendererTest, PassesRunByTheirEventsThenCleanUpAndWhatTheyLeftTakenIsGivenBack) {
    using Event = platform::RenderPassEvent;
    // Declared ahead of the features, so it is destroyed after the passes that refer to it.
    std::vector<std::string> journal;
    auto first = std::make_shared<NotingFeature>();
    // Added against the order of events: "late" comes first here but must run last. "transparent"
    // and "transparent2" share an event across two features, so their order has to come from the
    // order of enqueuing.
    first->passes.push_back(std::make_unique<NotingPass>("late", Event::AfterRendering, journal));
    first->passes.push_back(std::make_unique<NotingPass>("transparent", Event::AfterRenderingTransparents, journal));
    auto second = std::make_shared<NotingFeature>();
    second->passes.push_back(std::make_unique<NotingPass>("opaque", Event::AfterRenderingOpaques, journal));
    second->passes.push_back(std::make_unique<NotingPass>("transparent2", Event::AfterRenderingTransparents, journal));
    auto off = std::make_shared<NotingFeature>();
    // Its pass has the earliest event, so had the feature taken part, "off" would head the
    // journal.
    off->isActive = false;
    off->passes.push_back(std::make_unique<NotingPass>("off", Event::BeforeRendering, journal));

    platform::ScriptableRenderer renderer;
    // The first feature is offered twice; the second offer must neither lengthen the list nor call
    // Create again.
    for (const auto& f : {first, second, off, first}) renderer.AddFeature(f);
    EXPECT_EQ(renderer.features().size(), 3u);
    EXPECT_EQ(first->created, 1);

    auto target = platform::RenderTexture::GetTemporary({32, 16, 24});
    renderer.RenderCamera(*camera, *target);
    // The 32 is the target's width, passed on through the descriptor. Configure comes directly
    // before the same pass's Execute, while the cleanups wait until the last pass has executed.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "opaque configure 32", "opaque execute", "transparent configure 32", "transparent execute",
                           "transparent2 configure 32", "transparent2 execute", "late configure 32", "late execute",
                           "opaque cleanup", "transparent cleanup", "transparent2 cleanup", "late cleanup"}));
    // Four temporaries taken, none given back by the passes: the renderer gives them back.
    EXPECT_EQ(backend->Of(Kind::TakeTemporary).size(), 4u);
    EXPECT_EQ(backend->Of(Kind::ReleaseTemporary).size(), 4u);
    EXPECT_EQ(renderer.context().temporariesTaken(), 0);
    // Four passes record two blits each. The four from "_Never" are skipped, leaving four blits
    // and four log lines.
    EXPECT_EQ(backend->Of(Kind::Blit).size(), 4u);
    EXPECT_EQ(log.lines.size(), 4u);
    platform::RenderTexture::ReleaseTemporary(target);
}

TEST_F(ScriptableRendererTest, TheVolumesTintIsTheirWeightedColoursLaidOverOneAnother) {
    struct Case {
        std::string name;
        std::vector<float> weights;
        std::vector<bool> enabled;
        glm::vec4 tint;
    };
    // The weight multiplies the colour's alpha, so blue at full weight covers just half of what
    // lies below it.
    const glm::vec4 red{1, 0, 0, 1}, blue{0, 0, 1, 0.5f}, white{1, 1, 1, 1};
    // The order of the rows matters. The disabled row switches red off, and the last row switches
    // it on again behind blue: blue keeps 0.5 x 0.5 = 0.25, red adds 0.5, the alpha is 0.75 and
    // red's share is 0.5 / 0.75 = 2/3.
    const std::vector<Case> cases = {
        {"all at rest", {0, 0, 0}, {true, true, true}, {0, 0, 0, 0}},
        {"one full", {1, 0, 0}, {true, true, true}, {1, 0, 0, 1}},
        {"one half", {0.5f, 0, 0}, {true, true, true}, {1, 0, 0, 0.5f}},
        {"weights clamp", {3, 0, 0}, {true, true, true}, {1, 0, 0, 1}},
        // red half, then blue at 1 x 0.5: red keeps 0.25 of 0.75, blue 0.5 of it
        {"two", {0.5f, 1, 0}, {true, true, true}, {1.0f / 3.0f, 0, 2.0f / 3.0f, 0.75f}},
        {"a disabled one counts nothing", {1, 0, 0}, {false, true, true}, {0, 0, 0, 0}},
        // enabled again, red now comes after blue and keeps the larger share
        {"in the order enabled", {0.5f, 1, 0}, {true, true, true}, {2.0f / 3.0f, 0, 1.0f / 3.0f, 0.75f}},
    };
    volumes[0]->profile.tint = red;
    volumes[1]->profile.tint = blue;
    volumes[2]->profile.tint = white;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::size_t i = 0; i < volumes.size(); ++i) {
            volumes[i]->weight = c.weights[i];
            // A volume that was already enabled keeps its place in the order, which is why the
            // "two" row still has red below blue.
            volumes[i]->SetEnabled(c.enabled[i]);
        }
        platform::ScriptableRenderer renderer;
        auto target = platform::RenderTexture::GetTemporary({8, 8, 24});
        renderer.RenderCamera(*camera, *target);
        const glm::vec4 tint = platform::Shader::GetGlobalColor("_VolumeTint");
        // Compared with a tolerance, since thirds have no exact float value; the streamed index
        // tells which channel differs.
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(tint[k], c.tint[k], 1e-5f) << k;
        platform::RenderTexture::ReleaseTemporary(target);
    }
}

}  // namespace
