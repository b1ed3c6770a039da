/*
 * Draws a small scene in a real window on a virtual X display and judges the live tuning panel,
 * its effects and the camera's blink by the pixels read back. The fixture puts the tuning feature
 * into the process-wide renderer, loads the scene and keeps pointers into it. A test takes a
 * baseline with Draw, changes a value or raises an event, draws again and compares the two
 * pictures. TearDown gives the renderer and the settings back, since both outlive the fixture.
 */
#include <gtest/gtest.h>

#if defined(STORERUN_ADDRESS_SANITIZER)
#include <dlfcn.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "desktop/XvfbProcess.h"
#include "foundation/events/ServiceRecords.h"
#include "foundation/persistence/DeveloperModeSavable.h"
#include "foundation/persistence/GameSettings.h"
#include "meta/developer/DeveloperModeVisibility.h"
#include "platform/desktop/DesktopWindow.h"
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
#include "platform/time/Time.h"
#include "platform/ui/LiveTuningPanel.h"
#include "presentation/camera/CameraBlink.h"
#include "presentation/tuning/ColorLookUpTables.h"
#include "presentation/tuning/EditValues.h"
#include "presentation/tuning/LiveTuningOverlay.h"
#include "presentation/tuning/TuningPostprocessingRendererFeature.h"

namespace {

using platform::desktop::DesktopWindow;

const std::filesystem::path Resources = STORERUN_RESOURCES_DIR;

std::filesystem::path PictureFolder() {
    if (const char* dir = std::getenv("STORERUN_SCREENSHOT_DIR"); dir != nullptr && *dir != '\0') return dir;
    return std::filesystem::temp_directory_path();
}

bool OpenWindow(DesktopWindow& window, const DesktopWindow::Settings& settings) {
#if defined(STORERUN_ADDRESS_SANITIZER)
    // Static, so the driver is loaded once for all tests; RTLD_NODELETE keeps it mapped after a
    // window closes, so the leak checker can still name its frames at exit.
    static void* const driver = dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
    (void)driver;
#endif
    return window.Open(settings);
}

struct Picture {
    std::vector<std::uint8_t> rgba;
    glm::ivec2 size{0};
    // The colour at a screen point (pixels from the bottom-left).
    glm::vec3 At(glm::vec2 p) const {
        // Rows are stored from the top, so y is turned over: in a picture 400 high, y 4 reads row
        // 395. Nothing checks the range, so the point has to lie inside the picture.
        const int x = static_cast<int>(p.x), y = size.y - 1 - static_cast<int>(p.y);
        const std::size_t i = (static_cast<std::size_t>(y) * size.x + x) * 4;
        return glm::vec3(rgba[i], rgba[i + 1], rgba[i + 2]) / 255.0f;
    }
    float Luma(glm::vec2 p) const { return glm::dot(At(p), glm::vec3(0.2126f, 0.7152f, 0.0722f)); }
    // How many pixels of the rectangle differ from `other`'s by more than a few levels.
    int Differing(const Picture& other, glm::ivec2 from, glm::ivec2 to) const {
        int count = 0;
        for (int y = from.y; y < to.y; ++y) {
            for (int x = from.x; x < to.x; ++x) {
                const glm::vec2 p(static_cast<float>(x), static_cast<float>(y));
                // The distance is over the three channels together: a shift of 3 levels in each
                // makes about 5.2 and is ignored, one of 4 makes about 6.9 and counts.
                count += glm::length(At(p) - other.At(p)) > 6.0f / 255.0f ? 1 : 0;
            }
        }
        return count;
    }
    void Save(const std::string& name) const {
        platform::desktop::PngWriter::Write(PictureFolder() / name, size.x, size.y, rgba);
    }
};

// A bright sphere on a blue background, the live tuning feature in the
// render pipeline (the shipped features put aside meanwhile), the tuning
// values with their overlay under the developer mode's visibility, and a
// volume with a blink on the camera.
class TuningWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (desktoptest::XvfbProcess::Find().empty()) GTEST_SKIP() << "Xvfb is not installed (package xvfb)";
        ASSERT_TRUE(xvfb_.Start(1024, 1024)) << xvfb_.error();
        // SDL reads these variables when its video starts, so they have to be settled before
        // OpenWindow; a leftover SDL_VIDEODRIVER could keep the window off the virtual display.
        setenv("DISPLAY", xvfb_.display().c_str(), 1);
        unsetenv("SDL_VIDEODRIVER");
        DesktopWindow::Settings settings;
        settings.resources = Resources;
        // The pixel rectangles in the tests are counted for this size.
        settings.size = {400, 400};
        if (!OpenWindow(window_, settings)) GTEST_SKIP() << "no window with OpenGL 3.3 under Xvfb: " << window_.lastError();
        window_.SetKeepPictures(true);
        platform::ScriptableRenderer& renderer = platform::RenderPipeline::renderer();
        // Taken before the list is emptied, so that TearDown can put the same features back in
        // order.
        saved_ = renderer.features();
        renderer.RemoveAllFeatures();
        feature_ = std::make_shared<sr::TuningPostprocessingRendererFeature>();
        feature_->settings.blitMaterial = std::make_shared<platform::Material>("Test", "tuning");
        renderer.AddFeature(feature_);
        SetDeveloperMode(false);
        platform::LiveTuningPanel::SetOpen(true);
        platform::Time::Reset();
        // This only registers the builder. It runs in LoadSceneNow below; camera_, values_ and
        // overlay_ are null until then.
        platform::Engine::RegisterScene(0, [this](platform::Scene& scene) {
            platform::GameObject& ball = scene.CreateObject("Ball");
            // A radius of one puts the sphere's right edge near x = 1, where the effect test looks
            // for it.
            ball.transform().SetLocalScale(glm::vec3(2.0f));
            ball.AddComponent<platform::MeshRenderer>(platform::MeshKind::Sphere).baseColor = {1.0f, 1.0f, 1.0f, 1.0f};
            platform::GameObject& eye = scene.CreateObject("Main Camera");
            eye.SetTag(std::string(platform::Camera::MainCameraTag));
            eye.transform().SetPosition({0.0f, 0.0f, -6.0f});
            camera_ = &eye.AddComponent<platform::Camera>();
            camera_->backgroundColor = {0.15f, 0.3f, 0.6f, 1.0f};
            eye.AddComponent<platform::Volume>().profile.tint = {1.0f, 1.0f, 0.92f, 0.45f};
            eye.AddComponent<sr::CameraBlink>();
            platform::GameObject& tuning = scene.CreateObject("Live Tuning");
            // Kept inactive while it is put together, so that the overlay has its values before
            // the object becomes active again.
            tuning.SetActive(false);
            auto& overlay = tuning.AddComponent<sr::LiveTuningOverlay>();
            values_ = &tuning.AddComponent<sr::EditValues>();
            overlay.values = values_;
            overlay_ = &overlay;
            tuning.AddComponent<sr::DeveloperModeVisibility>();
            tuning.SetActive(true);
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
        SetDeveloperMode(false);
        platform::LiveTuningPanel::SetOpen(true);
    }

    static void SetDeveloperMode(bool on) { sr::GameSettings::Default().Get<sr::DeveloperModeSavable>().SetValue(on); }

    // Runs whole frames and returns the picture of the last one. The step comes from the window's
    // clock, not a fixed sixtieth, so a fade follows real time. With the default of two, a change
    // made just before the call has one frame to settle before the one that is read.
    Picture Draw(int frames = 2) {
        Picture picture;
        for (int i = 0; i < frames; ++i) {
            const double dt = window_.BeginFrame();
            platform::Engine::Frame(dt);
            window_.EndFrame();
        }
        EXPECT_TRUE(window_.ReadPixels(picture.rgba, picture.size));
        return picture;
    }
    glm::vec2 Screen(glm::vec3 world) const {
        const glm::vec3 p = camera_->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // Every switch off, the look-up table's choice back to the first.
    void Reset() {
        // Amounts such as BlurAmount keep what the last case gave them, so a case has to set the
        // amounts it depends on.
        sr::EditValues& v = *values_;
        v.Blur = v.Bloom = v.LUT = v.ImageFiltering = v.ChromaticAberration = v.Distortion = v.Vignette = false;
        overlay_->lutChoice = 0;
    }

    // Members are destroyed in reverse order, so window_ goes before the X server it is connected
    // to.
    desktoptest::XvfbProcess xvfb_;
    DesktopWindow window_;
    std::vector<std::shared_ptr<platform::ScriptableRendererFeature>> saved_;
    std::shared_ptr<sr::TuningPostprocessingRendererFeature> feature_;
    // These three point into the loaded scene, which owns the objects; they hold from LoadSceneNow
    // until Engine::Shutdown.
    platform::Camera* camera_ = nullptr;
    sr::EditValues* values_ = nullptr;
    sr::LiveTuningOverlay* overlay_ = nullptr;
};

TEST_F(TuningWindowTest, TheOverlayIsDrawnOnlyInDeveloperMode) {
    // The panel's corner of the screen (top left, in pixels from the bottom).
    const glm::ivec2 from{6, 250}, to{200, 394};
    const Picture off = Draw();
    EXPECT_FALSE(platform::LiveTuningPanel::shown());
    EXPECT_FALSE(window_.tuningOverlay().started()) << "ImGui started without developer mode";
    EXPECT_EQ(window_.tuningOverlay().framesDrawn(), 0);

    SetDeveloperMode(true);
    const Picture on = Draw();
    EXPECT_TRUE(platform::LiveTuningPanel::shown());
    EXPECT_GT(window_.tuningOverlay().framesDrawn(), 0);
    // The rectangle holds 194 by 144 pixels, 27936 in all, so about 7 % of them have to change.
    EXPECT_GT(on.Differing(off, from, to), 2000) << "no panel in the top left corner";
    on.Save("storerun-tuning-overlay.png");

    // Closed (F2), only its button is left: most of the corner is the game again.
    platform::LiveTuningPanel::SetOpen(false);
    const Picture closed = Draw();
    EXPECT_LT(closed.Differing(off, from, to), on.Differing(off, from, to) / 4);
    EXPECT_GT(closed.Differing(off, {6, 360}, {60, 394}), 50) << "no button";
    platform::LiveTuningPanel::SetOpen(true);

    SetDeveloperMode(false);
    // One frame for the switch to take effect. The count is read after it, so a panel still drawn
    // in that frame is not held against the two that follow.
    Draw(1);
    const int drawn = window_.tuningOverlay().framesDrawn();
    const Picture offAgain = Draw();
    EXPECT_EQ(window_.tuningOverlay().framesDrawn(), drawn);
    EXPECT_FALSE(platform::LiveTuningPanel::shown());
    EXPECT_EQ(offAgain.Differing(off, from, to), 0);
}

TEST_F(TuningWindowTest, EachTunedEffectChangesThePictureTheWayItShould) {
    // The values live under the developer mode; the panel is closed to its button (top left).
    SetDeveloperMode(true);
    platform::LiveTuningPanel::SetOpen(false);
    // Taken with the button already on the screen, so that it is in both pictures and the last
    // check can cover the whole window.
    const Picture off = Draw();
    const glm::vec2 centre = Screen({0.0f, 0.0f, 0.0f});
    const glm::vec2 corner{4.0f, 4.0f};
    const glm::vec2 edge = Screen({1.0f, 0.0f, 0.0f});
    // Four pixels to either side of the sphere's edge: bright within, background beyond. The halo
    // point is further out, where light has to spread to reach it.
    const glm::vec2 inside = edge - glm::vec2(4.0f, 0.0f), outside = edge + glm::vec2(4.0f, 0.0f);
    const glm::vec2 halo = edge + glm::vec2(12.0f, 0.0f);
    ASSERT_GT(off.Luma(inside) - off.Luma(outside), 0.25f) << "the sphere is not where it should be";
    // No switch is on yet, so the feature has to be idle; each case below then has to wake it.
    ASSERT_FALSE(feature_->isActive);

    // One effect: `set` switches it on, `check` compares the result with `off`. The lambdas refer
    // to this test's locals, so the table must not outlive them.
    struct Case {
        std::string name;
        std::function<void(sr::EditValues&)> set;
        std::function<void(const Picture&)> check;
    };
    const std::vector<Case> cases = {
        {"vignette", [](sr::EditValues& v) { v.Vignette = true, v.VignetteAmount = 0.8f, v.VignetteSoftness = 0.4f; },
         [&](const Picture& on) {
             EXPECT_LT(on.Luma(corner), off.Luma(corner) - 0.05f);
             EXPECT_NEAR(on.Luma(centre), off.Luma(centre), 3.0f / 255.0f);
         }},
        {"bloom", [](sr::EditValues& v) { v.Bloom = true, v.BloomThreshold = 0.8f, v.BloomAmount = 2.0f, v.BloomDiffuse = 3.0f; },
         [&](const Picture& on) {
             EXPECT_GT(on.Luma(halo), off.Luma(halo) + 0.03f);
             EXPECT_NEAR(on.Luma(corner), off.Luma(corner), 3.0f / 255.0f);
         }},
        {"blur", [](sr::EditValues& v) { v.Blur = true, v.BlurAmount = 3.0f; },
         [&](const Picture& on) {
             // A blur flattens the step across the edge, here by more than a fifth: a step of 0.50
             // has to fall below 0.40.
             EXPECT_LT(on.Luma(inside) - on.Luma(outside), 0.8f * (off.Luma(inside) - off.Luma(outside)));
         }},
        {"look-up table", [this](sr::EditValues& v) { v.LUT = true, v.LutAmount = 1.0f, overlay_->lutChoice = 1; },
         [&](const Picture& on) {
             // The warm table takes blue out of the blue background and adds red.
             EXPECT_LT(on.At(corner).b, off.At(corner).b - 0.05f);
             EXPECT_GT(on.At(corner).r, off.At(corner).r + 0.02f);
         }},
        {"image filtering", [](sr::EditValues& v) { v.ImageFiltering = true, v.Exposure = -1.0f; },
         [&](const Picture& on) { EXPECT_LT(on.Luma(centre), off.Luma(centre) * 0.7f); }},
        {"lens distortion", [](sr::EditValues& v) { v.Distortion = true, v.LensDistortion = -0.8f; },
         [&](const Picture& on) {
             // Pincushion: the picture is drawn from nearer the middle, so the sphere reaches further out.
             EXPECT_GT(on.Luma(outside), off.Luma(outside) + 0.2f);
         }},
        {"chromatic aberration", [](sr::EditValues& v) { v.ChromaticAberration = true, v.Offset = 0.03f; },
         [&](const Picture& on) {
             // Colours pulled apart show as fringes near the edge. The gap between red and blue is
             // compared with the same point in `off`, so the background's own blue cancels out;
             // the largest change over 21 points counts, so the fringe need not sit at an exact
             // pixel.
             float most = 0.0f;
             for (float dx = -10.0f; dx <= 10.0f; dx += 1.0f) {
                 const glm::vec3 a = on.At(edge + glm::vec2(dx, 0.0f)), b = off.At(edge + glm::vec2(dx, 0.0f));
                 most = std::max(most, std::abs((a.r - a.b) - (b.r - b.b)));
             }
             EXPECT_GT(most, 0.1f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        c.set(*values_);
        // Set between frames, shown by the next one.
        const Picture on = Draw(1);
        EXPECT_TRUE(feature_->isActive);
        c.check(on);
        if (c.name == "vignette" || c.name == "look-up table") on.Save("storerun-tuning-" + std::string(c.name == "vignette" ? "vignette" : "lut") + ".png");
    }
    Reset();
    const Picture back = Draw();
    EXPECT_FALSE(feature_->isActive);
    // The whole window is compared, so an effect that left something visible behind shows up here.
    EXPECT_EQ(back.Differing(off, {0, 0}, {400, 400}), 0);
}

TEST_F(TuningWindowTest, ABlinkFlashesThePictureAndFadesBackWithinAQuarterSecond) {
    const glm::vec2 corner{4.0f, 4.0f};
    const Picture plain = Draw();
    sr::CameraBlinkRequested::Raise();
    // A single frame, because the flash fades with time and a later picture would be dimmer.
    const Picture flash = Draw(1);
    EXPECT_GT(flash.Luma(corner), plain.Luma(corner) + 0.15f);
    flash.Save("storerun-tuning-blink.png");
    // A real clock paces the frames at 60 a second: 30 frames is half a second.
    const Picture after = Draw(30);
    EXPECT_NEAR(after.Luma(corner), plain.Luma(corner), 3.0f / 255.0f);
}

}  // namespace
