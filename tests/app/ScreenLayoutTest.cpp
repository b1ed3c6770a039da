#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/FrameHost.h"
#include "app/Runner.h"
#include "app/RunnerOptions.h"
#include "app/Script.h"
#include "foundation/persistence/Prefs.h"
#include "platform/core/Device.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "presentation/hud/ScreenPlacement.h"
#include "support/LayoutChecks.h"
#include "support/LookingHost.h"

namespace {

namespace fs = std::filesystem;
using testsupport::DrawnElement;

// The shapes the interface is held to: the phone it is drawn for, a
// landscape desktop window, a tall phone, and that phone with a notch at the
// top and a home bar at the bottom.
struct Shape {
    const char* name;
    glm::ivec2 screen;
    std::optional<glm::vec4> safeArea;
};
void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

const Shape Shapes[] = {
    {"Phone540x960", {540, 960}, std::nullopt},
    {"Window800x600", {800, 600}, std::nullopt},
    {"Tall1080x2400", {1080, 2400}, std::nullopt},
    {"Notched1080x2400", {1080, 2400}, glm::vec4(0.0f, 100.0f, 1080.0f, 2210.0f)},
};

// What a screen showed at rest, checked in the frame it was seen (the
// scene's objects are gone once the run is over).
struct Capture {
    bool taken = false;
    std::vector<std::string> names;
    std::vector<std::string> overlaps;
    std::vector<std::string> outside;
    std::vector<std::pair<std::string, platform::Rect>> covers;
    platform::Rect safeContainer;
};

const platform::GameObject* Named(const platform::Scene& scene, const char* name) { return scene.Find(name); }

std::vector<const platform::GameObject*> Join(std::vector<const platform::GameObject*> a,
                                              const std::vector<const platform::GameObject*>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

platform::Rect ScreenOf(const platform::Scene& scene, const char* name) {
    const platform::GameObject* object = scene.Find(name);
    const platform::RectTransform* rect = object ? object->GetComponent<platform::RectTransform>() : nullptr;
    return rect ? rect->ScreenRect() : platform::Rect{};
}

// Checks `elements` against each other and against `safe`.
Capture Check(const std::vector<DrawnElement>& elements, const platform::Rect& safe) {
    Capture capture;
    capture.taken = true;
    for (const DrawnElement& e : elements) capture.names.push_back(e.name);
    capture.overlaps = testsupport::Overlaps(elements);
    capture.outside = testsupport::Outside(elements, safe);
    return capture;
}

class ScreenLayoutTest : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        platform::Log::SetEcho(false, false);
        // The settings and progress of an earlier run in this process are forgotten.
        sr::Prefs::DeleteAll();
        saved_ = platform::Device::Info();
        prefs_ = fs::temp_directory_path() /
                 ("storerun-layout-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(prefs_);
    }
    void TearDown() override {
        fs::remove_all(prefs_);
        platform::Device::Mutable() = saved_;
        platform::Log::SetEcho(true, false);
    }

    // Plays `script` at the shape under test with `host` looking on.
    void Play(const std::string& script, testsupport::LookingHost& host) {
        const sr::app::ScriptResult parsed = sr::app::ParseScript(script);
        ASSERT_TRUE(parsed.error.empty()) << parsed.error;
        sr::app::RunnerOptions options;
        options.prefsDir = prefs_.string();
        options.seed = 1;
        options.screen = GetParam().screen;
        options.safeArea = GetParam().safeArea;
        std::ostringstream out, err;
        sr::app::Runner runner(options, parsed.commands, out, err);
        runner.SetFrameHost(&host);
        ASSERT_EQ(runner.Run(), sr::app::ExitDone) << err.str();
    }

    platform::Rect Screen() const {
        return {{0.0f, 0.0f}, glm::vec2(GetParam().screen)};
    }
    platform::Rect Safe() const {
        const glm::vec4 s = GetParam().safeArea.value_or(glm::vec4(0.0f, 0.0f, GetParam().screen));
        return {{s.x, s.y}, {s.x + s.z, s.y + s.w}};
    }

    void ExpectCovers(const Capture& capture) {
        for (const auto& [name, rect] : capture.covers) {
            SCOPED_TRACE(name);
            EXPECT_NEAR(rect.min.x, 0.0f, 0.5f);
            EXPECT_NEAR(rect.min.y, 0.0f, 0.5f);
            EXPECT_NEAR(rect.max.x, Screen().max.x, 0.5f);
            EXPECT_NEAR(rect.max.y, Screen().max.y, 0.5f);
        }
    }
    void ExpectLaidOut(const Capture& capture, const char* screen) {
        SCOPED_TRACE(screen);
        ASSERT_TRUE(capture.taken) << "the screen never showed";
        EXPECT_GE(capture.names.size(), 3u);
        for (const std::string& overlap : capture.overlaps) ADD_FAILURE() << overlap;
        for (const std::string& outside : capture.outside) ADD_FAILURE() << outside;
        ExpectCovers(capture);
    }

private:
    platform::DeviceInfo saved_;
    fs::path prefs_;
};

TEST_P(ScreenLayoutTest, HomeShopAndSettingsFitInsideTheSafeAreaWithoutOverlapsAndTheirDimmerCoversTheScreen) {
    Capture home, settings;
    testsupport::LookingHost host;
    host.look = [&](platform::Scene& scene, const platform::UiSystem& ui) {
        if (ui.FindTappable("playButton").ok && !ui.FindTappable("acceptButton").ok) {
            // The home screen's own elements, the shop's cards and the balance:
            // everything a player sees before a run.
            const platform::GameObject* content = Named(scene, "Home");
            const platform::GameObject* shop = Named(scene, "Shop");
            if (content == nullptr || shop == nullptr) return;
            auto elements = Join(testsupport::ActiveChildren(*content), testsupport::ActiveChildren(*shop));
            elements.push_back(Named(scene, "CurrencyDisplay"));
            home = Check(testsupport::DrawnBounds(ui, elements), Safe());
            home.safeContainer = ScreenOf(scene, "SafeArea");
        }
        if (ui.FindTappable("musicSettingToggle").ok) {
            const platform::GameObject* window = Named(scene, "SettingsWindow");
            if (window == nullptr) return;
            // The window's parts against each other, the window inside the safe area.
            settings = Check(testsupport::DrawnBounds(ui, testsupport::ActiveChildren(*window)), Safe());
            const Capture whole = Check(testsupport::DrawnBounds(ui, {window}), Safe());
            settings.outside.insert(settings.outside.end(), whole.outside.begin(), whole.outside.end());
            settings.covers = {{"SettingsBackdrop", ScreenOf(scene, "SettingsBackdrop")}};
        }
    };
    Play("wait 1.5\ntap acceptButton\nwait 1.5\ntap SettingsButton\nwait 1.5\nquit\n", host);

    ExpectLaidOut(home, "home");
    // Every card shows in full.
    for (const char* card : {"BuyEnergy", "BuyCapacity", "BuySpeed"}) {
        const bool shown = std::ranges::find(home.names, card) != home.names.end();
        EXPECT_TRUE(shown) << card;
    }
    ExpectLaidOut(settings, "settings");
    // The safe area's container is where the device says.
    EXPECT_NEAR(home.safeContainer.min.y, Safe().min.y, 0.5f);
    EXPECT_NEAR(home.safeContainer.max.y, Safe().max.y, 0.5f);
}

TEST_P(ScreenLayoutTest, TheReviveOfferAndTheSummaryFitAndTheirDimmersCoverTheScreen) {
    Capture revive, summary;
    testsupport::LookingHost host;
    host.look = [&](platform::Scene& scene, const platform::UiSystem& ui) {
        if (ui.FindTappable("declineReviveButton").ok) {
            const platform::GameObject* window = Named(scene, "ReviveWindow");
            if (window == nullptr) return;
            revive = Check(testsupport::DrawnBounds(ui, testsupport::ActiveChildren(*window)), Safe());
            const Capture whole = Check(testsupport::DrawnBounds(ui, {window}), Safe());
            revive.outside.insert(revive.outside.end(), whole.outside.begin(), whole.outside.end());
            revive.covers = {{"ReviveBackdrop", ScreenOf(scene, "ReviveBackdrop")}};
        }
        if (ui.FindTappable("nextLevelButtonBasic").ok) {
            const platform::GameObject* window = Named(scene, "SummaryWindow");
            if (window == nullptr) return;
            // The window's parts, and the window against the balance shown above the dimmed screen.
            summary = Check(testsupport::DrawnBounds(ui, testsupport::ActiveChildren(*window)), Safe());
            const Capture whole = Check(testsupport::DrawnBounds(ui, {window, Named(scene, "CurrencyDisplay")}), Safe());
            summary.overlaps.insert(summary.overlaps.end(), whole.overlaps.begin(), whole.overlaps.end());
            summary.outside.insert(summary.outside.end(), whole.outside.begin(), whole.outside.end());
            summary.covers = {{"SummaryBackdrop", ScreenOf(scene, "SummaryBackdrop")}};
        }
    };
    // A run that runs out of energy, a revive, then the autoplayer wins.
    Play("wait 1.5\ntap acceptButton\nwait 0.5\nstart\nstick -1 0\nuntil LevelFinished 30\nstick 0 0\nwait 1.5\n"
         "tap reviveButtonCurrency\nwait 0.5\nbot on\nuntil LevelFinished 200\nwait 3\nquit\n",
         host);
    ExpectLaidOut(revive, "revive");
    ExpectLaidOut(summary, "summary");
}

TEST_P(ScreenLayoutTest, TheCollectionFitsInsideTheSafeAreaWithoutOverlapsAndItsBackdropCoversTheScreen) {
    Capture collection;
    testsupport::LookingHost host;
    host.look = [&](platform::Scene& scene, const platform::UiSystem& ui) {
        if (!ui.FindTappable("CollectionTabs").ok && !ui.FindTappable("BackToHomeButton").ok) return;
        const platform::GameObject* content = Named(scene, "Collection");
        if (content == nullptr || !content->activeInHierarchy()) return;
        std::vector<const platform::GameObject*> elements = testsupport::ActiveChildren(*content);
        // The backdrop covers the screen by design; the balance stays in sight above it.
        std::erase_if(elements, [](const platform::GameObject* e) { return e->name() == "CollectionBackdrop"; });
        elements.push_back(Named(scene, "CurrencyDisplay"));
        collection = Check(testsupport::DrawnBounds(ui, elements), Safe());
        collection.covers = {{"CollectionBackdrop", ScreenOf(scene, "CollectionBackdrop")}};
    };
    Play("wait 1.5\ntap acceptButton\nwait 1.5\ntap collectionButton\nwait 1.5\nquit\n", host);
    ExpectLaidOut(collection, "collection");
}

// Seen from the follow camera, the store is as wide on a tall phone as on
// the phone it was framed for.
TEST_P(ScreenLayoutTest, TheCameraSeesAtLeastTheFramedWidthOfTheFloor) {
    float seen = 0.0f;
    testsupport::LookingHost host;
    host.look = [&](platform::Scene&, const platform::UiSystem&) {
        const platform::Camera* camera = platform::Camera::main();
        if (camera == nullptr) return;
        // The half-width of the view at unit depth, whatever the screen's shape.
        const float tanHalf = std::tan(camera->fieldOfView * 0.5f * 0.017453292f) * camera->aspect();
        seen = tanHalf;
    };
    Play("wait 0.5\nquit\n", host);
    const float framed = std::tan(60.0f * 0.5f * 0.017453292f) * (9.0f / 16.0f);
    EXPECT_GE(seen, framed - 1e-4f);
}

// The till at the base's side, and its caption, are in view at the start,
// whatever the screen's shape: both ends of the caption ("Checkout" is about
// two units wide) and both sides of the counter.
TEST_P(ScreenLayoutTest, TheTillAndItsCaptionAreInViewAtTheStart) {
    std::vector<std::optional<glm::vec2>> seen;
    testsupport::LookingHost host;
    host.look = [&](platform::Scene& scene, const platform::UiSystem&) {
        seen.clear();
        const std::pair<const char*, float> pieces[] = {{"CheckoutCounter", 0.5f}, {"CheckoutSign", 1.1f}};
        for (const auto& [name, halfWidth] : pieces) {
            const platform::GameObject* object = scene.Find(name);
            for (const float side : {-halfWidth, halfWidth}) {
                seen.push_back(object != nullptr ? sr::ScreenPlacement::WorldToScreen(
                                                       object->transform().position() + glm::vec3(side, 0.0f, 0.0f))
                                                 : std::nullopt);
            }
        }
    };
    Play("wait 0.5\nquit\n", host);
    ASSERT_EQ(seen.size(), 4u);
    const glm::vec2 screen(GetParam().screen);
    for (const std::optional<glm::vec2>& point : seen) {
        ASSERT_TRUE(point.has_value()) << "not in front of the camera";
        EXPECT_GT(point->x, 0.02f * screen.x) << point->x;
        EXPECT_LT(point->x, 0.98f * screen.x) << point->x;
        EXPECT_GT(point->y, 0.02f * screen.y) << point->y;
        EXPECT_LT(point->y, 0.98f * screen.y) << point->y;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenLayoutTest, ::testing::ValuesIn(Shapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
