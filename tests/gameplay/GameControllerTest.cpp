/*
 * Checks how the game controller reacts to level events: a start request swaps the shop for the
 * joystick and the in-level panel, and a transition reloads scene 0. The scene builder runs again
 * on a reload, so the fixture's handles then point at the new objects. An observer on platform
 * calls collects the index of every requested scene load, which lets a test tell the request from
 * the rebuild that follows at the end of the frame. Prefs, screen, time scale and observer outlive
 * a single test, so teardown resets them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/events/LevelFlowRecords.h"
#include "foundation/persistence/Prefs.h"
#include "gameplay/GameController.h"
#include "gameplay/ShopController.h"
#include "gameplay/TempLostPanel.h"
#include "platform/core/PlatformCalls.h"
#include "platform/core/Screen.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "support/EngineFixture.h"

namespace sr {
namespace {

// A scene with the shop, the inactive joystick and the game controller
// whose panel is the in-level group; counts how often scene 0 is built.
class GameControllerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Prefs::DeleteAll();
        platform::Screen::Reset();
        log = std::make_unique<testsupport::LogCapture>();
        platform::SetPlatformCallObserver([this](std::string_view operation, const nlohmann::ordered_json& args) {
            // A LoadScene call without an index is recorded as -1, so it cannot pass for a load of
            // scene 0.
            if (operation == "LoadScene") loads.push_back(args.value("index", -1));
        });
    }
    void TearDown() override {
        // The observer captures this fixture, so it is removed first; nothing that happens while
        // the scene is torn down can then write into loads.
        platform::SetPlatformCallObserver(nullptr);
        log.reset();
        EngineFixture::TearDown();
        platform::Screen::Reset();
        // The time scale is global and one test lowers it to 0.25, which would otherwise slow the
        // tests that run afterwards.
        platform::Time::SetTimeScale(1.0f);
        Prefs::DeleteAll();
    }

    // Loads the scene through a builder that is also used for the reload, which is why builds goes
    // from 1 to 2 and why shop, joystick, hud and controller are reassigned then. The single frame
    // afterwards starts the hiding of the panel but does not finish it.
    void Build() {
        Load([this](platform::Scene& scene) {
            ++builds;
            platform::GameObject& shopObject = scene.CreateObject("Shop");
            shopObject.SetActive(false);
            shop = &shopObject.AddComponent<ShopController>();
            shopObject.SetActive(true);

            platform::GameObject& stick = scene.CreateObject("FloatingJoystick");
            stick.SetActive(false);
            // The joystick's object is left inactive on purpose, so that a start request has
            // something to wake.
            joystick = &stick.AddComponent<platform::FloatingJoystick>();

            hud = &scene.CreateObject("GameHud").AddComponent<platform::CanvasGroup>();
            platform::GameObject& object = scene.CreateObject("GameController");
            object.SetActive(false);
            controller = &object.AddComponent<GameController>();
            // Both references are assigned while the object is inactive, so they are in place when
            // it is activated below.
            controller->floatingJoystick = joystick;
            controller->content = hud;
            object.SetActive(true);
        });
        Frames(1);
    }

    std::unique_ptr<testsupport::LogCapture> log;
    std::vector<int> loads;
    int builds = 0;
    platform::Handle<ShopController> shop;
    platform::Handle<platform::FloatingJoystick> joystick;
    platform::Handle<platform::CanvasGroup> hud;
    platform::Handle<GameController> controller;
};

TEST_F(GameControllerTest, CreationRunsTheGameAtFullSpeedWithTheScreenAwake) {
    // A value other than 1 is set first, so the check after Build proves that the controller
    // changed it.
    platform::Time::SetTimeScale(0.25f);
    ASSERT_NE(platform::Screen::sleepTimeout(), platform::Screen::NeverSleep);
    Build();
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    EXPECT_EQ(platform::Screen::sleepTimeout(), platform::Screen::NeverSleep);
    EXPECT_EQ(GameController::instance.Get(), controller.Get());
    // The hide at start is a sequence of no length made in the first frame:
    // it ends in the frame after.
    EXPECT_TRUE(hud->gameObject().activeSelf());
    Frames(1);
    EXPECT_FALSE(hud->gameObject().activeSelf()) << "the in-level panel starts hidden";
}

TEST_F(GameControllerTest, StartRequestHidesTheShopWakesTheJoystickAndShowsThePanel) {
    Build();
    ASSERT_TRUE(shop->gameObject().activeSelf());
    ASSERT_FALSE(joystick->gameObject().activeSelf());
    // The expectations follow without a frame in between, so the listeners must have done their
    // work before Raise returns.
    LevelStartRequested::Raise(3);
    EXPECT_FALSE(shop->gameObject().activeSelf());
    EXPECT_TRUE(joystick->gameObject().activeInHierarchy());
    EXPECT_TRUE(controller->isShown);
    EXPECT_TRUE(hud->gameObject().activeSelf());
    EXPECT_TRUE(loads.empty()) << "a start reloads nothing";
}

TEST_F(GameControllerTest, TransitionReloadsSceneZeroAfterTheFrameAndHidesThePanel) {
    Build();
    LevelStartRequested::Raise(0);
    LevelTransitionStarted::Raise();
    // The load has been requested but not carried out: the index is recorded at once, while builds
    // stays at 1 until the next frame.
    EXPECT_EQ(loads, std::vector<int>{0});
    EXPECT_TRUE(platform::Engine::LoadPending());
    EXPECT_FALSE(controller->isShown);
    EXPECT_EQ(builds, 1) << "the old scene stays until the frame ends";
    // A copy is needed because the rebuild overwrites controller; this handle keeps referring to
    // the first one and turns empty when that is destroyed.
    const platform::Handle<GameController> old = controller;
    Frames(1);
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(old) << "the old controller went with its scene";
    EXPECT_EQ(GameController::instance.Get(), controller.Get());
    EXPECT_TRUE(shop->gameObject().activeSelf()) << "the new scene is at home again";
}

TEST_F(GameControllerTest, TheLostPanelReloadsThroughTheControllerOnlyWhileItLives) {
    Build();
    const platform::Handle<TempLostPanel> lost = &scene().CreateObject("TempLostPanel").AddComponent<TempLostPanel>();
    lost->Clear();
    EXPECT_EQ(loads, std::vector<int>{0});
    // Carries out the pending load, so controller now refers to the one in the second scene.
    Frames(1);
    ASSERT_EQ(builds, 2);

    scene().DestroyImmediate(controller->gameObject());
    EXPECT_FALSE(GameController::instance) << "a destroyed controller leaves nothing behind";
    const platform::Handle<TempLostPanel> after = &scene().CreateObject("TempLostPanel").AddComponent<TempLostPanel>();
    after->Clear();
    // The one entry is from the first Clear; without a controller the second Clear requests no
    // load and logs a message instead.
    EXPECT_EQ(loads.size(), 1u);
    EXPECT_FALSE(platform::Engine::LoadPending());
    ASSERT_FALSE(log->lines.empty());
    EXPECT_NE(log->lines.back().find("no game controller"), std::string::npos) << log->lines.back();
}

TEST_F(GameControllerTest, AStartWithoutShopOrJoystickWarnsAndGoesOn) {
    // Neither a shop nor a joystick exists here, and the controller's references are left unset.
    Load([](platform::Scene& scene) { scene.CreateObject("GameController").AddComponent<GameController>(); });
    LevelStartRequested::Raise(0);
    int warnings = 0;
    // The comparison adds 1 for a line with the controller's tag and 0 for others, so unrelated
    // log lines do not disturb the count.
    for (const std::string& line : log->lines) warnings += line.find("[GameController]") != std::string::npos;
    EXPECT_EQ(warnings, 2) << "one for the shop, one for the joystick";
}

}  // namespace
}  // namespace sr
