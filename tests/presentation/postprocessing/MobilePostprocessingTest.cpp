/*
 * Renders frames on a recording back end and checks the commands the post-processing feature
 * issues, so no pixels are compared. Settings flow along two paths: adding the feature or calling
 * ReloadMaterialProperties pushes keywords and shader globals, while the render pass reads values
 * such as the bloom quality and the blur downsample when a frame is drawn. Frame renders one
 * camera and leaves its commands in the back end, and Taken, Blits, Globals and NameOf turn them
 * into plain values. Back end, temporary targets and shader globals are shared by the process, so
 * SetUp and TearDown both reset them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/CommandBufferPool.h"
#include "platform/render/Material.h"
#include "platform/render/RecordingRenderBackend.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/ScriptableRenderer.h"
#include "platform/render/Shader.h"
#include "platform/scene/GameObject.h"
#include "presentation/postprocessing/MobilePostprocessingRenderPass.h"
#include "presentation/postprocessing/MobilePostprocessingRendererFeature.h"
#include "presentation/postprocessing/MobilePostprocessingSettings.h"
#include "support/EngineFixture.h"

namespace sr {
namespace {

using Kind = platform::RecordingRenderBackend::Kind;
using Quality = BloomSettings::BloomQuality;

// A temporary target as the tests compare it. The defaulted equality covers name and size
// together, so whole lists can be checked with one EXPECT_EQ.
struct Sized {
    std::string name;
    glm::ivec2 size;
    bool operator==(const Sized&) const = default;
};

// GoogleTest prints values through this operator, so a failed list reads "_BloomTex 270x585"
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Sized& s) {
    return out << s.name << " " << s.size.x << "x" << s.size.y;
}

// A renderer of its own with the post-processing feature, a main camera and
// a second camera, drawn on a recording back end.
class MobilePostprocessingTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Pooled targets and globals left by an earlier test go first; otherwise a frame here
        // could reuse a target that this back end never saw created.
        platform::RenderTexture::ReleaseAllTemporary();
        platform::Shader::ClearGlobals();
        backend = std::make_shared<platform::RecordingRenderBackend>();
        platform::Graphics::SetBackend(backend);
        material = std::make_shared<platform::Material>("MobilePostprocessing", "postprocess");
        feature = std::make_shared<MobilePostprocessingRendererFeature>();
        feature->postprocessMaterial = material;
        // The scene owns both cameras and the fixture keeps plain pointers to them. Just the first
        // carries the main camera tag, which is what sets the two apart for the feature.
        Load([this](platform::Scene& scene) {
            platform::GameObject& main = scene.CreateObject("Main Camera");
            main.SetTag(std::string(platform::Camera::MainCameraTag));
            mainCamera = &main.AddComponent<platform::Camera>();
            secondCamera = &scene.CreateObject("PreviewCamera").AddComponent<platform::Camera>();
        });
    }
    void TearDown() override {
        // The features leave the renderer while the recording back end is still installed; the
        // back end and the shared state are dropped after that.
        renderer.RemoveAllFeatures();
        platform::Graphics::SetBackend(nullptr);
        platform::RenderTexture::ReleaseAllTemporary();
        platform::Shader::ClearGlobals();
        EngineFixture::TearDown();
    }

    // Adds the feature (its Create pushes the settings), forgetting what that recorded.
    MobilePostprocessingSettings& Settings() { return *feature->settings; }
    void AddFeature() {
        // The clear makes this helper unfit for a test that wants to see what adding the feature
        // pushed; such a test calls renderer.AddFeature itself.
        renderer.AddFeature(feature);
        backend->Clear();
    }

    // One frame of `camera` over a colour target of `width` x `height`.
    void Frame(int width, int height, const platform::Camera* camera = nullptr) {
        // The target is taken before the recording is cleared, so what remains recorded starts
        // with the renderer's own work. Its id is kept because NameOf needs it after the target
        // has been released.
        auto target = platform::RenderTexture::GetTemporary({width, height, 24, platform::FilterMode::Bilinear});
        cameraTarget = target->id();
        backend->Clear();
        renderer.RenderCamera(camera != nullptr ? *camera : *mainCamera, *target);
        platform::RenderTexture::ReleaseTemporary(target);
    }

    // The name of a target in the recording: "Source" for the camera's.
    std::string NameOf(int target) const {
        // The camera's target is taken outside the recording, so it has to be recognised by id.
        // Other ids are looked up among the takes of the current recording, which means names must
        // be read before the next Clear; an id with no take comes out as "?" and its number, such
        // as "?7".
        if (target == cameraTarget) return "Source";
        for (const auto& c : backend->commands()) {
            if (c.kind == Kind::TakeTemporary && c.target == target) return c.name;
        }
        return "?" + std::to_string(target);
    }
    // The temporaries taken, in order, with their sizes.
    std::vector<Sized> Taken() const {
        std::vector<Sized> taken;
        for (const auto& c : backend->Of(Kind::TakeTemporary)) taken.push_back({c.name, c.size});
        return taken;
    }
    // The blits as "from > to (pass)", in order.
    std::vector<std::string> Blits() const {
        std::vector<std::string> blits;
        for (const auto& c : backend->Of(Kind::Blit)) {
            // A blit of the bloom's first step thus reads "_SourceCopy > _BloomTex (2)", and one
            // without a material shows pass -1.
            blits.push_back(NameOf(c.sourceTarget) + " > " + NameOf(c.target) + " (" + std::to_string(c.pass) + ")");
        }
        return blits;
    }
    // The global properties set, in order, as (name, float) with colours by their first component.
    std::vector<std::pair<std::string, float>> Globals() const {
        std::vector<std::pair<std::string, float>> set;
        for (const auto& c : backend->commands()) {
            if (c.kind == Kind::SetGlobalFloat) set.emplace_back(c.name, c.value);
            // "_VolumeTint" is left out, so the lists hold the values of the effects alone.
            // Colours are compared by red only, which is why the cases that set a colour vary that
            // component.
            if (c.kind == Kind::SetGlobalColor && c.name != "_VolumeTint") set.emplace_back(c.name, c.color.r);
        }
        return set;
    }

    // Captures log lines for the whole test; tests that count messages clear it before the step
    // they measure.
    testsupport::LogCapture log;
    std::shared_ptr<platform::RecordingRenderBackend> backend;
    std::shared_ptr<platform::Material> material;
    // Shared with the renderer once added, so tests can edit its settings between frames and the
    // renderer sees the change.
    std::shared_ptr<MobilePostprocessingRendererFeature> feature;
    platform::ScriptableRenderer renderer;
    platform::Camera* mainCamera = nullptr;
    platform::Camera* secondCamera = nullptr;
    // Id of the target of the latest Frame call; NameOf reports it as "Source".
    int cameraTarget = 0;
};

TEST_F(MobilePostprocessingTest, EachBloomQualityTakesItsTargetsAndBlitsItsChainInOrder) {
    struct Case {
        Quality quality;
        std::vector<Sized> bloomTargets;
        std::vector<std::string> chain;
    };
    // Sizes are fractions of the 1080 x 2340 screen with the remainder dropped. Low uses a quarter
    // (270 x 585) and a sixteenth (67.5 x 146.25 becomes 67 x 146); High goes from a half through
    // a quarter and an eighth to a twelfth (90 x 195). Pass 2 fills _BloomTex from the copy, then
    // pass 1 goes down and up between the smaller targets. Each chain ends in _BloomTex, since
    // that is the texture the final pass samples.
    const std::vector<Case> cases = {
        {Quality::Low,
         {{"_BloomTex", {270, 585}}, {"_TempRT1", {67, 146}}},
         {"_SourceCopy > _BloomTex (2)", "_BloomTex > _TempRT1 (1)", "_TempRT1 > _BloomTex (1)",
          "_BloomTex > _TempRT1 (1)", "_TempRT1 > _BloomTex (1)"}},
        {Quality::Medium,
         {{"_BloomTex", {270, 585}}, {"_TempRT1", {135, 292}}, {"_BloomTemp2", {67, 146}}},
         {"_SourceCopy > _BloomTex (2)", "_BloomTex > _TempRT1 (1)", "_TempRT1 > _BloomTemp2 (1)",
          "_BloomTemp2 > _TempRT1 (1)", "_TempRT1 > _BloomTemp2 (1)", "_BloomTemp2 > _TempRT1 (1)",
          "_TempRT1 > _BloomTex (1)"}},
        {Quality::High,
         {{"_BloomTex", {540, 1170}}, {"_TempRT1", {270, 585}}, {"_BloomTemp2", {135, 292}}, {"_BloomTemp3", {90, 195}}},
         {"_SourceCopy > _BloomTex (2)", "_BloomTex > _TempRT1 (1)", "_TempRT1 > _BloomTemp2 (1)",
          "_BloomTemp2 > _BloomTemp3 (1)", "_BloomTemp3 > _BloomTemp2 (1)", "_BloomTemp2 > _BloomTemp3 (1)",
          "_BloomTemp3 > _BloomTemp2 (1)", "_BloomTemp2 > _TempRT1 (1)", "_TempRT1 > _BloomTex (1)"}},
    };
    Settings().bloomSettings.enabled = true;
    AddFeature();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.quality));
        // Changed after the feature was added and without a reload: the pass picks the quality up
        // on the next frame.
        Settings().bloomSettings.quality = c.quality;
        Frame(1080, 2340);

        // The full-size copy of the picture is expected ahead of the bloom's targets, because the
        // bloom reads from it.
        std::vector<Sized> targets = {{"_SourceCopy", {1080, 2340}}};
        targets.insert(targets.end(), c.bloomTargets.begin(), c.bloomTargets.end());
        EXPECT_EQ(Taken(), targets);
        std::vector<std::string> blits = c.chain;
        blits.push_back("_SourceCopy > Source (0)");
        EXPECT_EQ(Blits(), blits);

        // The copy comes first and holds no depth; the bloom's later targets have none either.
        const auto copies = backend->Of(Kind::CopyTexture);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(NameOf(copies[0].sourceTarget) + " > " + NameOf(copies[0].target), "Source > _SourceCopy");
        const auto taken = backend->Of(Kind::TakeTemporary);
        EXPECT_EQ(taken[0].depthBits, 0);
        // Starts at 2: the copy at index 0 was checked just above, and the depth of _BloomTex at
        // index 1 is not examined.
        for (std::size_t i = 2; i < taken.size(); ++i) EXPECT_EQ(taken[i].depthBits, 0) << taken[i].name;
        for (const auto& t : taken) EXPECT_EQ(t.filter, platform::FilterMode::Bilinear) << t.name;

        // The bloom texture is the global "_BloomTex" for the final pass...
        const auto globals = backend->Of(Kind::SetGlobalTexture);
        // Fatal on purpose, since calling back() on an empty vector would be undefined.
        ASSERT_FALSE(globals.empty());
        EXPECT_EQ(globals.back().name, "_BloomTex");
        EXPECT_EQ(NameOf(globals.back().target), "_BloomTex");
        // ...and every target taken is given back by the end of the frame.
        EXPECT_EQ(backend->Of(Kind::ReleaseTemporary).size(), taken.size());
        // The context keeps its own count, which must agree with the recorded releases and come
        // back to zero.
        EXPECT_EQ(renderer.context().temporariesTaken(), 0);
    }
}

TEST_F(MobilePostprocessingTest, ScreensOfSixtyFourPixelsOrLessMakeNoBloom) {
    struct Case {
        glm::ivec2 screen;
        bool bloom;
    };
    // One side of 64 is enough to rule the bloom out, however long the other is: 500 x 64 gets
    // none, while 65 x 65, one pixel above the limit on both sides, gets it.
    const std::vector<Case> cases = {{{64, 500}, false}, {{500, 64}, false}, {{40, 40}, false}, {{65, 65}, true}};
    Settings().bloomSettings.enabled = true;
    AddFeature();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
        Frame(c.screen.x, c.screen.y);
        bool bloomTarget = false, bloomGlobal = false;
        // Each comparison is folded in with |=, so the flag ends true if at least one entry has
        // the name.
        for (const Sized& t : Taken()) bloomTarget |= t.name == "_BloomTex";
        for (const auto& g : backend->Of(Kind::SetGlobalTexture)) bloomGlobal |= g.name == "_BloomTex";
        EXPECT_EQ(bloomTarget, c.bloom);
        EXPECT_EQ(bloomGlobal, c.bloom);
        // The picture still reaches the screen through the final pass when the bloom is skipped.
        EXPECT_EQ(Blits().back(), "_SourceCopy > Source (0)");
    }
}

TEST_F(MobilePostprocessingTest, TheBlurRunsItsIterationsInADownsampledTargetAndSetsItsOffsetFromTwoOn) {
    struct Case {
        int iterations;
        int downsample;
        int blits;
        bool offsetSet;
    };
    // One iteration is the odd case: it blurs with two blits yet does not set the offset. With
    // zero iterations the offset is set although nothing is blurred.
    const std::vector<Case> cases = {{0, 4, 0, true}, {1, 4, 2, false}, {2, 4, 4, true}, {3, 2, 6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("iterations " + std::to_string(c.iterations));
        // Without this, an offset set by the previous case would still be found and hide that the
        // one-iteration case sets none. Removing the feature lets the AddFeature below push the
        // settings afresh.
        platform::Shader::ClearGlobals();
        renderer.RemoveAllFeatures();
        Settings().blurSettings.enabled = true;
        Settings().blurSettings.iterations = c.iterations;
        Settings().blurSettings.downsample = c.downsample;
        Settings().blurSettings.offset = 1.5f;
        renderer.AddFeature(feature);
        EXPECT_EQ(platform::Shader::HasGlobalFloat(platform::Shader::PropertyToID("_BlurOffset")), c.offsetSet);
        if (c.offsetSet) EXPECT_FLOAT_EQ(platform::Shader::GetGlobalFloat("_BlurOffset"), 1.5f);

        Frame(1000, 600);
        std::vector<std::string> expected;
        // An iteration goes to the small target and back, so the blurred picture ends in
        // _SourceCopy, where the final pass reads it. Three iterations make 6 blits, followed by
        // the final one.
        for (int i = 0; i < c.iterations; ++i) {
            expected.push_back("_SourceCopy > _TempRT1 (3)");
            expected.push_back("_TempRT1 > _SourceCopy (3)");
        }
        expected.push_back("_SourceCopy > Source (0)");
        EXPECT_EQ(Blits(), expected);
        if (c.blits > 0) {
            const std::vector<Sized> taken = Taken();
            ASSERT_EQ(taken.size(), 2u);
            // With a downsample of 4, 1000 x 600 becomes 250 x 150; with 2 it becomes 500 x 300.
            EXPECT_EQ(taken[1], (Sized{"_TempRT1", {1000 / c.downsample, 600 / c.downsample}}));
            // The blur's target is given back before the final pass.
            const auto& commands = backend->commands();
            const auto released = std::find_if(commands.begin(), commands.end(), [](const auto& cmd) {
                return cmd.kind == Kind::ReleaseTemporary && cmd.name == "_TempRT1";
            });
            // Pass 0 marks the final blit, as the blur uses pass 3. Had the release not been
            // found, its iterator would be the end and the comparison below would fail.
            const auto final = std::find_if(commands.begin(), commands.end(),
                                            [](const auto& cmd) { return cmd.kind == Kind::Blit && cmd.pass == 0; });
            EXPECT_LT(released - commands.begin(), final - commands.begin());
        }
    }
}

TEST_F(MobilePostprocessingTest, ADownsampleBelowOneIsRefusedWithOneWarningAndNoBlur) {
    for (const int downsample : {0, -3}) {
        SCOPED_TRACE(downsample);
        log.lines.clear();
        Settings().blurSettings.enabled = true;
        Settings().blurSettings.iterations = 2;
        Settings().blurSettings.downsample = downsample;
        renderer.RemoveAllFeatures();
        // The old pass is dropped so that the second bad value is not judged by the one that
        // already warned about the first.
        feature->renderPass.reset();
        AddFeature();
        for (int frame = 0; frame < 3; ++frame) {
            Frame(800, 600);
            // Two iterations are asked for, but the refused downsample leaves just the final blit
            // in each of the three frames.
            EXPECT_EQ(Blits(), std::vector<std::string>{"_SourceCopy > Source (0)"});
        }
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("downsample"), std::string::npos) << log.lines[0];
    }
    // A valid value blurs again; a bad one after it is reported again.
    Settings().blurSettings.downsample = 2;
    Frame(800, 600);
    // Two iterations of two blits plus the final pass make 5. No reload happened, so the pass read
    // the new downsample from the settings itself.
    EXPECT_EQ(Blits().size(), 5u);
    Settings().blurSettings.downsample = 0;
    // Cleared after the good frame, so the single line expected below can come only from the frame
    // with the value 0.
    log.lines.clear();
    Frame(800, 600);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(MobilePostprocessingTest, ASecondCameraGetsOnlyItsPictureBlittedOntoItself) {
    Settings().bloomSettings.enabled = true;
    Settings().blurSettings.enabled = true;
    Settings().blurSettings.iterations = 2;
    AddFeature();
    // Bloom and blur are both on, yet a camera without the main tag gets neither: no copy, no
    // temporary target, and one blit with no material.
    Frame(400, 300, secondCamera);
    EXPECT_EQ(Blits(), std::vector<std::string>{"Source > Source (-1)"});
    const auto blit = backend->Of(Kind::Blit).front();
    EXPECT_TRUE(blit.material.empty());
    EXPECT_TRUE(Taken().empty());
    EXPECT_TRUE(backend->Of(Kind::CopyTexture).empty());
}

TEST_F(MobilePostprocessingTest, WithoutAMaterialEveryCameraFrameLogsAndIsLeftAlone) {
    // Taken away before the feature is added, so adding it also has to cope with having no
    // material.
    feature->postprocessMaterial.reset();
    AddFeature();
    // The main camera comes round twice to show that the message is repeated each frame, unlike
    // the downsample warning, which is held back after the first.
    for (const platform::Camera* camera : {mainCamera, secondCamera, mainCamera}) {
        log.lines.clear();
        Frame(500, 500, camera);
        EXPECT_EQ(log.lines, std::vector<std::string>{"Missing postprocess material"});
        EXPECT_TRUE(Blits().empty());
        EXPECT_TRUE(Taken().empty());
    }
}

TEST_F(MobilePostprocessingTest, EachEffectSwitchesItsKeywordAndSetsItsGlobalsOnlyWhenItApplies) {
    struct Case {
        std::string effect;
        std::function<void(MobilePostprocessingSettings&)> set;
        std::string keyword;  // empty: the blur, which has none
        std::vector<std::pair<std::string, float>> globals;  // empty: does not apply
    };
    // Each case changes a few fields and leaves the rest at their defaults, so values such as the
    // threshold 0.775 or the contrast 1 pin those defaults. An enabled effect whose offset or
    // intensity is 0 counts as not applying. The vignette radius is pushed with its sign turned,
    // 0.7 becoming -0.7. The blur needs two iterations here before its offset is set.
    const std::vector<Case> cases = {
        {"bloom", [](auto& s) { s.bloomSettings = {}; s.bloomSettings.enabled = true; s.bloomSettings.intensity = 2.0f; },
         "USE_BLOOM", {{"_BloomIntensity", 2.0f}, {"_BloomThreshold", 0.775f}, {"_BloomOffset", 1.0f}}},
        {"bloom off", [](auto& s) { s.bloomSettings = {}; }, "USE_BLOOM", {}},
        {"aberration 1", [](auto& s) { s.chromaticAbberationSettings.enabled = true; }, "USE_ABERRATION",
         {{"_AberrationOffset", 0.005f}}},
        {"aberration 0", [](auto& s) { s.chromaticAbberationSettings.enabled = true; s.chromaticAbberationSettings.offset = 0.0f; },
         "USE_ABERRATION", {}},
        {"adjustments", [](auto& s) { s.adjustmentsSettings.enabled = true; s.adjustmentsSettings.brightness = 0.2f; },
         "USE_ADJUSTMENTS", {{"_Contrast", 1.0f}, {"_Brightness", 0.2f}, {"_Saturation", 1.0f}}},
        {"grain", [](auto& s) { s.grainSettings.enabled = true; s.grainSettings.color = {0.3f, 0, 0, 1}; }, "USE_GRAIN",
         {{"_GrainIntensity", 0.5f}, {"_GrainColor", 0.3f}}},
        {"grain 0", [](auto& s) { s.grainSettings.enabled = true; s.grainSettings.intensity = 0.0f; }, "USE_GRAIN", {}},
        {"outline", [](auto& s) { s.outlineSettings.enabled = true; s.outlineSettings.color = {0.4f, 0, 0, 1}; },
         "USE_SCREEN_OUTLINE", {{"_ScreenOutlineOffset", -0.01f}, {"_ScreenOutlineThreshold", 0.0001f}, {"_ScreenOutlineColor", 0.4f}}},
        {"outline 0", [](auto& s) { s.outlineSettings.enabled = true; s.outlineSettings.offset = 0.0f; }, "USE_SCREEN_OUTLINE", {}},
        {"vignette", [](auto& s) { s.vignetteSettings.enabled = true; s.vignetteSettings.radius = 0.7f; }, "USE_VIGNETTE",
         {{"_VignetteRadius", -0.7f}, {"_VignetteIntensity", 1.0f}, {"_VignetteColor", 0.0f}}},
        {"vignette off", [](auto& s) { s.vignetteSettings.intensity = 3.0f; }, "USE_VIGNETTE", {}},
        {"blur 2", [](auto& s) { s.blurSettings.enabled = true; s.blurSettings.iterations = 2; }, "", {{"_BlurOffset", 1.0f}}},
        {"blur 1", [](auto& s) { s.blurSettings.enabled = true; }, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        *feature->settings = {};
        c.set(*feature->settings);
        // The blur has no keyword, so a dummy one is enabled in its case; the loop below lets it
        // pass and it is disabled at the end of the case.
        material->EnableKeyword(c.keyword.empty() ? "NO_KEYWORD" : c.keyword);  // on before: must be switched off
        backend->Clear();
        // Called directly, with the feature never added to the renderer: pushing the properties
        // needs just the settings and the material.
        feature->ReloadMaterialProperties();
        EXPECT_EQ(Globals(), c.globals);
        // The expected globals double as the expected keyword state: an empty list means the
        // keyword must have been switched off.
        if (!c.keyword.empty()) EXPECT_EQ(material->IsKeywordEnabled(c.keyword), !c.globals.empty());
        // Nothing else is switched on.
        for (const std::string& k : material->enabledKeywords()) {
            if (k != c.keyword && k != "NO_KEYWORD") ADD_FAILURE() << k;
        }
        material->DisableKeyword("NO_KEYWORD");
    }
}

TEST_F(MobilePostprocessingTest, AReloadPushesTheEffectsInItsOrderAndTheFinalPassCarriesTheirKeywords) {
    MobilePostprocessingSettings& s = Settings();
    // Two iterations are needed for the blur to push its offset and so appear in the order checked
    // below.
    s.blurSettings.enabled = true;
    s.blurSettings.iterations = 2;
    s.chromaticAbberationSettings.enabled = true;
    s.bloomSettings.enabled = true;
    s.adjustmentsSettings.enabled = true;
    s.vignetteSettings.enabled = true;
    s.grainSettings.enabled = true;
    s.outlineSettings.enabled = true;
    // Added on the renderer directly, because the fixture's AddFeature would clear the recording
    // that Globals reads next.
    renderer.AddFeature(feature);
    std::vector<std::string> order;
    for (const auto& [name, value] : Globals()) order.push_back(name);
    EXPECT_EQ(order, (std::vector<std::string>{"_BlurOffset", "_AberrationOffset", "_BloomIntensity", "_BloomThreshold",
                                               "_BloomOffset", "_Contrast", "_Brightness", "_Saturation",
                                               "_VignetteRadius", "_VignetteIntensity", "_VignetteColor",
                                               "_GrainIntensity", "_GrainColor", "_ScreenOutlineOffset",
                                               "_ScreenOutlineThreshold", "_ScreenOutlineColor"}));

    // Settings edited afterwards wait for the next reload.
    s.vignetteSettings.enabled = false;
    Frame(720, 1280);
    // The last blit is the final pass, and its record holds the keywords enabled when it was
    // issued. They are expected in alphabetical order, not in the order of the pushes above.
    // USE_VIGNETTE is still among them although the setting is now off.
    const auto final = backend->Of(Kind::Blit).back();
    EXPECT_EQ(final.pass, 0);
    EXPECT_EQ(final.material, "MobilePostprocessing");
    EXPECT_EQ(final.keywords, (std::vector<std::string>{"USE_ABERRATION", "USE_ADJUSTMENTS", "USE_BLOOM", "USE_GRAIN",
                                                        "USE_SCREEN_OUTLINE", "USE_VIGNETTE"}));
    feature->ReloadMaterialProperties();
    Frame(720, 1280);
    const auto keywords = backend->Of(Kind::Blit).back().keywords;
    EXPECT_EQ(std::count(keywords.begin(), keywords.end(), "USE_VIGNETTE"), 0);
}

TEST_F(MobilePostprocessingTest, TheBaseSettingsNameTheirKeywordInTheErrorOfAMissingOverride) {
    // Overrides nothing, so the call below runs the base body with the keyword handed to the
    // constructor.
    struct Bare final : PostprocessSettings {
        Bare() : PostprocessSettings("USE_NOTHING") {}
    };
    Bare bare;
    bare.enabled = true;
    bare.SetPropertiesToMaterial(*material);
    EXPECT_EQ(log.lines, std::vector<std::string>{"Postprocess settings of keywordUSE_NOTHING are not have implemented "
                                                  "body of SetPropertiesToMaterial function"});
    // Being enabled is not enough: the base body logs and leaves the material's keywords as they
    // were.
    EXPECT_TRUE(material->enabledKeywords().empty());
}

TEST_F(MobilePostprocessingTest, NewValuesAreAdoptedByTheFeatureAndItsPassAndPushedAtOnce) {
    AddFeature();
    auto next = std::make_shared<MobilePostprocessingSettings>();
    next->vignetteSettings.enabled = true;
    next->bloomSettings.enabled = true;
    next->bloomSettings.quality = Quality::Low;
    feature->SetNewPostprocessingValues(next);
    // Pointers are compared, so the feature must hold the very object it was given and not a copy.
    // The pass keeps a pointer of its own, which has to change with it; otherwise the next frame
    // would still follow the old bloom quality.
    EXPECT_EQ(feature->settings, next);
    EXPECT_EQ(feature->renderPass->settings, next);
    EXPECT_TRUE(material->IsKeywordEnabled("USE_VIGNETTE"));
    Frame(1080, 2340);
    EXPECT_EQ(Taken().size(), 3u);  // the copy and the low quality's two
}

TEST_F(MobilePostprocessingTest, LaterFramesReuseTheTargetsAndBuffersOfTheFirst) {
    Settings().bloomSettings.enabled = true;
    Settings().bloomSettings.quality = Quality::High;
    Settings().blurSettings.enabled = true;
    Settings().blurSettings.iterations = 2;
    AddFeature();
    // One target is held through all the frames instead of calling Frame, which would take a new
    // one and clear the recording each time.
    auto target = platform::RenderTexture::GetTemporary({1080, 2340, 24, platform::FilterMode::Bilinear});
    renderer.RenderCamera(*mainCamera, *target);
    const int buffers = platform::CommandBufferPool::made();
    const std::size_t made = backend->Of(Kind::CreateTarget).size();
    // The copy and the four targets of the high quality already make five.
    EXPECT_GE(made, 5u);
    backend->Clear();
    // Targets given back at the end of one frame have to serve the next, so five more frames may
    // create none and may add no command buffer.
    for (int frame = 0; frame < 5; ++frame) renderer.RenderCamera(*mainCamera, *target);
    EXPECT_TRUE(backend->Of(Kind::CreateTarget).empty());
    EXPECT_EQ(platform::CommandBufferPool::made(), buffers);
    // Per frame: 4 blits for two blur iterations, 9 for the high bloom chain and 1 final pass, so
    // 5 x 14 = 70.
    EXPECT_EQ(backend->Of(Kind::Blit).size(), 5u * (4 + 9 + 1));
    platform::RenderTexture::ReleaseTemporary(target);
}

TEST_F(MobilePostprocessingTest, TheInstanceIsTheFeatureCreatedLastAndNoneOnceItIsGone) {
    // Constructing a feature is enough to make it the instance, in place of the one built in
    // SetUp; calling Create on the older one claims it back.
    auto other = std::make_shared<MobilePostprocessingRendererFeature>();
    EXPECT_EQ(MobilePostprocessingRendererFeature::instance, other.get());
    feature->Create();
    EXPECT_EQ(MobilePostprocessingRendererFeature::instance, feature.get());
    renderer.RemoveAllFeatures();
    // The fixture holds the last reference, so this destroys the feature. The instance becomes
    // null although the other feature is still alive: it does not fall back to an earlier one.
    feature.reset();
    EXPECT_EQ(MobilePostprocessingRendererFeature::instance, nullptr);
}

}  // namespace
}  // namespace sr
