/*
 * Runs the tuning values through whole frames on a back end that records commands, then checks the
 * trail they leave. A game frame carries EditValues into the renderer feature, a camera render
 * turns the feature's settings into texture copies and blits, and the tests read those commands
 * and the material back. Later tests cover the look-up tables, the pixel upload of a texture, and
 * the panel whose entries point straight into the values. The back end, the shader globals, the
 * feature's instance and the panel are static state shared between tests, so the fixtures set them
 * up and clear them again.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/CommandBufferPool.h"
#include "platform/render/Material.h"
#include "platform/render/RecordingRenderBackend.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/ScriptableRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/LiveTuningPanel.h"
#include "presentation/tuning/ColorLookUpTables.h"
#include "presentation/tuning/EditValues.h"
#include "presentation/tuning/LiveTuningOverlay.h"
#include "presentation/tuning/TuningPostprocessingRendererFeature.h"
#include "support/EngineFixture.h"

namespace sr {
namespace {

using Kind = platform::RecordingRenderBackend::Kind;
using Strings = std::vector<std::string>;

// A renderer of its own with the tuning feature, a main camera and the
// tuning values in the scene, drawn on a recording back end.
class TuningPostprocessingTest : public testsupport::EngineFixture {
protected:
    // Temporary textures and shader globals outlive a test, so they are dropped before anything is
    // built. The feature gets its material before it joins the renderer, and the scene is loaded
    // last, when the instance that the values write to already exists.
    void SetUp() override {
        EngineFixture::SetUp();
        platform::RenderTexture::ReleaseAllTemporary();
        platform::Shader::ClearGlobals();
        backend = std::make_shared<platform::RecordingRenderBackend>();
        platform::Graphics::SetBackend(backend);
        material = std::make_shared<platform::Material>("LiveTuning", "tuning");
        feature = std::make_shared<TuningPostprocessingRendererFeature>();
        feature->settings.blitMaterial = material;
        renderer.AddFeature(feature);
        Load([this](platform::Scene& scene) {
            platform::GameObject& main = scene.CreateObject("Main Camera");
            main.SetTag(std::string(platform::Camera::MainCameraTag));
            camera = &main.AddComponent<platform::Camera>();
            values = &scene.CreateObject("Live Tuning").AddComponent<EditValues>();
        });
    }
    // The renderer and the fixture each hold a reference to the feature, so both let go before the
    // back end is taken away. The textures and globals are cleared again so that the next test
    // does not inherit them.
    void TearDown() override {
        renderer.RemoveAllFeatures();
        feature.reset();
        platform::Graphics::SetBackend(nullptr);
        platform::RenderTexture::ReleaseAllTemporary();
        platform::Shader::ClearGlobals();
        EngineFixture::TearDown();
    }

    // A game frame (EditValues copies and rebuilds), then the camera's frame over `size`.
    void Frame(glm::ivec2 size = {1080, 2340}) {
        // The game frame has to come before the render: it hands the values to the feature and
        // settles isActive, which is read below.
        Frames(1);
        auto target = platform::RenderTexture::GetTemporary({size.x, size.y, 24, platform::FilterMode::Bilinear});
        // The id is kept because the target is already released when a test calls NameOf.
        cameraTarget = target->id();
        // Clearing here drops whatever the game frame and the making of the target recorded, so
        // the counts in the tests cover one camera render.
        backend->Clear();
        // With the feature inactive nothing is rendered, so the command list stays empty and
        // Blits() returns an empty list.
        if (feature->isActive) renderer.RenderCamera(*camera, *target);
        platform::RenderTexture::ReleaseTemporary(target);
    }

    // Turns a target id into a readable name. The camera's target is matched by id; the others
    // take the name recorded when they were taken as temporaries, and the first take with that id
    // wins. An id found nowhere gives "?", which makes a comparison fail visibly.
    std::string NameOf(int target) const {
        if (target == cameraTarget) return "Source";
        for (const auto& c : backend->commands()) {
            if (c.kind == Kind::TakeTemporary && c.target == target) return c.name;
        }
        return "?";
    }
    // Writes each blit as source, destination and shader pass in recorded order, for example
    // "_TuneSource > _TuneBlurTex (2)". It reads the current record, so it must be called before
    // the next Frame clears it.
    Strings Blits() const {
        Strings blits;
        for (const auto& c : backend->Of(Kind::Blit)) {
            blits.push_back(NameOf(c.sourceTarget) + " > " + NameOf(c.target) + " (" + std::to_string(c.pass) + ")");
        }
        return blits;
    }

    std::shared_ptr<platform::RecordingRenderBackend> backend;
    std::shared_ptr<platform::Material> material;
    std::shared_ptr<TuningPostprocessingRendererFeature> feature;
    platform::ScriptableRenderer renderer;
    platform::Camera* camera = nullptr;
    EditValues* values = nullptr;
    int cameraTarget = 0;
};

// Each row switches on one effect, or a pair, and gives the keywords and the exact blit chain
// expected. Blur and bloom go out to a second texture and back, so their result ends in the
// texture they started with; the other effects need the final blit alone.
TEST_F(TuningPostprocessingTest, EachSwitchTurnsOnItsKeywordAndOnlyTheBlurAndBloomAddSteps) {
    // The last step of each active frame: pass 0 reads the copy of the camera's image and writes
    // to the camera's target.
    const std::string copy = "_TuneSource > Source (0)";
    struct Case {
        const char* what;
        std::function<void(EditValues&)> set;
        glm::ivec2 screen;
        Strings keywords;  // of the final blit; none: the feature stays inactive
        Strings blits;
    };
    // The table is compared and passed by address, so the texture that Texture returns has to
    // outlive the cases.
    const platform::Texture2D* warm = &ColorLookUpTables::Texture(ColorLookUpTables::Look::Warm);
    const std::vector<Case> cases = {
        {"nothing", [](EditValues&) {}, {1080, 2340}, {}, {}},
        {"blur", [](EditValues& v) { v.Blur = true; }, {1080, 2340}, {"TUNE_BLUR"},
         {"_TuneSource > _TuneBlurTex (2)", "_TuneBlurTex > _TuneBlurTemp (2)", "_TuneBlurTemp > _TuneBlurTex (2)", copy}},
        {"bloom", [](EditValues& v) { v.Bloom = true; }, {1080, 2340}, {"TUNE_BLOOM"},
         {"_TuneSource > _TuneBloomTex (1)", "_TuneBloomTex > _TuneBloomTemp (3)", "_TuneBloomTemp > _TuneBloomTex (3)",
          copy}},
        {"bloom on a 64-pixel screen", [](EditValues& v) { v.Bloom = true; }, {64, 300}, {"TUNE_BLOOM"}, {copy}},
        {"a look-up table without a table", [](EditValues& v) { v.LUT = true; }, {1080, 2340}, {}, {}},
        {"a look-up table", [warm](EditValues& v) { v.LUT = true, v.SourceLut = warm; }, {1080, 2340}, {"TUNE_LUT"},
         {copy}},
        {"image filtering", [](EditValues& v) { v.ImageFiltering = true; }, {1080, 2340}, {"TUNE_FILTER"}, {copy}},
        {"chromatic aberration", [](EditValues& v) { v.ChromaticAberration = true; }, {1080, 2340},
         {"TUNE_ABERRATION"}, {copy}},
        {"lens distortion", [](EditValues& v) { v.Distortion = true; }, {1080, 2340}, {"TUNE_DISTORTION"}, {copy}},
        {"vignette", [](EditValues& v) { v.Vignette = true; }, {1080, 2340}, {"TUNE_VIGNETTE"}, {copy}},
        {"blur and vignette", [](EditValues& v) { v.Blur = v.Vignette = true; }, {1080, 2340},
         {"TUNE_BLUR", "TUNE_VIGNETTE"},
         {"_TuneSource > _TuneBlurTex (2)", "_TuneBlurTex > _TuneBlurTemp (2)", "_TuneBlurTemp > _TuneBlurTex (2)", copy}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditValues& v = *values;
        // All cases share one EditValues, so switches and table are reset first; otherwise a row
        // would also show the effects of the rows before it.
        v.Blur = v.Bloom = v.LUT = v.ImageFiltering = v.ChromaticAberration = v.Distortion = v.Vignette = false;
        v.SourceLut = nullptr;
        c.set(v);
        Frame(c.screen);
        // A switch alone is not enough: LUT without a source table yields no keyword, and the
        // feature must then stay inactive.
        EXPECT_EQ(feature->isActive, !c.keywords.empty());
        EXPECT_EQ(Blits(), c.blits);
        // Leaving here also protects the next line, since back() on an empty blit list is
        // undefined.
        if (c.keywords.empty()) continue;
        EXPECT_EQ(backend->Of(Kind::Blit).back().keywords, c.keywords);
        const auto copies = backend->Of(Kind::CopyTexture);
        // The source is copied once however many effects are on. This is an ASSERT because
        // copies[0] is read next.
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(NameOf(copies[0].sourceTarget) + " > " + NameOf(copies[0].target), "Source > _TuneSource");
        // Each temporary taken during the render must be given back within it; the second check
        // compares the recorded takes and releases.
        EXPECT_EQ(renderer.context().temporariesTaken(), 0);
        EXPECT_EQ(backend->Of(Kind::ReleaseTemporary).size(), backend->Of(Kind::TakeTemporary).size());
    }
}

// Sets all the values at once and looks each up under its material property. Apart from Contrast
// and VignetteSoftness, both 0.3, the floats differ from one another, so a value written to the
// wrong property fails the comparison.
TEST_F(TuningPostprocessingTest, EveryValueReachesTheMaterialInTheNextFrameAndTheRecordsOwnPartsStay) {
    const platform::Texture2D* night = &ColorLookUpTables::Texture(ColorLookUpTables::Look::Night);
    EditValues& v = *values;
    // With all seven switches on, the final blit has to carry each effect's keyword together with
    // the others.
    v.Blur = v.Bloom = v.LUT = v.ImageFiltering = v.ChromaticAberration = v.Distortion = v.Vignette = true;
    v.BlurAmount = 2.5f;
    v.BloomColor = {1.0f, 0.5f, 0.25f, 1.0f};
    v.BloomAmount = 1.5f;
    v.BloomDiffuse = 3.0f;
    v.BloomThreshold = 0.7f;
    v.BloomSoftness = 0.2f;
    v.LutAmount = 0.8f;
    v.SourceLut = night;
    v.Color = {0.9f, 0.8f, 0.7f, 1.0f};
    v.Contrast = 0.3f;
    v.Brightness = -0.1f;
    v.Saturation = 0.4f;
    v.Exposure = 0.5f;
    v.Gamma = 0.6f;
    v.Sharpness = 1.2f;
    v.Offset = 0.01f;
    v.FishEyeDistortion = 0.35f;
    v.GlitchAmount = 0.45f;
    v.LensDistortion = -0.25f;
    v.VignetteColor = {0.2f, 0.0f, 0.1f, 1.0f};
    v.VignetteAmount = 0.55f;
    v.VignetteSoftness = 0.3f;
    // The settings hold a plain pointer to this mask, which dies at the end of the test while the
    // feature lives on until TearDown. That is why the pointer is set to null in the last line.
    auto mask = std::make_unique<platform::Texture2D>(4, 4);
    // The mask and the pass event are set on the feature and not through EditValues. The mask adds
    // a keyword of its own, TUNE_BLUR_MASK, to the seven of the switches.
    feature->settings.blurMask = mask.get();
    feature->settings.renderPassEvent = platform::RenderPassEvent::BeforeRenderingPostProcessing;
    Frame();

    const std::vector<std::pair<const char*, float>> floats = {
        {"_TuneBlurAmount", 2.5f},     {"_TuneBloomAmount", 1.5f},   {"_TuneBloomDiffuse", 3.0f},
        {"_TuneBloomThreshold", 0.7f}, {"_TuneBloomSoftness", 0.2f}, {"_TuneLutAmount", 0.8f},
        {"_TuneContrast", 0.3f},       {"_TuneBrightness", -0.1f},   {"_TuneSaturation", 0.4f},
        {"_TuneExposure", 0.5f},       {"_TuneGamma", 0.6f},         {"_TuneSharpness", 1.2f},
        {"_TuneAberrationOffset", 0.01f}, {"_TuneFishEye", 0.35f},   {"_TuneGlitch", 0.45f},
        {"_TuneLensDistortion", -0.25f},  {"_TuneVignetteAmount", 0.55f}, {"_TuneVignetteSoftness", 0.3f},
    };
    // The property name is added to the message because a failure inside the loop would otherwise
    // not say which value was wrong.
    for (const auto& [name, value] : floats) EXPECT_FLOAT_EQ(material->GetFloat(name), value) << name;
    EXPECT_EQ(material->GetColor("_TuneBloomColor"), v.BloomColor);
    EXPECT_EQ(material->GetColor("_TuneColor"), v.Color);
    EXPECT_EQ(material->GetColor("_TuneVignetteColor"), v.VignetteColor);
    EXPECT_EQ(material->GetTexture("_TuneLut"), night->id());
    EXPECT_EQ(material->GetTexture("_TuneBlurMask"), mask->id());
    EXPECT_EQ(backend->Of(Kind::Blit).back().keywords,
              (Strings{"TUNE_ABERRATION", "TUNE_BLOOM", "TUNE_BLUR", "TUNE_BLUR_MASK", "TUNE_DISTORTION", "TUNE_FILTER",
                       "TUNE_LUT", "TUNE_VIGNETTE"}));
    // The pass event, the material and the mask are the record's own: the values leave them be.
    EXPECT_EQ(feature->settings.blurMask, mask.get());
    // The frame has copied the values into the settings by now, so an overwrite of these fields
    // would already show.
    EXPECT_EQ(feature->settings.blitMaterial, material);
    EXPECT_EQ(feature->renderPass().renderPassEvent, platform::RenderPassEvent::BeforeRenderingPostProcessing);

    // A value changed now is on the material after the next frame, and switching off takes its keyword away.
    v.Contrast = -0.5f;
    v.Vignette = false;
    Frame();
    EXPECT_FLOAT_EQ(material->GetFloat("_TuneContrast"), -0.5f);
    EXPECT_FALSE(material->IsKeywordEnabled("TUNE_VIGNETTE"));
    feature->settings.blurMask = nullptr;
}

// Follows one material through the loss and the return of the feature. The fixture keeps the
// material alive throughout, so its last written values can still be read when nobody updates it.
TEST_F(TuningPostprocessingTest, WithoutAFeatureTheValuesChangeNothing) {
    values->Vignette = true;
    values->VignetteAmount = 0.7f;
    Frame();
    ASSERT_TRUE(feature->isActive);

    // Taken out and destroyed: there is no instance, and the values reach nothing.
    renderer.RemoveAllFeatures();
    // The renderer has let go of its reference above; this drops the fixture's, and the destroyed
    // feature must leave the static instance null, not dangling.
    feature.reset();
    EXPECT_EQ(TuningPostprocessingRendererFeature::instance, nullptr);
    values->VignetteAmount = 0.1f;
    values->Blur = true;
    backend->Clear();
    // Only game frames run here, without a camera render, so an empty record means that the
    // values' own update sends nothing to the back end.
    Frames(3);
    EXPECT_TRUE(backend->commands().empty());
    // Still the 0.7 of the first frame and not the 0.1 set since, because there was no feature to
    // pass it on.
    EXPECT_FLOAT_EQ(material->GetFloat("_TuneVignetteAmount"), 0.7f);
    EXPECT_FALSE(material->IsKeywordEnabled("TUNE_BLUR"));

    // A feature made later is the instance and takes the values at the next frame.
    feature = std::make_shared<TuningPostprocessingRendererFeature>();
    feature->settings.blitMaterial = material;
    // Construction alone makes it the instance; it has not been added to a renderer yet.
    EXPECT_EQ(TuningPostprocessingRendererFeature::instance, feature.get());
    renderer.AddFeature(feature);
    Frame();
    // The 0.1 was set while no feature existed. It arrives now because the values are copied in
    // the frame, not at the moment they are changed.
    EXPECT_FLOAT_EQ(material->GetFloat("_TuneVignetteAmount"), 0.1f);
    EXPECT_TRUE(material->IsKeywordEnabled("TUNE_BLUR"));
}

// Guards the cost of live editing: a rebuild in each frame has to reuse the pass, the command
// buffers and the render targets.
TEST_F(TuningPostprocessingTest, ARebuildEveryFrameMakesNoNewTargetBufferOrPass) {
    values->Blur = values->Bloom = values->Vignette = values->ImageFiltering = true;
    // A warm-up frame, so that whatever is made once on first use exists before the baselines
    // below are taken.
    Frame();
    const int buffers = platform::CommandBufferPool::made();
    const TuningPostprocessingRenderPass* pass = &feature->renderPass();
    const int rebuilds = pass->rebuilds();
    auto target = platform::RenderTexture::GetTemporary({1080, 2340, 24, platform::FilterMode::Bilinear});
    // Renders once into the long-lived target before the record is cleared, so that creating this
    // target or its temporaries is not counted against the loop.
    renderer.RenderCamera(*camera, *target);
    backend->Clear();
    for (int frame = 0; frame < 30; ++frame) {
        values->BloomAmount = 1.0f + 0.01f * static_cast<float>(frame);  // a designer dragging a slider
        Frames(1);
        renderer.RenderCamera(*camera, *target);
    }
    EXPECT_TRUE(backend->Of(Kind::CreateTarget).empty());
    EXPECT_EQ(platform::CommandBufferPool::made(), buffers);
    EXPECT_EQ(&feature->renderPass(), pass);
    // One rebuild per game frame and none from rendering: the camera render before the loop came
    // after the baseline was read and must not have added to it.
    EXPECT_EQ(pass->rebuilds(), rebuilds + 30);
    // Per frame 3 blits for the blur, 3 for the bloom and 1 final copy, so 210 in all. Vignette
    // and image filtering add none.
    EXPECT_EQ(backend->Of(Kind::Blit).size(), 30u * (3 + 3 + 1));
    // The last frame of the loop has index 29, and 1 + 0.01 * 29 = 1.29.
    EXPECT_FLOAT_EQ(material->GetFloat("_TuneBloomAmount"), 1.29f);
    platform::RenderTexture::ReleaseTemporary(target);
}

// The strip is 16 tiles of 16 x 16 texels side by side, one tile per blue step, with 4 bytes a
// texel. Sixteen steps of 17 reach from 0 to 255.
TEST(ColorLookUpTablesTest, TheNeutralStripIsTheIdentityAndTheLooksShiftColoursTheirWay) {
    const std::vector<std::uint8_t> strip = ColorLookUpTables::Strip(ColorLookUpTables::Look::Neutral);
    ASSERT_EQ(strip.size(), 256u * 16u * 4u);
    // Texel (b * 16 + r, g) holds (r, g, b) * 17.
    for (const auto& [r, g, b] : std::vector<std::array<int, 3>>{{0, 0, 0}, {15, 15, 15}, {3, 9, 12}, {15, 0, 7}}) {
        // For (3, 9, 12) the column is 12 * 16 + 3 = 195 in row 9, so the texel is 9 * 256 + 195 =
        // 2499 and its first byte 9996. It holds 51, 153, 204, 255.
        const std::size_t at = (static_cast<std::size_t>(g) * 256 + b * 16 + r) * 4;
        EXPECT_EQ(strip[at], r * 17);
        EXPECT_EQ(strip[at + 1], g * 17);
        EXPECT_EQ(strip[at + 2], b * 17);
        EXPECT_EQ(strip[at + 3], 255);
    }
    using L = ColorLookUpTables::Look;
    // The grey has equal channels, so a difference between red and blue afterwards comes from the
    // look alone.
    const glm::vec3 grey(0.5f);
    const glm::vec3 warm = ColorLookUpTables::Grade(L::Warm, grey);
    const glm::vec3 cool = ColorLookUpTables::Grade(L::Cool, grey);
    const glm::vec3 night = ColorLookUpTables::Grade(L::Night, glm::vec3(0.8f, 0.6f, 0.4f));
    EXPECT_GT(warm.r, warm.b);
    EXPECT_GT(cool.b, cool.r);
    // Night is tested on the sum of the channels: whatever its tint, the colour must come out
    // darker than the 1.8 that went in.
    EXPECT_LT(night.r + night.g + night.b, 0.8f + 0.6f + 0.4f);
    const glm::vec3 vintage = ColorLookUpTables::Grade(L::Vintage, glm::vec3(0.0f));
    EXPECT_GT(vintage.r, 0.05f);  // faded blacks
}

// Pixels are first stored in the texture and go to the back end only with Apply, which has to
// record one upload.
TEST(Texture2DPixelsTest, AcceptOnlyAFullImageAndReachTheBackEndAtApply) {
    testsupport::LogCapture log;
    auto backend = std::make_shared<platform::RecordingRenderBackend>();
    platform::Graphics::SetBackend(backend);
    {
        // The inner scope destroys the texture while the back end is still set.
        platform::Texture2D texture(2, 3);
        // One byte short, 23 where 2 x 3 texels of 4 bytes need 24: the call is refused, nothing
        // is stored and one line is logged.
        EXPECT_FALSE(texture.SetPixels32(std::vector<std::uint8_t>(2 * 3 * 4 - 1)));
        EXPECT_TRUE(texture.pixels().empty());
        EXPECT_EQ(log.lines.size(), 1u);
        std::vector<std::uint8_t> pixels(2 * 3 * 4, 7);
        EXPECT_TRUE(texture.SetPixels32(pixels));
        EXPECT_EQ(texture.pixels(), pixels);
        texture.Apply();
        const auto applied = backend->Of(platform::RecordingRenderBackend::Kind::ApplyTexture);
        ASSERT_EQ(applied.size(), 1u);
        EXPECT_EQ(applied[0].texture, texture.id());
    }
    platform::Graphics::SetBackend(nullptr);
}

}  // namespace
}  // namespace sr

namespace sr {
namespace {

class LiveTuningOverlayTest : public testsupport::EngineFixture {
protected:
    // The panel is static and could stay shown after the scene is gone, so it is hidden last.
    // shownBy serves as the owner's key and is not followed, as the overlay may no longer exist by
    // then.
    void TearDown() override {
        EngineFixture::TearDown();
        platform::LiveTuningPanel::Hide(shownBy);
    }
    // A scene with the tuning values and their overlay.
    void LoadTuning() {
        // The object stays inactive while it is put together, because the overlay needs its values
        // pointer by the time it is activated and shows the panel.
        Load([this](platform::Scene& scene) {
            platform::GameObject& object = scene.CreateObject("Live Tuning");
            object.SetActive(false);
            overlay = &object.AddComponent<LiveTuningOverlay>();
            values = &object.AddComponent<EditValues>();
            overlay->values = values;
            object.SetActive(true);
        });
        shownBy = overlay;
    }
    LiveTuningOverlay* overlay = nullptr;
    EditValues* values = nullptr;
    const void* shownBy = nullptr;
};

TEST_F(LiveTuningOverlayTest, ListsEveryValueEditsItInPlaceAndSurvivesASceneReload) {
    LoadTuning();
    ASSERT_TRUE(platform::LiveTuningPanel::shown());
    int settings = 0;
    for (const auto& e : platform::LiveTuningPanel::entries()) {
        if (e.kind != platform::LiveTuningPanel::Kind::Heading) ++settings;
    }
    // The 7 switches plus the 22 amounts, colours and the table that the material test above sets.
    // A value added to EditValues and to the overlay changes this number.
    EXPECT_EQ(settings, 29);
    // The panel's entries point at the values: a drag in the window is a write through them.
    for (const auto& e : platform::LiveTuningPanel::entries()) {
        // The kind is checked along with the label, so that another entry labelled "Vignette",
        // such as a heading, is not written through.
        if (e.label == "Vignette" && e.kind == platform::LiveTuningPanel::Kind::Toggle) *e.toggle = true;
        if (e.label == "VignetteAmount") *e.value = 0.4f;
        if (e.label == "SourceLut") *e.choice = 2;
    }
    // The choice is an index that the overlay has to turn into a texture; the frame gives it the
    // chance to do so, and index 2 comes out as Cool.
    Frames(1);
    EXPECT_TRUE(values->Vignette);
    EXPECT_FLOAT_EQ(values->VignetteAmount, 0.4f);
    EXPECT_EQ(values->SourceLut, &ColorLookUpTables::Texture(ColorLookUpTables::Look::Cool));

    // A reload (the old scene torn down, the new one built) shows the new scene's values.
    LoadTuning();
    EXPECT_TRUE(platform::LiveTuningPanel::shown());
    bool found = false;
    // The fixture's values pointer now refers to the new scene's object, so comparing addresses
    // tells its entries from stale ones with the same labels.
    for (const auto& e : platform::LiveTuningPanel::entries()) found |= e.toggle == &values->Vignette;
    EXPECT_TRUE(found) << "the panel points at the torn-down scene's values";

    // Deactivating the overlay's object is enough to hide the panel and drop the entries that
    // point into the values.
    overlay->gameObject().SetActive(false);
    EXPECT_FALSE(platform::LiveTuningPanel::shown());
    EXPECT_TRUE(platform::LiveTuningPanel::entries().empty());
}

// The two ints only lend their addresses as owner keys. Both panels use the same label, so the
// toggle's address shows whose entry is listed.
TEST(LiveTuningPanelTest, OnlyTheOwnerThatShowedThePanelLastHidesIt) {
    bool first = false, second = false;
    const int a = 0, b = 0;
    platform::LiveTuningPanel::Show(&a, "A", {platform::LiveTuningPanel::Entry::Toggle("x", first)});
    platform::LiveTuningPanel::Show(&b, "B", {platform::LiveTuningPanel::Entry::Toggle("x", second)});
    platform::LiveTuningPanel::Hide(&a);  // an owner whose panel was replaced going away
    ASSERT_TRUE(platform::LiveTuningPanel::shown());
    EXPECT_EQ(platform::LiveTuningPanel::title(), "B");
    EXPECT_EQ(platform::LiveTuningPanel::entries().at(0).toggle, &second);
    platform::LiveTuningPanel::Hide(&b);
    EXPECT_FALSE(platform::LiveTuningPanel::shown());
    EXPECT_TRUE(platform::LiveTuningPanel::entries().empty());
}

}  // namespace
}  // namespace sr
