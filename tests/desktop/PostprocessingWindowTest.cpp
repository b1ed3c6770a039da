/*
 * Renders a small scene in a real OpenGL window under Xvfb and reads the pixels back, comparing
 * pictures with an effect on and off instead of with stored images. The fixture opens the window,
 * swaps the pipeline's renderer features for its own and loads a ball and a camera. A test then
 * changes the feature's settings or the volume's weight, calls Draw, and samples the Picture at
 * screen points, some of them projected by the camera. The last test draws nothing and only builds
 * shader variants.
 */
#include <gtest/gtest.h>

#if defined(STORERUN_ADDRESS_SANITIZER)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/XvfbProcess.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/GlRenderer.h"
#include "platform/desktop/PngWriter.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/ScriptableRenderer.h"
#include "platform/render/Volume.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "presentation/postprocessing/MobilePostprocessingRendererFeature.h"
#include "presentation/postprocessing/MobilePostprocessingSettings.h"

namespace {

using platform::desktop::DesktopWindow;

const std::filesystem::path Resources = STORERUN_RESOURCES_DIR;

std::filesystem::path PictureFolder() {
    if (const char* dir = std::getenv("STORERUN_SCREENSHOT_DIR"); dir != nullptr && *dir != '\0') return dir;
    return std::filesystem::temp_directory_path();
}

// Opens a window; under the address sanitizer the GL driver is first loaded
// for good, so that the leak suppressions can name what it keeps.
bool OpenWindow(DesktopWindow& window, const DesktopWindow::Settings& settings) {
#if defined(STORERUN_ADDRESS_SANITIZER)
    // The static loads the driver once per process, and RTLD_NODELETE keeps it mapped even after
    // the last handle to it is closed.
    static void* const driver = dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
    (void)driver;
#endif
    return window.Open(settings);
}

// Pixels are stored as four bytes each with the top row first, whereas points count from the
// bottom. The points passed in must lie inside the picture.
struct Picture {
    std::vector<std::uint8_t> rgba;
    glm::ivec2 size{0};
    // The colour at a screen point (pixels from the bottom-left).
    glm::vec3 At(glm::vec2 p) const {
        // Flips the row: in a picture 400 high, the point (3, 3) is column 3 of row 396, which
        // starts at byte (396 * 400 + 3) * 4.
        const int x = static_cast<int>(p.x), y = size.y - 1 - static_cast<int>(p.y);
        const std::size_t i = (static_cast<std::size_t>(y) * size.x + x) * 4;
        return glm::vec3(rgba[i], rgba[i + 1], rgba[i + 2]) / 255.0f;
    }
    // Rec. 709 weights, which sum to 1: white gives 1, and green counts for most.
    float Luma(glm::vec2 p) const { return glm::dot(At(p), glm::vec3(0.2126f, 0.7152f, 0.0722f)); }
};

// A bright sphere in the middle of a blue background, seen by the main
// camera through the render pipeline with a post-processing feature of the
// test's own (the renderer's other features are put aside meanwhile).
class PostprocessingWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (desktoptest::XvfbProcess::Find().empty()) GTEST_SKIP() << "Xvfb is not installed (package xvfb)";
        ASSERT_TRUE(xvfb_.Start(1024, 1024)) << xvfb_.error();
        // The display must be set before the window opens, because SDL picks its video driver and
        // display from the environment. An inherited SDL_VIDEODRIVER could steer it away from X11.
        setenv("DISPLAY", xvfb_.display().c_str(), 1);
        unsetenv("SDL_VIDEODRIVER");
        DesktopWindow::Settings settings;
        settings.resources = Resources;
        settings.size = {400, 400};
        if (!OpenWindow(window_, settings)) GTEST_SKIP() << "no window with OpenGL 3.3 under Xvfb: " << window_.lastError();
        // Draw reads the pixels only after EndFrame, so the finished picture has to be kept.
        window_.SetKeepPictures(true);
        platform::ScriptableRenderer& renderer = platform::RenderPipeline::renderer();
        // Taken before the features are removed, so that TearDown can add them back in the same
        // order. The renderer is shared with other tests in the process.
        saved_ = renderer.features();
        renderer.RemoveAllFeatures();
        feature_ = std::make_shared<sr::MobilePostprocessingRendererFeature>();
        feature_->postprocessMaterial = std::make_shared<platform::Material>("Test", "postprocess");
        renderer.AddFeature(feature_);
        platform::Time::Reset();
        // The builder runs when scene 0 is loaded below, and only then do camera_ and volume_
        // point at something. Both point into the scene and own nothing.
        platform::Engine::RegisterScene(0, [this](platform::Scene& scene) {
            platform::GameObject& ball = scene.CreateObject("Ball");
            // The sphere mesh is one unit across, so scale 2 gives radius 1. The tests rely on
            // this when they take x = 1 as its silhouette.
            ball.transform().SetLocalScale(glm::vec3(2.0f));
            ball.AddComponent<platform::MeshRenderer>(platform::MeshKind::Sphere).baseColor = {1.0f, 1.0f, 1.0f, 1.0f};
            platform::GameObject& eye = scene.CreateObject("Main Camera");
            eye.SetTag(std::string(platform::Camera::MainCameraTag));
            eye.transform().SetPosition({0.0f, 0.0f, -6.0f});
            camera_ = &eye.AddComponent<platform::Camera>();
            camera_->backgroundColor = {0.15f, 0.3f, 0.6f, 1.0f};
            volume_ = &eye.AddComponent<platform::Volume>();
            // At weight 0 the volume has no effect until a test raises it.
            volume_->weight = 0.0f;
        });
        window_.ApplyScreen();
        platform::Engine::LoadSceneNow(0);
    }
    void TearDown() override {
        platform::ScriptableRenderer& renderer = platform::RenderPipeline::renderer();
        renderer.RemoveAllFeatures();
        for (const auto& f : saved_) renderer.AddFeature(f);
        platform::Engine::Shutdown();
        window_.Close();
        platform::RenderTexture::ReleaseAllTemporary();
    }

    Picture Draw() {
        // Settings are plain fields, so changes made since the last picture are passed on by this
        // reload before the frames run.
        feature_->ReloadMaterialProperties();
        Picture picture;
        // Two whole frames run and the second is read, so whatever a change sets up in its first
        // frame is already in place.
        for (int i = 0; i < 2; ++i) {
            const double dt = window_.BeginFrame();
            platform::Engine::Frame(dt);
            window_.EndFrame();
        }
        EXPECT_TRUE(window_.ReadPixels(picture.rgba, picture.size));
        return picture;
    }
    // The screen point of a world point.
    glm::vec2 Screen(glm::vec3 world) const {
        // The camera answers in pixels from the bottom-left, the convention Picture::At expects;
        // the depth is dropped.
        const glm::vec3 p = camera_->WorldToScreenPoint(world);
        return {p.x, p.y};
    }

    desktoptest::XvfbProcess xvfb_;
    DesktopWindow window_;
    std::vector<std::shared_ptr<platform::ScriptableRendererFeature>> saved_;
    std::shared_ptr<sr::MobilePostprocessingRendererFeature> feature_;
    platform::Camera* camera_ = nullptr;
    platform::Volume* volume_ = nullptr;
};

TEST_F(PostprocessingWindowTest, EachEffectChangesThePictureAsItShould) {
    // With the feature inactive this picture is the baseline that every case is measured against.
    feature_->isActive = false;
    const Picture off = Draw();
    feature_->isActive = true;
    const glm::vec2 centre = Screen({0.0f, 0.0f, 0.0f});
    const glm::vec2 corner{3.0f, 3.0f};
    // The sphere's silhouette on the right, at mid height: just inside and just outside.
    const glm::vec2 edge = Screen({1.0f, 0.0f, 0.0f});
    // Under perspective the sphere's outline lies slightly outside the projection of x = 1: from 6
    // units away its slope is 1 / sqrt(35), about 0.169, against 1 / 6, about 0.167. Five pixels
    // to either side clear that gap and any blending at the edge.
    const glm::vec2 inside = edge - glm::vec2(5.0f, 0.0f), outside = edge + glm::vec2(5.0f, 0.0f);
    // Plain background in the baseline, yet near enough to the sphere for bloom to reach.
    const glm::vec2 halo = edge + glm::vec2(10.0f, 0.0f);
    // The edge checks below mean something only if bright and dark really meet here, so the test
    // stops otherwise.
    ASSERT_GT(off.Luma(inside) - off.Luma(outside), 0.25f) << "the sphere is not where it should be";

    // `set` receives freshly reset settings and turns on one effect; `check` compares the result
    // with `off`, which it captures by reference.
    struct Case {
        std::string name;
        std::function<void(sr::MobilePostprocessingSettings&)> set;
        std::function<void(const Picture&)> check;
    };
    const std::vector<Case> cases = {
        {"nothing on", [](auto&) {},
         [&](const Picture& on) {
             // An active feature with default settings must hand the picture through, apart from
             // rounding of about three steps in 255.
             for (const glm::vec2 p : {centre, corner, inside, outside}) {
                 EXPECT_NEAR(glm::length(on.At(p) - off.At(p)), 0.0f, 3.0f / 255.0f) << p.x << "," << p.y;
             }
         }},
        {"vignette darkens the corners, not the middle",
         [](auto& s) { s.vignetteSettings.enabled = true; },
         [&](const Picture& on) {
             EXPECT_LT(on.Luma(corner), off.Luma(corner) * 0.5f);
             EXPECT_NEAR(on.Luma(centre), off.Luma(centre), 3.0f / 255.0f);
         }},
        {"bloom brightens around the bright sphere",
         [](auto& s) {
             s.bloomSettings.enabled = true;
             s.bloomSettings.threshold = 0.7f;  // above the background's brightest channel
             s.bloomSettings.quality = sr::BloomSettings::BloomQuality::High;
         },
         [&](const Picture& on) {
             // The halo must gain light while the far corner stays put, which shows that the
             // background itself remains below the threshold and does not bloom.
             EXPECT_GT(on.Luma(halo), off.Luma(halo) + 0.03f);
             EXPECT_NEAR(on.Luma(corner), off.Luma(corner), 3.0f / 255.0f);
         }},
        {"blur lowers the edge's contrast",
         [](auto& s) {
             s.blurSettings.enabled = true;
             s.blurSettings.iterations = 2;
             s.blurSettings.downsample = 4;
         },
         [&](const Picture& on) {
             // Contrast is the luma just inside minus that just outside. A baseline of 0.5 would
             // have to fall below 0.3.
             EXPECT_LT(on.Luma(inside) - on.Luma(outside), 0.6f * (off.Luma(inside) - off.Luma(outside)));
         }},
        {"saturation 0 greys the blue",
         [](auto& s) {
             s.adjustmentsSettings.enabled = true;
             s.adjustmentsSettings.saturation = 0.0f;
         },
         [&](const Picture& on) {
             const glm::vec3 c = on.At(corner);
             EXPECT_NEAR(c.r, c.b, 3.0f / 255.0f);
             // Shows that the baseline was clearly blue, as equal channels would prove nothing on
             // a grey background. The background set in SetUp has a gap of 0.6 - 0.15 = 0.45.
             EXPECT_GT(off.At(corner).b - off.At(corner).r, 0.3f);
         }},
        {"aberration splits the channels at the edge",
         [](auto& s) {
             s.chromaticAbberationSettings.enabled = true;
             s.chromaticAbberationSettings.offset = 4.0f;
         },
         [&](const Picture& on) {
             // Somewhere across the silhouette red and blue part ways.
             float most = 0.0f;
             // Scans 17 columns across the edge, since where the channels part most depends on the
             // offset.
             for (float dx = -8.0f; dx <= 8.0f; dx += 1.0f) {
                 const glm::vec3 a = on.At(edge + glm::vec2(dx, 0.0f)), b = off.At(edge + glm::vec2(dx, 0.0f));
                 // The baseline's own gap is subtracted, so the blue of the background does not
                 // count as a split. A gap of -0.45 before and -0.2 after gives 0.25.
                 most = std::max(most, std::abs((a.r - a.b) - (b.r - b.b)));
             }
             EXPECT_GT(most, 0.1f);
             // Around the centre everything is sphere, so shifted channels read nearly the same
             // colour.
             EXPECT_NEAR(glm::length(on.At(centre) - off.At(centre)), 0.0f, 3.0f / 255.0f);
         }},
    };
    // The counter keeps growing over the window's life, so the limit at the end applies to the
    // difference from here.
    const int targets = window_.renderer().targetsMade();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *feature_->settings = {};
        c.set(*feature_->settings);
        const Picture on = Draw();
        c.check(on);
        // Drawing again with unchanged settings must reuse the framebuffers, so the count taken
        // here has to hold.
        const int made = window_.renderer().targetsMade();
        Draw();
        EXPECT_EQ(window_.renderer().targetsMade(), made) << "a later frame made framebuffers again";
    }
    // Bounds all six cases together, which catches targets that are made anew for each change of
    // settings.
    EXPECT_LE(window_.renderer().targetsMade() - targets, 8);
}

TEST_F(PostprocessingWindowTest, AWeightedVolumeTintsThePictureAndAtRestLeavesIt) {
    // With the feature off, only the volume can change the picture.
    feature_->isActive = false;
    const glm::vec2 corner{3.0f, 3.0f};
    const Picture plain = Draw();
    volume_->profile.tint = {1.0f, 1.0f, 1.0f, 1.0f};
    volume_->weight = 0.5f;
    const Picture half = Draw();
    // At weight 0.5 a white tint moves each channel halfway to 1: a channel at 0.6 becomes 0.5 *
    // (0.6 + 1) = 0.8.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(half.At(corner)[k], 0.5f * (plain.At(corner)[k] + 1.0f), 3.0f / 255.0f);
    volume_->weight = 0.0f;
    const Picture rest = Draw();
    // Back at weight 0 nothing of the tint may linger from the frames before.
    EXPECT_NEAR(glm::length(rest.At(corner) - plain.At(corner)), 0.0f, 2.0f / 255.0f);
}

// Every keyword of the post-processing shader builds, alone and all at once,
// as GLSL ES 3.00 on an ES context as well as on the desktop's core one.
TEST_F(PostprocessingWindowTest, EveryKeywordVariantBuildsOnCoreAndEs) {
    EXPECT_TRUE(window_.renderer().blitPrograms().BuildEveryKeywordOnce());
    // The core window is closed before the ES one opens. TearDown closes it a second time, so
    // Close has to accept a window that is already closed.
    window_.Close();
    DesktopWindow es;
    DesktopWindow::Settings settings;
    settings.resources = Resources;
    settings.es = true;
    // Only a missing ES 3.0 context skips the test; any other failure to open falls through to the
    // ASSERT and is reported.
    if (!OpenWindow(es, settings) && es.lastError().find("ES 3.0 context") != std::string::npos) {
        GTEST_SKIP() << "this GL offers no ES 3.0 context: " << es.lastError();
    }
    ASSERT_TRUE(es.isOpen()) << es.lastError();
    EXPECT_TRUE(es.renderer().blitPrograms().BuildEveryKeywordOnce());
    EXPECT_GE(es.renderer().blitPrograms().variantsBuilt(), 4 + 7);
    es.Close();
}

}  // namespace
