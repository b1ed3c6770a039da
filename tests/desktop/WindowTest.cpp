#include <gtest/gtest.h>

#if defined(STORERUN_ADDRESS_SANITIZER)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "app/scene/PostprocessingBuilder.h"
#include "app/Runner.h"
#include "app/RunnerOptions.h"
#include "app/Script.h"
#include "desktop/SteppedWindowHost.h"
#include "desktop/XvfbProcess.h"
#include "platform/core/Platform.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/GlApi.h"
#include "platform/desktop/GlPrograms.h"
#include "platform/desktop/GlRenderer.h"
#include "platform/desktop/LookTable.h"
#include "platform/desktop/PngWriter.h"
#include "platform/desktop/SystemUrlOpener.h"
#include "platform/desktop/WorldBatch.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "presentation/postprocessing/MobilePostprocessingRendererFeature.h"
#include "platform/core/Device.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WorldText.h"
#include "support/EngineFixture.h"

namespace {

using platform::desktop::DesktopWindow;
using platform::desktop::GlPrograms;
using platform::desktop::GlRenderer;
using platform::desktop::LookTable;

const std::filesystem::path Resources = STORERUN_RESOURCES_DIR;

struct Picture {
    std::vector<std::uint8_t> rgba;
    glm::ivec2 size{0};
    bool taken = false;

    // The colour at a screen point (pixels from the bottom-left, as the engine counts).
    glm::vec3 At(glm::vec2 screen) const {
        const int x = static_cast<int>(screen.x);
        const int y = size.y - 1 - static_cast<int>(screen.y);
        const std::size_t i = (static_cast<std::size_t>(y) * size.x + x) * 4;
        return glm::vec3(rgba[i], rgba[i + 1], rgba[i + 2]) / 255.0f;
    }
    bool Inside(glm::vec2 screen) const {
        return screen.x >= 0 && screen.y >= 0 && screen.x < size.x && screen.y < size.y;
    }
};

// An axis-aligned box in world space that holds everything drawn for an object.
struct Box {
    glm::vec3 min;
    glm::vec3 max;
};

// Whether the segment from `a` to `b` passes through `box` (slab test).
bool Crosses(const Box& box, glm::vec3 a, glm::vec3 b) {
    float enter = 0.0f, leave = 1.0f;
    const glm::vec3 d = b - a;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-6f) {
            if (a[i] < box.min[i] || a[i] > box.max[i]) return false;
            continue;
        }
        float t0 = (box.min[i] - a[i]) / d[i];
        float t1 = (box.max[i] - a[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

// Generous bounds of an object's look: its scaled 1 x 2 x 1 box (the
// tallest primitive), turned with it, plus a margin.
Box BoundsOf(const platform::Transform& t, float margin) {
    const glm::vec3 half = 0.5f * t.lossyScale() * glm::vec3(1.0f, 2.0f, 1.0f);
    const glm::mat3 turn = glm::mat3_cast(t.rotation());
    glm::vec3 extent(0.0f);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) extent[r] += std::abs(turn[c][r]) * std::abs(half[c]);
    }
    extent += glm::vec3(margin);
    return {t.position() - extent, t.position() + extent};
}

// Screen points where the camera sees bare floor: on the floor plane, with no
// scene object, effect, label or interface element anywhere near the line of
// sight. Each comes with the colour the floor must have there.
struct FloorSample {
    glm::vec2 screen;
    glm::vec3 expected;
};

std::vector<FloorSample> BareFloor(platform::Scene& scene, const LookTable& looks, glm::ivec2 pixels) {
    std::vector<FloorSample> samples;
    const platform::Camera* camera = platform::Camera::main();
    if (camera == nullptr) return samples;
    const platform::MeshRenderer* floor = nullptr;
    std::vector<Box> blockers;
    for (platform::MeshRenderer* renderer : scene.FindObjectsOfType<platform::MeshRenderer>()) {
        const platform::Transform& t = renderer->gameObject().transform();
        if (renderer->mesh == platform::MeshKind::Plane) {
            floor = renderer;
            continue;
        }
        blockers.push_back(BoundsOf(t, 0.6f));
    }
    for (platform::ParticleSystem* effect : scene.FindObjectsOfType<platform::ParticleSystem>()) {
        if (effect->bursts().empty()) continue;
        const glm::vec3 at = effect->gameObject().transform().position();
        blockers.push_back({at - glm::vec3(8.0f), at + glm::vec3(8.0f)});
    }
    if (floor == nullptr) return samples;
    const glm::vec3 floorCentre = floor->gameObject().transform().position();
    const glm::vec3 floorHalf = floor->gameObject().transform().lossyScale() * 5.0f;
    // The floor's own look decides its colour where it gives one, as for any object.
    glm::vec4 surface = platform::desktop::WorldBatch::SurfaceColor(floor->sharedMaterial().get(), floor->baseColor);
    if (const auto* look = looks.ObjectFor(floor->gameObject().name()); look != nullptr && !look->parts.empty() &&
                                                                        look->parts.front().color.a > 0.0f) {
        surface = look->parts.front().color;
    }
    const glm::vec3 floorColour = glm::vec3(surface) * GlRenderer::LightFactor({0, 1, 0});

    std::vector<platform::Rect> covered;
    if (const auto* ui = scene.FindSystem<platform::UiSystem>()) {
        for (const auto& item : ui->DrawList()) {
            // What is fully transparent is not drawn and covers nothing.
            if (item.graphic->color().a * item.groups.alpha > 0.001f) covered.push_back(item.screenRect);
        }
    }
    for (platform::WorldText* label : scene.FindObjectsOfType<platform::WorldText>()) {
        const glm::vec3 at = camera->WorldToScreenPoint(label->gameObject().transform().position());
        covered.push_back({{at.x - 200, at.y - 120}, {at.x + 200, at.y + 120}});
    }

    for (int y = 20; y < pixels.y - 20; y += 24) {
        for (int x = 20; x < pixels.x - 20; x += 24) {
            const glm::vec2 screen(x + 0.5f, y + 0.5f);
            bool clear = true;
            for (const platform::Rect& r : covered) {
                if (screen.x > r.min.x - 6 && screen.x < r.max.x + 6 && screen.y > r.min.y - 6 &&
                    screen.y < r.max.y + 6) {
                    clear = false;
                    break;
                }
            }
            if (!clear) continue;
            const platform::Ray ray = camera->ScreenPointToRay(screen);
            if (ray.direction.y >= -1e-3f) continue;
            const glm::vec3 hit = ray.GetPoint(-(ray.origin.y - floorCentre.y) / ray.direction.y);
            if (std::abs(hit.x - floorCentre.x) > floorHalf.x - 0.5f || std::abs(hit.z - floorCentre.z) > floorHalf.z - 0.5f)
                continue;
            // The floor is tiled: a point well inside a tile has one of its
            // two shades; near a joint the smoothed edge is left unchecked.
            const glm::vec2 ground(hit.x, hit.z);
            const glm::vec2 cell = ground / GlRenderer::FloorTileSize;
            const glm::vec2 inTile = (cell - glm::floor(cell)) * GlRenderer::FloorTileSize;
            const glm::vec2 toEdge = glm::min(inTile, GlRenderer::FloorTileSize - inTile);
            if (std::min(toEdge.x, toEdge.y) < GlRenderer::FloorJointWidth + 0.15f) continue;
            for (const Box& b : blockers) {
                if (Crosses(b, ray.origin, hit)) {
                    clear = false;
                    break;
                }
            }
            if (clear) samples.push_back({screen, floorColour * GlRenderer::TileShade(ground)});
        }
    }
    return samples;
}

#if defined(STORERUN_ADDRESS_SANITIZER)
// The system's libraries keep a few allocations of their start-up for the
// life of the process (SDL's D-Bus connection; Mesa's software driver, which
// is kept loaded below so that what it holds stays reachable or can be named).
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:swrast_dri.so\n"; }
#endif

// Opens a window; under the address sanitizer the GL driver is first loaded
// for good, so that what it keeps until the process ends can be named above.
bool OpenWindow(DesktopWindow& window, const DesktopWindow::Settings& settings) {
#if defined(STORERUN_ADDRESS_SANITIZER)
    static void* const driver = dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
    (void)driver;
#endif
    return window.Open(settings);
}

std::filesystem::path PictureFolder() {
    if (const char* dir = std::getenv("STORERUN_SCREENSHOT_DIR"); dir != nullptr && *dir != '\0') return dir;
    return std::filesystem::temp_directory_path();
}

class DesktopWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (XvfbProcess::Find().empty()) {
            GTEST_SKIP() << "Xvfb is not installed (package xvfb): the window test cannot run here";
        }
        ASSERT_TRUE(xvfb_.Start(1024, 1024)) << xvfb_.error();
        setenv("DISPLAY", xvfb_.display().c_str(), 1);
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("WAYLAND_DISPLAY");
        DesktopWindow::Settings settings;
        settings.resources = Resources;
        if (!OpenWindow(window_, settings)) {
            GTEST_SKIP() << "no window with OpenGL 3.3 under Xvfb (Mesa's llvmpipe, package libgl1-mesa-dri): "
                         << window_.lastError();
        }
        window_.SetKeepPictures(true);
        ASSERT_TRUE(looks_.Load(Resources / "Render" / "Looks.json"));
        prefs_ = std::filesystem::temp_directory_path() / ("storerun-window-" + std::to_string(getpid()));
        std::filesystem::remove_all(prefs_);
        std::filesystem::create_directories(prefs_);
    }
    void TearDown() override {
        window_.Close();
        if (!prefs_.empty()) std::filesystem::remove_all(prefs_);
    }

    using XvfbProcess = desktoptest::XvfbProcess;
    XvfbProcess xvfb_;
    DesktopWindow window_;
    LookTable looks_;
    std::filesystem::path prefs_;
};

TEST_F(DesktopWindowTest, PlaysLevelOneFromThePolicyGateAndDrawsWhatTheSceneHolds) {
    const sr::app::ScriptResult script = sr::app::ParseScript(
        "wait 1.5\n"
        "tap acceptButton\n"
        "wait 1.5\n"
        "tap playButton\n"
        "until LevelStarted 20\n"
        "stick 0.2 1\n"
        "wait 1.5\n"
        "stick 0 0\n"
        "wait 0.5\n"
        "quit\n");
    ASSERT_TRUE(script.error.empty()) << script.error;

    sr::app::RunnerOptions options;
    options.prefsDir = prefs_.string();
    options.seed = 1;
    // The floor is checked against its lit colour, so the screen's look
    // (post-processing, checked on its own in PostprocessingWindowTest) is off here.
    const auto look = sr::app::PostprocessingBuilder::Install();
    look->isActive = false;
    struct LookBack {
        std::shared_ptr<sr::MobilePostprocessingRendererFeature> feature;
        ~LookBack() { feature->isActive = true; }
    } lookBack{look};

    Picture home, run;
    glm::vec2 playSample{0.0f};
    glm::vec3 playExpected{0.0f};
    std::vector<FloorSample> floor;
    glm::vec2 playerSpot{0.0f};
    std::int64_t runStartFrame = -1;
    float runStartTime = 0.0f;
    int mostDrawCallsInRun = 0;

    desktoptest::SteppedWindowHost host(window_);
    host.afterFrame = [&] {
        platform::Scene* scene = platform::Scene::Current();
        if (scene == nullptr) return;
        const auto* ui = scene->FindSystem<platform::UiSystem>();
        const platform::FloatingJoystick* joystick = scene->FindObjectOfType<platform::FloatingJoystick>();
        if (!home.taken && joystick == nullptr && ui != nullptr && ui->FindTappable("playButton").ok &&
            !ui->FindTappable("acceptButton").ok) {
            // The home screen at rest: the play button fully shown.
            for (const auto& item : ui->DrawList()) {
                if (item.graphic->gameObject().name() != "playButton") continue;
                const auto* image = dynamic_cast<const platform::Image*>(item.graphic);
                if (image == nullptr || item.groups.alpha < 1.0f || image->color().a < 1.0f) return;
                // Left of the caption, at mid height (the button's shading is 1 there).
                playSample = {item.screenRect.min.x + item.screenRect.width() * 0.04f, item.screenRect.center().y};
                playExpected = glm::vec3(image->color() * looks_.SpriteFor(image->sprite()).tint);
                window_.ReadPixels(home.rgba, home.size);
                home.taken = true;
            }
            return;
        }
        if (joystick == nullptr) return;
        if (runStartFrame < 0) {
            runStartFrame = platform::Time::frameCount();
            runStartTime = platform::Time::unscaledTime();
        }
        mostDrawCallsInRun = std::max(mostDrawCallsInRun, window_.figures().last.drawCalls);
        // A second into the run.
        if (!run.taken && platform::Time::frameCount() - runStartFrame >= 10 &&
            platform::Time::unscaledTime() - runStartTime >= 1.0f) {
            window_.ReadPixels(run.rgba, run.size);
            run.taken = true;
            floor = BareFloor(*scene, looks_, run.size);
            if (const platform::GameObject* player = scene->Find("Player")) {
                const glm::vec3 at = platform::Camera::main()->WorldToScreenPoint(
                    player->transform().position() + glm::vec3(0.0f, 0.6f, 0.0f));
                playerSpot = {at.x, at.y};
            }
        }
    };

    std::ostringstream out, err;
    int code = 0;
    {
        sr::app::Runner runner(options, script.commands, out, err);
        runner.SetFrameHost(&host);
        code = runner.Run();
    }
    ASSERT_EQ(code, 0) << err.str();
    ASSERT_TRUE(home.taken) << "the home screen never came to rest with its play button";
    ASSERT_TRUE(run.taken) << "the level never ran for a second";

    const std::filesystem::path folder = PictureFolder();
    EXPECT_TRUE(platform::desktop::PngWriter::Write(folder / "home.png", home.size.x, home.size.y, home.rgba));
    EXPECT_TRUE(platform::desktop::PngWriter::Write(folder / "level1.png", run.size.x, run.size.y, run.rgba));
    std::cout << "[ window ] pictures in " << folder.string() << " (home.png, level1.png)\n";

    // The window is the portrait phone it was asked for.
    EXPECT_EQ(home.size, glm::ivec2(540, 960));

    // Before the start: the play button in its sprite's look.
    const glm::vec3 play = home.At(playSample);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(play[c], playExpected[c], 2.5f / 255.0f) << "channel " << c;

    // During the run: bare floor wherever nothing stands in the line of sight...
    ASSERT_GE(floor.size(), 20u) << "too little bare floor in view to check";
    int wrong = 0;
    for (const FloorSample& s : floor) {
        const glm::vec3 seen = run.At(s.screen);
        if (glm::length(seen - s.expected) > 4.0f / 255.0f) {
            if (++wrong <= 5) ADD_FAILURE() << "floor at " << s.screen.x << "," << s.screen.y << " is " << seen.r << " "
                                            << seen.g << " " << seen.b;
        }
    }
    EXPECT_EQ(wrong, 0) << "of " << floor.size() << " floor samples";
    // ...and the player is drawn over it, where the camera sees the player.
    ASSERT_TRUE(run.Inside(playerSpot));
    EXPECT_GT(glm::length(run.At(playerSpot) - floor.front().expected), 0.15f);

    // Goods and packs are instanced: a frame of level 1 stays within 50 draw calls.
    EXPECT_GT(mostDrawCallsInRun, 0);
    EXPECT_LE(mostDrawCallsInRun, 50);
}

// The shaders stay within what OpenGL ES 3.0 accepts: with an ES context
// and the ES header the shader files of the resources folder build (the test
// below holds that folder to the files the programs read), and a frame draws.
TEST_F(DesktopWindowTest, TheShaderFilesBuildAsGlslEsOnAnEsContext) {
    window_.Close();
    DesktopWindow::Settings settings;
    settings.resources = Resources;
    settings.es = true;
    testsupport::LogCapture log;
    DesktopWindow es;
    if (!OpenWindow(es, settings) && es.lastError().find("ES 3.0 context") != std::string::npos) {
        GTEST_SKIP() << "this GL offers no ES 3.0 context: " << es.lastError();
    }
    ASSERT_TRUE(es.isOpen()) << es.lastError();
    for (const std::string& line : log.lines) ADD_FAILURE() << line;
    es.SetKeepPictures(true);
    es.BeginFrame();
    es.EndFrame();
    std::vector<std::uint8_t> rgba;
    glm::ivec2 size;
    EXPECT_TRUE(es.ReadPixels(rgba, size));
    es.Close();
}

// No shader file lies unread (and so unchecked by the builds above), and none
// the programs need is left out of the resources.
TEST(ShaderFilesTest, TheShadersFolderHoldsExactlyTheFilesTheProgramsAreBuiltFrom) {
    std::vector<std::string> present;
    for (const auto& entry : std::filesystem::directory_iterator(Resources / "Shaders")) {
        present.push_back(entry.path().filename().string());
    }
    std::vector<std::string> read = GlPrograms::FileNames();
    std::sort(present.begin(), present.end());
    std::sort(read.begin(), read.end());
    EXPECT_EQ(present, read);
}

// A shader file that cannot be had stops the window from opening, as a GL
// without 3.3 does (the game then runs headless), with one message naming
// the file; a compiler's complaint goes to the log once.
TEST_F(DesktopWindowTest, AMissingUnreadableOrBrokenShaderFileKeepsTheWindowShutAndIsNamed) {
    window_.Close();
    const struct {
        const char* name;
        const char* file;
        std::function<void(const std::filesystem::path&)> spoil;
        const char* reason;
        std::size_t warnings;
    } cases[] = {
        {"missing", "ui.frag", [](const std::filesystem::path& f) { std::filesystem::remove(f); }, "is missing", 0},
        {"a folder", "world.vert",
         [](const std::filesystem::path& f) {
             std::filesystem::remove(f);
             std::filesystem::create_directory(f);
         },
         "cannot be read", 0},
        {"broken", "text.frag",
         [](const std::filesystem::path& f) { std::ofstream(f) << "void main() { nothing; }\n"; }, "does not build", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The real looks and font beside a spoilt copy of the shaders.
        const std::filesystem::path resources = prefs_ / c.name;
        std::filesystem::create_directories(resources);
        for (const char* folder : {"Render", "Fonts"}) {
            const std::filesystem::path real = std::filesystem::absolute(Resources / folder);
            std::filesystem::create_directory_symlink(real, resources / folder);
        }
        std::filesystem::copy(Resources / "Shaders", resources / "Shaders");
        const std::filesystem::path spoilt = resources / "Shaders" / c.file;
        c.spoil(spoilt);

        DesktopWindow::Settings settings;
        settings.resources = resources;
        testsupport::LogCapture log;
        DesktopWindow window;
        EXPECT_FALSE(OpenWindow(window, settings));
        EXPECT_FALSE(window.isOpen());
        EXPECT_NE(window.lastError().find(spoilt.string()), std::string::npos) << window.lastError();
        EXPECT_NE(window.lastError().find(c.reason), std::string::npos) << window.lastError();
        ASSERT_EQ(log.lines.size(), c.warnings);
        for (const std::string& line : log.lines) EXPECT_NE(line.find(c.file), std::string::npos) << line;
        window.Close();
    }
    // The folder as shipped opens again afterwards.
    DesktopWindow::Settings settings;
    settings.resources = Resources;
    EXPECT_TRUE(OpenWindow(window_, settings)) << window_.lastError();
}

// Logs the application notifications it receives, in order.
class NotificationLog final : public platform::Cloneable<NotificationLog> {
public:
    std::vector<std::string>* seen = nullptr;
    void OnApplicationFocus(bool hasFocus) override { seen->push_back(hasFocus ? "focus" : "no focus"); }
    void OnApplicationPause(bool paused) override { seen->push_back(paused ? "pause" : "resume"); }
};

// What the window manager says reaches every component as the application's
// focus and pause notifications, and the store is on disk once focus is lost.
TEST_F(DesktopWindowTest, LosingFocusAndMinimisingNotifyTheGameAndSaveTheStore) {
    platform::Time::Reset();
    std::vector<std::string> seen;
    platform::Engine::RegisterScene(0, [&](platform::Scene& scene) {
        scene.CreateObject("listener").AddComponent<NotificationLog>().seen = &seen;
    });
    ASSERT_TRUE(platform::PreferenceStore::Open(prefs_));
    platform::Engine::LoadSceneNow(0);
    auto frame = [&] {
        const double dt = window_.BeginFrame();
        platform::Engine::Frame(dt);
        window_.EndFrame();
    };
    // The X server's own word that the new window has focus comes first; what
    // follows is ours.
    for (int i = 0; i < 3; ++i) frame();
    seen.clear();
    platform::PreferenceStore::Current().SetInt("unsaved", 7);
    window_.PushWindowEvent("FocusLost");
    frame();
    // A second process reads what the first one committed.
    const std::filesystem::path file = prefs_ / std::string(platform::PreferenceStore::FileName);
    EXPECT_TRUE(std::filesystem::exists(file));
    window_.PushWindowEvent("Minimized");
    frame();
    window_.PushWindowEvent("Restored");
    window_.PushWindowEvent("FocusGained");
    frame();
    platform::Engine::Shutdown();
    platform::PreferenceStore::Close();
    EXPECT_EQ(seen, (std::vector<std::string>{"no focus", "pause", "resume", "focus"}));

    // Opened again, the value saved on the focus loss is there.
    ASSERT_TRUE(platform::PreferenceStore::Open(prefs_));
    EXPECT_EQ(platform::PreferenceStore::Current().GetInt("unsaved", 0), 7);
    platform::PreferenceStore::Close();
}

// The mouse and the keyboard reach the game as a person's hand would: a
// press on the floor places the joystick and a drag steers it, a press on a
// button is the button's, WASD steer, Escape is the back key.
TEST_F(DesktopWindowTest, TheMouseAndTheKeyboardDriveTheJoystickTheInterfaceAndTheBackKey) {
    platform::Time::Reset();
    platform::Input::Reset();
    platform::FloatingJoystick* joystick = nullptr;
    int clicks = 0;
    platform::Engine::RegisterScene(0, [&](platform::Scene& scene) {
        platform::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<platform::Canvas>();
        canvas.AddComponent<platform::CanvasScaler>().SetReferenceResolution({540.0f, 960.0f});
        platform::GameObject& button = scene.CreateObject("button", &canvas.transform());
        auto& rect = button.AddComponent<platform::RectTransform>();
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect.SetAnchoredPosition({100.0f, 100.0f});  // centre 100 px from the bottom-left corner
        rect.SetSizeDelta({120.0f, 80.0f});
        button.AddComponent<platform::Image>().SetColor({1.0f, 0.0f, 0.0f, 1.0f});
        button.AddComponent<platform::Button>().onClick().AddListener([&] { ++clicks; });
        joystick = &scene.CreateObject("FloatingJoystick", &canvas.transform()).AddComponent<platform::FloatingJoystick>();
    });
    window_.ApplyScreen();
    platform::Engine::LoadSceneNow(0);
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const double dt = window_.BeginFrame();
            platform::Engine::Frame(dt);
            window_.EndFrame();
        }
    };
    frames(2);
    const float range = joystick->handleRange;

    // A drag on the floor: window units have their origin at the top left.
    window_.PushButton({300, 400}, true);
    frames(2);
    EXPECT_TRUE(joystick->isDragging());
    EXPECT_NEAR(joystick->centre().x, 300.5f, 0.01f);
    EXPECT_NEAR(joystick->centre().y, 960.0f - 400.5f, 0.01f);
    window_.PushMotion({330, 380});
    window_.PushMotion({300 + static_cast<int>(range * 0.5f), 400});  // moves within a frame are one
    frames(2);
    EXPECT_NEAR(joystick->Horizontal(), 0.5f, 0.01f);
    EXPECT_NEAR(joystick->Vertical(), 0.0f, 0.01f);
    // The joystick is drawn while it steers: its knob is lighter than the background.
    std::vector<std::uint8_t> rgba;
    glm::ivec2 size;
    ASSERT_TRUE(window_.ReadPixels(rgba, size));
    const std::size_t knob = (static_cast<std::size_t>(400) * size.x + 300 + static_cast<int>(range * 0.5f)) * 4;
    const std::size_t bare = (static_cast<std::size_t>(100) * size.x + 500) * 4;
    EXPECT_GT(rgba[knob] + rgba[knob + 1] + rgba[knob + 2], rgba[bare] + rgba[bare + 1] + rgba[bare + 2] + 200);
    window_.PushButton({300 + static_cast<int>(range * 0.5f), 400}, false);
    frames(2);
    EXPECT_FALSE(joystick->isDragging());
    EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));
    EXPECT_EQ(clicks, 0);

    // A press on the button clicks it and places no joystick.
    window_.PushButton({100, 960 - 100}, true);
    frames(2);
    EXPECT_FALSE(joystick->isDragging());
    window_.PushButton({100, 960 - 100}, false);
    frames(2);
    EXPECT_EQ(clicks, 1);

    // W and D steer up and right together, at full deflection.
    window_.PushKey("W", true);
    window_.PushKey("D", true);
    frames(2);
    EXPECT_NEAR(joystick->Horizontal(), 0.70710678f, 1e-4f);
    EXPECT_NEAR(joystick->Vertical(), 0.70710678f, 1e-4f);
    window_.PushKey("W", false);
    frames(2);
    EXPECT_NEAR(joystick->Horizontal(), 1.0f, 1e-4f);
    EXPECT_NEAR(joystick->Vertical(), 0.0f, 1e-4f);
    window_.PushKey("D", false);
    window_.PushKey("Left", true);
    frames(2);
    EXPECT_NEAR(joystick->Horizontal(), -1.0f, 1e-4f);
    window_.PushKey("Left", false);
    frames(2);
    EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));

    // Escape is the back key, down for one frame.
    window_.PushKey("Escape", true);
    const double dt = window_.BeginFrame();
    platform::Engine::Frame(dt);
    EXPECT_TRUE(platform::Input::GetKeyDown(platform::Key::Back));
    window_.EndFrame();
    frames(1);
    EXPECT_FALSE(platform::Input::GetKeyDown(platform::Key::Back));

    platform::Engine::Shutdown();
    platform::Input::Reset();
}

TEST_F(DesktopWindowTest, WhileATestScreenClaimsTheLetterKeysTheyArriveAsKeysAndOnlyTheArrowsSteer) {
    platform::Time::Reset();
    platform::Input::Reset();
    platform::FloatingJoystick* joystick = nullptr;
    platform::Engine::RegisterScene(0, [&](platform::Scene& scene) {
        platform::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<platform::Canvas>();
        joystick = &scene.CreateObject("FloatingJoystick", &canvas.transform()).AddComponent<platform::FloatingJoystick>();
    });
    window_.ApplyScreen();
    platform::Engine::LoadSceneNow(0);
    // The keys seen down in the frame after the pushes.
    auto frameWith = [&](std::initializer_list<std::pair<const char*, bool>> keys) {
        for (const auto& [key, down] : keys) window_.PushKey(key, down);
        platform::Engine::Frame(window_.BeginFrame());
        std::string seen;
        for (const auto& [name, key] : {std::pair{"A", platform::Key::A}, std::pair{"D", platform::Key::D},
                                        std::pair{"W", platform::Key::W}, std::pair{"S", platform::Key::S},
                                        std::pair{"C", platform::Key::C}, std::pair{"T", platform::Key::T}}) {
            if (platform::Input::GetKeyDown(key)) seen += name;
        }
        window_.EndFrame();
        platform::Engine::Frame(window_.BeginFrame());
        window_.EndFrame();
        return seen;
    };
    frameWith({});

    platform::Input::SetLetterKeysSteer(false);
    EXPECT_EQ(frameWith({{"A", true}, {"D", true}, {"W", true}, {"S", true}, {"C", true}, {"T", true}}), "ADWSCT");
    EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f)) << "the letters did not steer";
    frameWith({{"A", false}, {"D", false}, {"W", false}, {"S", false}});
    frameWith({{"Right", true}});
    EXPECT_NEAR(joystick->Horizontal(), 1.0f, 1e-4f) << "the arrows still steer";
    frameWith({{"Right", false}});

    // Given back: W steers again and is no key; C and T stay keys.
    platform::Input::SetLetterKeysSteer(true);
    EXPECT_EQ(frameWith({{"W", true}, {"T", true}}), "T");
    EXPECT_NEAR(joystick->Vertical(), 1.0f, 1e-4f);
    frameWith({{"W", false}});
    EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));

    platform::Engine::Shutdown();
    platform::Input::Reset();
}

}  // namespace

namespace {

// A red cube far below a dark floor-less world, pictured by a camera of its
// own into an off-screen target; the picture is shown on the left half of
// the screen by an interface image naming its sprite.
void BuildPhotoCorner(platform::Scene& scene, platform::Camera*& camera) {
    platform::GameObject& cube = scene.CreateObject("RedCube");
    cube.transform().SetPosition({0.0f, -50.0f, 0.0f});
    cube.AddComponent<platform::MeshRenderer>(platform::MeshKind::Cube).baseColor = {1.0f, 0.0f, 0.0f, 1.0f};
    platform::GameObject& eye = scene.CreateObject("PhotoCamera");
    eye.transform().SetPosition({0.0f, -50.0f, -3.0f});
    camera = &eye.AddComponent<platform::Camera>();
    camera->backgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};

    platform::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<platform::Canvas>();
    canvas.AddComponent<platform::CanvasScaler>().SetReferenceResolution({540.0f, 960.0f});
    platform::GameObject& picture = scene.CreateObject("Picture", &canvas.transform());
    auto& rect = picture.AddComponent<platform::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {0.5f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    picture.AddComponent<platform::Image>().SetSprite("Test/Photo");
}

}  // namespace

TEST_F(DesktopWindowTest, ACameraRendersIntoAReusedTargetWhosePictureAnInterfaceImageShows) {
    platform::Time::Reset();
    platform::RenderTexture::ReleaseAllTemporary();
    platform::Camera* camera = nullptr;
    platform::Engine::RegisterScene(0, [&](platform::Scene& scene) { BuildPhotoCorner(scene, camera); });
    window_.ApplyScreen();
    const int before = window_.renderer().targetsMade();
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        platform::Engine::LoadSceneNow(0);
        ASSERT_NE(camera, nullptr);
        auto target = platform::RenderTexture::GetTemporary({300, 200, 24, platform::FilterMode::Bilinear});
        camera->targetTexture = target;
        camera->Render();
        platform::RenderTexture::SetActive(target);
        auto texture = std::make_shared<platform::Texture2D>(300, 200);
        ASSERT_TRUE(texture->ReadPixels({0, 0, 300, 200}, {0, 0}));
        texture->Apply();
        platform::Sprite::Register("Test/Photo",
                                   platform::Sprite::Create(texture, {0.0f, 0.0f, 300.0f, 200.0f}, {0.5f, 0.5f}));
        platform::RenderTexture::SetActive(nullptr);
        camera->targetTexture.reset();
        platform::RenderTexture::ReleaseTemporary(std::move(target));
        for (int i = 0; i < 2; ++i) {
            const double dt = window_.BeginFrame();
            platform::Engine::Frame(dt);
            window_.EndFrame();
        }
        EXPECT_EQ(window_.renderer().targetsMade() - before, 1) << "the pooled target keeps its framebuffer";

        std::vector<std::uint8_t> rgba;
        glm::ivec2 size;
        ASSERT_TRUE(window_.ReadPixels(rgba, size));
        const auto pixel = [&](int x, int y) {  // top-left origin, as the picture is kept
            const std::size_t at = (static_cast<std::size_t>(y) * size.x + x) * 4;
            return glm::ivec3(rgba[at], rgba[at + 1], rgba[at + 2]);
        };
        // The cube sits in the middle of the picture, which fills the left half.
        const glm::ivec3 middle = pixel(size.x / 4, size.y / 2);
        EXPECT_GT(middle.r, 120) << middle.r << " " << middle.g << " " << middle.b;
        EXPECT_LT(middle.g, 40);
        EXPECT_LT(middle.b, 40);
        // Around it, the photo camera's blue.
        const glm::ivec3 corner = pixel(4, 4);
        EXPECT_GT(corner.b, 200);
        EXPECT_LT(corner.r, 40);
        if (load == 1) platform::desktop::PngWriter::Write(PictureFolder() / "storerun-render-to-texture.png", size.x,
                                                           size.y, rgba);
    }
    platform::Sprite::UnregisterAll();
    platform::Engine::Shutdown();
    platform::RenderTexture::ReleaseAllTemporary();
}

// A frame on an OpenGL ES context makes only calls ES has (the browser's
// WebGL 2 is ES as well): the world into a camera's target and onto the
// screen, the interface over it. A desktop-only call is an error there.
TEST_F(DesktopWindowTest, AFrameOnAnEsContextMakesNoCallEsLacks) {
    window_.Close();
    DesktopWindow::Settings settings;
    settings.resources = Resources;
    settings.size = {540, 960};
    settings.es = true;
    DesktopWindow es;
    if (!OpenWindow(es, settings) && es.lastError().find("ES 3.0 context") != std::string::npos) {
        GTEST_SKIP() << "this GL offers no ES 3.0 context: " << es.lastError();
    }
    ASSERT_TRUE(es.isOpen()) << es.lastError();
    platform::Time::Reset();
    platform::RenderTexture::ReleaseAllTemporary();
    platform::Camera* camera = nullptr;
    platform::Engine::RegisterScene(0, [&](platform::Scene& scene) { BuildPhotoCorner(scene, camera); });
    es.ApplyScreen();
    platform::Engine::LoadSceneNow(0);
    ASSERT_NE(camera, nullptr);
    while (glGetError() != GL_NO_ERROR) {
    }
    auto target = platform::RenderTexture::GetTemporary({300, 200, 24, platform::FilterMode::Bilinear});
    camera->targetTexture = target;
    camera->Render();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "drawing into a camera's target";
    camera->targetTexture.reset();
    platform::RenderTexture::ReleaseTemporary(std::move(target));
    const double dt = es.BeginFrame();
    platform::Engine::Frame(dt);
    es.EndFrame();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "drawing a frame on the screen";
    es.Close();
}

namespace {

// A white price label straight ahead of a camera that looks at nothing else,
// `depth` units away, as a sale's price rises towards a camera that has come
// down to the checkout.
void BuildPriceBeforeTheCamera(platform::Scene& scene, float depth) {
    platform::GameObject& eye = scene.CreateObject("Main Camera");
    eye.SetTag(std::string(platform::Camera::MainCameraTag));
    auto& camera = eye.AddComponent<platform::Camera>();
    camera.backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
    platform::GameObject& price = scene.CreateObject("DolarGainText");
    price.transform().SetPosition({0.0f, 0.0f, depth});
    auto& label = price.AddComponent<platform::WorldText>();
    label.SetFontSize(3.0f);
    label.SetText("115$");
    label.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
}

// Rows and columns of the kept picture holding near-white pixels: the label's glyphs.
struct Lit {
    int pixels = 0;
    int top = -1, bottom = -1;
};

Lit WhitePixels(const std::vector<std::uint8_t>& rgba, glm::ivec2 size) {
    Lit lit;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * size.x + x) * 4;
            if (rgba[at] < 200 || rgba[at + 1] < 200 || rgba[at + 2] < 200) continue;
            ++lit.pixels;
            if (lit.top < 0) lit.top = y;
            lit.bottom = y;
        }
    }
    return lit;
}

}  // namespace

// However near a world label comes to the camera, its glyphs never fill the
// screen: a line stays within its share of the screen's height, while a
// label at an ordinary distance keeps the size its font asks for there.
TEST_F(DesktopWindowTest, AWorldLabelNearTheCameraStaysASmallPartOfTheScreen) {
    struct Case {
        float depth;
        bool capped;
    };
    for (const Case c : {Case{30.0f, false}, Case{6.0f, true}, Case{1.0f, true}}) {
        SCOPED_TRACE(c.depth);
        platform::Time::Reset();
        platform::Engine::RegisterScene(0, [&](platform::Scene& scene) { BuildPriceBeforeTheCamera(scene, c.depth); });
        window_.ApplyScreen();
        platform::Engine::LoadSceneNow(0);
        for (int i = 0; i < 2; ++i) {
            const double dt = window_.BeginFrame();
            platform::Engine::Frame(dt);
            window_.EndFrame();
        }
        std::vector<std::uint8_t> rgba;
        glm::ivec2 size;
        ASSERT_TRUE(window_.ReadPixels(rgba, size));
        const Lit lit = WhitePixels(rgba, size);
        ASSERT_GT(lit.pixels, 0) << "the label is not drawn";
        const float glyphs = static_cast<float>(lit.bottom - lit.top + 1);
        const float line = static_cast<float>(size.y) * GlRenderer::WorldLabelMostScreenShare;
        if (c.capped) {
            // The digits and "$" fill most of a line, never more than all of it.
            EXPECT_LE(glyphs, line) << "the label's glyphs are " << glyphs << " pixels tall";
            EXPECT_GT(glyphs, 0.5f * line);
            EXPECT_LT(lit.pixels, size.x * size.y / 20) << "white covers " << lit.pixels << " pixels";
        } else {
            // 3 units of line at 30 units' depth, under a 60 degree view.
            const float natural = 3.0f * static_cast<float>(size.y) / (2.0f * c.depth * std::tan(0.5236f));
            EXPECT_LT(glyphs, natural);
            EXPECT_GT(glyphs, 0.5f * natural);
        }
        if (c.depth == 1.0f) platform::desktop::PngWriter::Write(PictureFolder() / "storerun-near-label.png", size.x,
                                                                 size.y, rgba);
    }
    platform::Engine::Shutdown();
}

namespace {

// A white square turned 30 degrees, straight ahead of a camera on black.
void BuildTurnedSquare(platform::Scene& scene) {
    platform::GameObject& eye = scene.CreateObject("Main Camera");
    eye.SetTag(std::string(platform::Camera::MainCameraTag));
    eye.AddComponent<platform::Camera>().backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
    platform::GameObject& square = scene.CreateObject("Square");
    square.transform().SetPosition({0.0f, 0.0f, 6.0f});
    square.transform().SetRotation(glm::angleAxis(0.5236f, glm::vec3(0.0f, 0.0f, 1.0f)));
    square.transform().SetLocalScale(glm::vec3(3.0f));
    square.AddComponent<platform::MeshRenderer>(platform::MeshKind::Quad).baseColor = {1.0f, 1.0f, 1.0f, 1.0f};
}

// Pixels of the kept picture between the background and the square's own
// colour: what a partly covered pixel along a slanted edge looks like.
int PartlyCovered(const std::vector<std::uint8_t>& rgba, std::uint8_t full) {
    int partly = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        const int g = rgba[i + 1];
        if (g > full / 10 && g < full * 9 / 10) ++partly;
    }
    return partly;
}

}  // namespace

// The world's edges are smoothed: along the slanted sides of a square the
// multisampled window shows partly covered pixels, one without samples none.
TEST_F(DesktopWindowTest, TheWorldsSlantedEdgesAreSmoothedByMultisampling) {
    // The screen's look (a blur among its passes) is off: only the edges soften pixels here.
    const auto look = sr::app::PostprocessingBuilder::Install();
    look->isActive = false;
    struct LookBack {
        std::shared_ptr<sr::MobilePostprocessingRendererFeature> feature;
        ~LookBack() { feature->isActive = true; }
    } lookBack{look};
    for (const int samples : {4, 1}) {
        SCOPED_TRACE(samples);
        window_.Close();
        DesktopWindow::Settings settings;
        settings.resources = Resources;
        settings.samples = samples;
        ASSERT_TRUE(OpenWindow(window_, settings)) << window_.lastError();
        window_.SetKeepPictures(true);
        platform::Time::Reset();
        platform::Engine::RegisterScene(0, BuildTurnedSquare);
        window_.ApplyScreen();
        platform::Engine::LoadSceneNow(0);
        for (int i = 0; i < 2; ++i) {
            const double dt = window_.BeginFrame();
            platform::Engine::Frame(dt);
            window_.EndFrame();
        }
        std::vector<std::uint8_t> rgba;
        glm::ivec2 size;
        ASSERT_TRUE(window_.ReadPixels(rgba, size));
        const std::size_t middle = (static_cast<std::size_t>(size.y / 2) * size.x + size.x / 2) * 4;
        const std::uint8_t full = rgba[middle + 1];
        ASSERT_GT(full, 100) << "the square is not drawn in the middle";
        const int partly = PartlyCovered(rgba, full);
        if (samples > 1) {
            // Four slanted sides, each some hundreds of pixels long.
            EXPECT_GT(partly, 400);
        } else {
            EXPECT_EQ(partly, 0);
        }
        platform::Engine::Shutdown();
    }
}

// The open window lends the game the desktop's programs for addresses, and
// takes them back when it closes, so a later headless run opens nothing.
TEST_F(DesktopWindowTest, TheOpenWindowOpensAddressesWithTheDesktopsProgramsUntilItCloses) {
    EXPECT_NE(dynamic_cast<platform::desktop::SystemUrlOpener*>(platform::Platform::urlBackend()), nullptr);
    window_.Close();
    EXPECT_EQ(platform::Platform::urlBackend(), nullptr);
}

TEST(SystemUrlOpenerTest, TheSchemeIsWhatPrecedesTheFirstColon) {
    using platform::desktop::SystemUrlOpener;
    const std::pair<const char*, const char*> cases[] = {
        {"https://example.com/a:b", "https"}, {"mailto:help@example.com?subject=Hi", "mailto"},
        {"fb://profile/1", "fb"},             {"itms-apps://apps.apple.com/app/id1", "itms-apps"},
        {"example.com", ""},                  {":nothing", ""},
        {"1http://x", ""},                    {"we b://x", ""},
    };
    for (const auto& [url, scheme] : cases) EXPECT_EQ(SystemUrlOpener::SchemeOf(url), scheme) << url;
}
