#include <gtest/gtest.h>

#if defined(STORERUN_ADDRESS_SANITIZER)
#include <dlfcn.h>
#endif
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "app/RunnerOptions.h"
#include "app/Script.h"
#include "app/scene/PostprocessingBuilder.h"
#include "desktop/SteppedWindowHost.h"
#include "desktop/XvfbProcess.h"
#include "foundation/persistence/Prefs.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/LookTable.h"
#include "platform/desktop/PngWriter.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "presentation/postprocessing/MobilePostprocessingRendererFeature.h"
#include "support/LayoutChecks.h"

namespace {

namespace fs = std::filesystem;
using platform::desktop::DesktopWindow;

const fs::path Resources = STORERUN_RESOURCES_DIR;

// A look at the scene's interface after every picture of `host`.
void LookAfterEachFrame(desktoptest::SteppedWindowHost& host,
                        std::function<void(platform::Scene&, const platform::UiSystem&)> look) {
    host.afterFrame = [look = std::move(look)] {
        platform::Scene* scene = platform::Scene::Current();
        if (scene == nullptr) return;
        if (const auto* ui = scene->FindSystem<platform::UiSystem>()) look(*scene, *ui);
    };
}

// A point inside an element where its own image shows (clear of its
// captions and icons), and the colour that image is drawn in there.
struct OwnColour {
    std::string name;
    glm::vec2 at{0.0f};
    glm::vec3 expected{0.0f};
};

// What the window showed of a screen at rest, checked in the frame it was seen.
struct Seen {
    bool taken = false;
    std::vector<std::string> names;
    std::vector<std::string> overlaps;
    std::vector<std::string> outside;
    std::vector<OwnColour> samples;
    std::vector<std::uint8_t> rgba;
    glm::ivec2 size{0};

    glm::vec3 At(glm::vec2 screen) const {
        const int x = static_cast<int>(screen.x);
        const int y = size.y - 1 - static_cast<int>(screen.y);
        const std::size_t i = (static_cast<std::size_t>(y) * size.x + x) * 4;
        return glm::vec3(rgba[i], rgba[i + 1], rgba[i + 2]) / 255.0f;
    }
};

class LayoutWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (desktoptest::XvfbProcess::Find().empty()) {
            GTEST_SKIP() << "Xvfb is not installed (package xvfb): the window test cannot run here";
        }
        ASSERT_TRUE(xvfb_.Start(1024, 1024)) << xvfb_.error();
        setenv("DISPLAY", xvfb_.display().c_str(), 1);
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("WAYLAND_DISPLAY");
#if defined(STORERUN_ADDRESS_SANITIZER)
        static void* const driver = dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
        (void)driver;
#endif
        DesktopWindow::Settings settings;
        settings.resources = Resources;
        settings.size = {800, 600};
        if (!window_.Open(settings)) {
            GTEST_SKIP() << "no window with OpenGL 3.3 under Xvfb: " << window_.lastError();
        }
        window_.SetKeepPictures(true);
        ASSERT_TRUE(looks_.Load(Resources / "Render" / "Looks.json"));
        prefs_ = fs::temp_directory_path() / ("storerun-layout-window-" + std::to_string(getpid()));
        fs::remove_all(prefs_);
        sr::Prefs::DeleteAll();
    }
    void TearDown() override {
        window_.Close();
        if (!prefs_.empty()) fs::remove_all(prefs_);
    }

    // Plays `text` in the window with `host` looking on.
    void Play(const std::string& text, desktoptest::SteppedWindowHost& host) {
        const sr::app::ScriptResult script = sr::app::ParseScript(text);
        ASSERT_TRUE(script.error.empty()) << script.error;
        sr::app::RunnerOptions options;
        options.prefsDir = prefs_.string();
        options.seed = 1;
        std::ostringstream out, err;
        sr::app::Runner runner(options, script.commands, out, err);
        runner.SetFrameHost(&host);
        ASSERT_EQ(runner.Run(), sr::app::ExitDone) << err.str();
    }

    // The colour `image` is drawn in where its shape's shading is 1.
    glm::vec3 ColourOf(const platform::Image& image) const {
        return glm::vec3(image.color() * looks_.SpriteFor(image.sprite()).tint);
    }

    desktoptest::XvfbProcess xvfb_;
    DesktopWindow window_;
    platform::desktop::LookTable looks_;
    fs::path prefs_;
};

// At 800 x 600 (a landscape window, far wider than the phone the interface
// is drawn for) nothing of the home screen covers anything else: no two of
// its elements, the shop's cards and the balance overlap, and each card and
// the play button show their own colour where nothing else should be drawn.
TEST_F(LayoutWindowTest, AtEightHundredBySixHundredNoElementOfTheHomeScreenCoversAnother) {
    const auto look = sr::app::PostprocessingBuilder::Install();
    look->isActive = false;
    struct LookBack {
        std::shared_ptr<sr::MobilePostprocessingRendererFeature> feature;
        ~LookBack() { feature->isActive = true; }
    } lookBack{look};

    Seen home;
    desktoptest::SteppedWindowHost host(window_);
    LookAfterEachFrame(host, [&](platform::Scene& scene, const platform::UiSystem& ui) {
        if (!ui.FindTappable("playButton").ok || ui.FindTappable("acceptButton").ok) return;
        const platform::GameObject* content = scene.Find("Home");
        const platform::GameObject* shop = scene.Find("Shop");
        if (content == nullptr || shop == nullptr) return;
        std::vector<const platform::GameObject*> elements = testsupport::ActiveChildren(*content);
        for (const platform::GameObject* card : testsupport::ActiveChildren(*shop)) elements.push_back(card);
        elements.push_back(scene.Find("CurrencyDisplay"));
        const std::vector<testsupport::DrawnElement> drawn = testsupport::DrawnBounds(ui, elements);
        home = {};
        home.taken = true;
        for (const auto& e : drawn) home.names.push_back(e.name);
        home.overlaps = testsupport::Overlaps(drawn);
        home.outside = testsupport::Outside(drawn, {{0.0f, 0.0f}, {800.0f, 600.0f}});
        for (const char* name : {"playButton", "BuyEnergy", "BuyCapacity", "BuySpeed"}) {
            const platform::GameObject* object = scene.Find(name);
            const auto* image = object ? object->GetComponent<platform::Image>() : nullptr;
            if (image == nullptr) continue;
            const platform::Rect rect = object->GetComponent<platform::RectTransform>()->ScreenRect();
            // Near the left edge at mid height: the rounded shape's shading is 1 there.
            home.samples.push_back({name, {rect.min.x + rect.width() * 0.05f, rect.center().y}, ColourOf(*image)});
        }
        window_.ReadPixels(home.rgba, home.size);
    });

    Play("wait 1.5\ntap acceptButton\nwait 1.5\nquit\n", host);
    ASSERT_TRUE(home.taken) << "the home screen never came to rest";
    ASSERT_EQ(home.size, glm::ivec2(800, 600));
    const char* dir = std::getenv("STORERUN_SCREENSHOT_DIR");
    const fs::path folder = dir != nullptr && *dir != '\0' ? fs::path(dir) : fs::temp_directory_path();
    EXPECT_TRUE(platform::desktop::PngWriter::Write(folder / "home-800x600.png", home.size.x, home.size.y, home.rgba));

    EXPECT_GE(home.names.size(), 6u);
    for (const std::string& overlap : home.overlaps) ADD_FAILURE() << overlap;
    for (const std::string& outside : home.outside) ADD_FAILURE() << outside;
    ASSERT_EQ(home.samples.size(), 4u);
    for (const OwnColour& sample : home.samples) {
        const glm::vec3 seen = home.At(sample.at);
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(seen[c], sample.expected[c], 3.0f / 255.0f) << sample.name << " channel " << c;
        }
    }
}

// The summary of a won level at 800 x 600: it stays on the screen, its parts
// do not overlap, nor does it cover the balance above the dimmed screen.
TEST_F(LayoutWindowTest, AtEightHundredBySixHundredTheSummaryOfAWonLevelFitsAndCoversNothingOfItsOwn) {
    Seen summary;
    desktoptest::SteppedWindowHost host(window_);
    LookAfterEachFrame(host, [&](platform::Scene& scene, const platform::UiSystem& ui) {
        if (!ui.FindTappable("nextLevelButtonBasic").ok) return;
        const platform::GameObject* window = scene.Find("SummaryWindow");
        if (window == nullptr) return;
        const platform::Rect screen{{0.0f, 0.0f}, {800.0f, 600.0f}};
        summary = {};
        summary.taken = true;
        const auto parts = testsupport::DrawnBounds(ui, testsupport::ActiveChildren(*window));
        for (const auto& e : parts) summary.names.push_back(e.name);
        summary.overlaps = testsupport::Overlaps(parts);
        const auto whole = testsupport::DrawnBounds(ui, {window, scene.Find("CurrencyDisplay")});
        for (const std::string& line : testsupport::Overlaps(whole)) summary.overlaps.push_back(line);
        summary.outside = testsupport::Outside(whole, screen);
        window_.ReadPixels(summary.rgba, summary.size);
    });
    // The autoplayer buys what it can, plays level 1 and wins it.
    Play("wait 1.5\ntap acceptButton\nwait 1\nbot on\nuntil LevelSummaryStarted 240\nbot off\nwait 2.5\nquit\n", host);

    ASSERT_TRUE(summary.taken) << "the summary never offered the next level";
    const char* dir = std::getenv("STORERUN_SCREENSHOT_DIR");
    const fs::path folder = dir != nullptr && *dir != '\0' ? fs::path(dir) : fs::temp_directory_path();
    EXPECT_TRUE(platform::desktop::PngWriter::Write(folder / "summary-800x600.png", summary.size.x, summary.size.y,
                                                    summary.rgba));
    EXPECT_GE(summary.names.size(), 4u);
    for (const std::string& overlap : summary.overlaps) ADD_FAILURE() << overlap;
    for (const std::string& outside : summary.outside) ADD_FAILURE() << outside;
}

}  // namespace
