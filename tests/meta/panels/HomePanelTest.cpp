/*
 * Checks when the home screen shows or hides, what its buttons ask for, how the back-to-home
 * button leaves a level, and how a component shrinks other elements while it is enabled. The parts
 * talk through raised records: a tap or a test raises one, the listeners react, and the journal
 * keeps the watched records in order. Saved settings and the level index are written before a
 * screen is activated, since its start-up depends on them. Animated changes need time to pass
 * before their end state can be checked.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/PanelRecords.h"
#include "foundation/events/StoreRunRecords.h"
#include "foundation/persistence/GameSettings.h"
#include "foundation/persistence/GameState.h"
#include "foundation/persistence/LevelIndexSavable.h"
#include "foundation/persistence/PolicyAcceptedSavable.h"
#include "gameplay/Cart.h"
#include "meta/panels/BackToHomeButton.h"
#include "meta/panels/EscapeManager.h"
#include "meta/panels/HideUI.h"
#include "meta/panels/HomePanel.h"
#include "meta/support/ScreenFixture.h"
#include "platform/input/Input.h"

namespace sr {
namespace {

// The home screen with its two buttons, the level flow's records journaled.
class HomePanelTest : public screentest::ScreenFixture {
protected:
    // The formatter adds the index to the journal line, so the tests can compare which level was
    // asked for, as in "LevelStartRequested 4".
    void SetUp() override {
        ScreenFixture::SetUp();
        journal->Watch<LevelStartRequested>([](const LevelStartRequested& r) { return std::to_string(r.Index); });
        journal->Watch<CollectionPanelRequested>();
        journal->Watch<BackToHomeRequested>();
    }

    // Builds the home screen as the scene would and runs its start-up.
    void BuildHome(bool policyAccepted, int levelIndex, bool hideMenuAtLvl1 = false) {
        // Both values have to be stored before the panel is activated: its start-up chooses from
        // them between showing home, waiting for the policy and starting the first level.
        GameSettings::Default().Get<PolicyAcceptedSavable>().SetValue(policyAccepted);
        GameState::Default().Get<LevelIndexSavable>().SetValue(levelIndex);
        home = &MakePanel<HomePanel>("Home");
        // The buttons are placed in the content, the part that is hidden with the panel, so a
        // hidden home screen also has no play button to tap.
        platform::GameObject& content = Content(*home).gameObject();
        home->playButton = platform::Handle<platform::Button>(&MakeControl<platform::Button>("playButton", content, {0, 0}));
        home->collectionButton =
            platform::Handle<platform::Button>(&MakeControl<platform::Button>("collectionButton", content, {0, -300}));
        home->hideMenuAtLvl1 = hideMenuAtLvl1;
        home->gameObject().SetActive(true);
        Frames(2);  // start-up, then the end step of its Hide(false) or Show(false)
    }

    HomePanel* home = nullptr;
};

TEST_F(HomePanelTest, AcceptedPolicyShowsTheHomeScreenAtStartUpWithoutAnimation) {
    BuildHome(true, 2);
    EXPECT_TRUE(FullyShown(*home));
    EXPECT_TRUE(journal->Starting("LevelStartRequested").empty());
}

TEST_F(HomePanelTest, BeforeThePolicyIsAcceptedTheHomeScreenWaitsForPolicyAccepted) {
    BuildHome(false, 2);
    // A full second, well past any panel animation here, shows that the screen is waiting and not
    // just slow to appear.
    Run(1.0);
    EXPECT_TRUE(Hidden(*home));
    PolicyAccepted::Raise();
    EXPECT_TRUE(Content(*home).gameObject().activeSelf()) << "shown at once, without animation";
    // Even without animation the show has an end step that runs in the next frame; only then does
    // the panel count as fully shown.
    Frames(1);
    EXPECT_TRUE(FullyShown(*home));
}

// Whether the first level starts straight away instead of the home screen.
struct FirstLevelCase {
    const char* name;
    bool hideMenuAtLvl1;
    int levelIndex;
    bool startsAtOnce;
};

class HomePanelFirstLevelTest : public HomePanelTest, public ::testing::WithParamInterface<FirstLevelCase> {};

TEST_P(HomePanelFirstLevelTest, AtStartUp) {
    const FirstLevelCase& c = GetParam();
    BuildHome(true, c.levelIndex, c.hideMenuAtLvl1);
    if (c.startsAtOnce) {
        // The expected index is always 0, because only a saved index of 0 can start a level at
        // once.
        EXPECT_EQ(journal->Starting("LevelStartRequested"), std::vector<std::string>{"LevelStartRequested 0"});
        EXPECT_TRUE(Hidden(*home)) << "the home screen is never shown before the first level";
    } else {
        EXPECT_TRUE(journal->Starting("LevelStartRequested").empty());
        EXPECT_TRUE(FullyShown(*home));
    }
}

TEST_P(HomePanelFirstLevelTest, WhenThePolicyIsAccepted) {
    const FirstLevelCase& c = GetParam();
    BuildHome(false, c.levelIndex, c.hideMenuAtLvl1);
    EXPECT_TRUE(journal->Starting("LevelStartRequested").empty());
    // Stored before the record is raised, so a listener that looks at the setting already finds
    // the policy accepted.
    GameSettings::Default().Get<PolicyAcceptedSavable>().SetValue(true);
    PolicyAccepted::Raise();
    Frames(1);
    if (c.startsAtOnce) {
        EXPECT_EQ(journal->Starting("LevelStartRequested"), std::vector<std::string>{"LevelStartRequested 0"});
        EXPECT_TRUE(Hidden(*home));
    } else {
        EXPECT_TRUE(journal->Starting("LevelStartRequested").empty());
        EXPECT_TRUE(FullyShown(*home));
    }
}

// Each of the last two cases drops one condition: a later level, or the flag switched off. Either
// is enough to bring up the home screen, so both conditions are needed to start at once.
INSTANTIATE_TEST_SUITE_P(Cases, HomePanelFirstLevelTest,
                         ::testing::Values(FirstLevelCase{"HiddenMenuOnLevelZero", true, 0, true},
                                           FirstLevelCase{"HiddenMenuOnALaterLevel", true, 3, false},
                                           FirstLevelCase{"MenuOnLevelZero", false, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HomePanelTest, ThePlayButtonAsksForTheSavedLevel) {
    BuildHome(true, 4);
    TapNow("playButton");
    EXPECT_EQ(journal->Starting("LevelStartRequested"), std::vector<std::string>{"LevelStartRequested 4"});
}

TEST_F(HomePanelTest, TheCollectionButtonClicksThenAsksForTheCollectionAndTheHomeScreenHides) {
    BuildHome(true, 0);
    TapNow("collectionButton");
    // The whole journal is compared, so the click must come before the request and no other
    // watched record may be raised.
    const std::vector<std::string> expected{"VibrationRequested click", "CollectionPanelRequested"};
    EXPECT_EQ(Journal(), expected);
    // Halfway through hiding, the content is still active but no longer takes input, so a second
    // tap cannot raise another request.
    EXPECT_FALSE(Content(*home).interactable()) << "hiding with animation";
    EXPECT_TRUE(Content(*home).gameObject().activeSelf());
    Run(0.3);
    EXPECT_TRUE(Hidden(*home));
}

// Which records hide the home screen and which bring it back (animated).
struct VisibilityCase {
    const char* name;
    // A plain function pointer is enough, since the lambdas in the cases capture nothing and
    // convert to it.
    void (*raise)();
    bool shows;
};

class HomePanelVisibilityTest : public HomePanelTest, public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(HomePanelVisibilityTest, AnimatesToItsNewState) {
    const VisibilityCase& c = GetParam();
    BuildHome(true, 1);
    // A record that shows the screen can only be tested from a hidden one. It is hidden without
    // animation, and the single frame runs the end step of that Hide.
    if (c.shows) {
        home->Hide(false);
        Frames(1);
        ASSERT_TRUE(Hidden(*home));
    }
    c.raise();
    Frames(3);
    EXPECT_FALSE(Content(*home).interactable()) << "still animating";
    EXPECT_TRUE(Content(*home).gameObject().activeSelf());
    Run(0.3);
    // Both states are checked because a panel stuck in the middle of its animation would be
    // neither fully shown nor hidden.
    EXPECT_EQ(FullyShown(*home), c.shows);
    EXPECT_EQ(Hidden(*home), !c.shows);
}

INSTANTIATE_TEST_SUITE_P(
    Records, HomePanelVisibilityTest,
    ::testing::Values(VisibilityCase{"LevelStarted", [] { LevelStarted::Raise(1, 40, 0.1f); }, false},
                      VisibilityCase{"CollectionPanelRequested", [] { CollectionPanelRequested::Raise(); }, false},
                      VisibilityCase{"SettingsPanelRequested", [] { SettingsPanelRequested::Raise(); }, false},
                      VisibilityCase{"DeveloperPanelRequested", [] { DeveloperPanelRequested::Raise(); }, false},
                      VisibilityCase{"LevelTransitionFinished", [] { LevelTransitionFinished::Raise(); }, true},
                      VisibilityCase{"BackToHomeRequested", [] { BackToHomeRequested::Raise(); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HomePanelTest, TheBackKeyOnTheHomeScreenDoesNothing) {
    BuildHome(true, 0);
    // With the manager in the scene the key press has a handler, so the silence checked below is a
    // decision and not a lack of anyone listening.
    scene().CreateObject("Escape").AddComponent<EscapeManager>();
    platform::Input::QueueKeyDown(platform::Key::Back);
    Frames(2);
    EXPECT_TRUE(journal->Starting("BackToHomeRequested").empty());
    EXPECT_TRUE(FullyShown(*home));
}

TEST_F(HomePanelTest, ALevelHidesTheHomeScreenWhichComesBackAfterTheTransition) {
    BuildHome(true, 0);
    TapNow("playButton");
    // The play button only asks for a level and nothing in this scene answers, so the test raises
    // the start itself. It is this record, not the tap, that hides home.
    LevelStarted::Raise(0, 40, 0.1f);  // the level flow's answer
    Run(0.3);
    EXPECT_TRUE(Hidden(*home));
    EXPECT_FALSE(ui().FindTappable("playButton").ok);
    LevelTransitionFinished::Raise();
    Run(0.3);
    EXPECT_TRUE(FullyShown(*home));
    EXPECT_TRUE(ui().FindTappable("playButton").ok);
}

// The home button, with a cart in the scene and the records it raises journaled in order.
class BackToHomeButtonTest : public screentest::ScreenFixture {
protected:
    // The formatters put the payload in the journal line, giving texts such as "LevelFinished 3
    // Exited 25". The frame at the end lets the cart and the button start before a test raises any
    // record.
    void SetUp() override {
        ScreenFixture::SetUp();
        journal->Watch<BackToHomeRequested>();
        journal->Watch<PauseToggled>([](const PauseToggled& r) { return std::string(r.IsPaused ? "true" : "false"); });
        journal->Watch<LevelFinished>([](const LevelFinished& r) {
            return std::to_string(r.LevelIndex) + " " + std::string(ToString(r.LevelResult)) + " " +
                   std::to_string(r.TotalScore);
        });
        journal->Watch<CartNotFull>();
        GameState::Default().Get<LevelIndexSavable>().SetValue(3);
        platform::GameObject& cartObject = scene().CreateObject("Cart");
        cart = &cartObject.AddComponent<Cart>();
        button = &MakeControl<BackToHomeButton>("BackToHomeButton", *canvas, {0, 700});
        Frames(1);
    }
    std::vector<std::string> Raised() const {
        std::vector<std::string> raised;
        for (const std::string& line : Journal()) {
            // rfind with position 0 looks only at the start of the line, so this drops the
            // vibrations of the tap and keeps the rest in order.
            if (line.rfind("VibrationRequested", 0) != 0) raised.push_back(line);
        }
        return raised;
    }

    Cart* cart = nullptr;
    BackToHomeButton* button = nullptr;
};

TEST_F(BackToHomeButtonTest, OutsideALevelItAsksForTheHomeScreen) {
    TapNow("BackToHomeButton");
    EXPECT_EQ(Raised(), std::vector<std::string>{"BackToHomeRequested"});
}

TEST_F(BackToHomeButtonTest, InsideALevelItAbandonsTheLevelWithTheScoreSoFarAndFreesTheCart) {
    // From this record on the button takes itself to be inside a level, until the transition has
    // finished.
    LevelStartRequested::Raise(3);
    ScoreAdded::Raise(15, 15, glm::vec3(0.0f));
    // The second number is the running total: 15, then 15 + 10 = 25. The exit reports this last
    // total, not the last gain of 10.
    ScoreAdded::Raise(10, 25, glm::vec3(0.0f));
    cart->isFull = true;
    // Leaves only what the tap itself raises to be compared.
    journal->lines.clear();

    TapNow("BackToHomeButton");
    // The order is part of the check: the pause comes first, then the result, and the cart is
    // released last.
    const std::vector<std::string> expected{"PauseToggled true", "LevelFinished 3 Exited 25", "CartNotFull"};
    EXPECT_EQ(Raised(), expected);
    EXPECT_FALSE(cart->isFull);
}

TEST_F(BackToHomeButtonTest, AfterTheLevelTransitionItGoesHomeAgain) {
    LevelStartRequested::Raise(3);
    // Ends the time inside the level, so the next tap asks for home and neither pauses nor
    // finishes anything.
    LevelTransitionFinished::Raise();
    journal->lines.clear();
    TapNow("BackToHomeButton");
    EXPECT_EQ(Raised(), std::vector<std::string>{"BackToHomeRequested"});
}

TEST_F(BackToHomeButtonTest, WithoutACartTheLevelIsStillAbandoned) {
    // The button has to cope with the cart gone, and CartNotFull is still raised for other
    // listeners. The `cart` field points at a destroyed object from here on and is not used again.
    scene().DestroyImmediate(cart->gameObject());
    LevelStartRequested::Raise(3);
    ScoreAdded::Raise(5, 5, glm::vec3(0.0f));
    journal->lines.clear();
    TapNow("BackToHomeButton");
    const std::vector<std::string> expected{"PauseToggled true", "LevelFinished 3 Exited 5", "CartNotFull"};
    EXPECT_EQ(Raised(), expected);
}

// The last ScoreAdded survives for the whole process, so "no score yet" can
// only be seen in a process of its own: the child re-runs this test alone.
TEST_F(BackToHomeButtonTest, BeforeAnyScoreTheExitReportsATotalOfZero) {
    // In this style the child process runs the test program anew instead of going on from a copy
    // of the parent's memory, so scores raised by earlier tests are not there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code carries the result: 2 if a score already exists, 1 if the tap fails or the
    // total is wrong, 0 if all is well. The total starts at -1, so a LevelFinished that never
    // arrives also fails. _Exit ends the child at once, without destructors or exit handlers.
    EXPECT_EXIT(
        {
            if (ScoreAdded::Last() != nullptr) std::_Exit(2);
            LevelStartRequested::Raise(3);
            int total = -1;
            auto finished = [&total](const LevelFinished& r) { total = r.TotalScore; };
            LevelFinished::AddListener(Callback<LevelFinished>::Of(&finished));
            const platform::TapCheck check = ui().Tap("BackToHomeButton");
            Frames(2);
            LevelFinished::RemoveListener(Callback<LevelFinished>::Of(&finished));
            std::_Exit(check.ok && total == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

class HideUITest : public screentest::ScreenFixture {};

TEST_F(HideUITest, ItemsShrinkWhileEnabledAndComeBackWhenDisabled) {
    testsupport::LogCapture warnings;
    std::vector<std::string> info;
    // The listener writes into `info` by reference, so it is removed by its token before that
    // local goes away.
    const int token = platform::Log::AddListener([&info](platform::LogLevel level, std::string_view text) {
        if (level == platform::LogLevel::Info) info.emplace_back(text);
    });
    platform::GameObject& first = MakeElement("First", *canvas, {100, 100});
    platform::GameObject& second = MakeElement("Second", *canvas, {100, 100});
    platform::GameObject& holder = scene().CreateObject("Hider");
    // Inactive until hideItems is filled, because the items are shrunk during activation.
    holder.SetActive(false);
    HideUI& hider = holder.AddComponent<HideUI>();
    hider.hideItems = {platform::Handle<platform::RectTransform>(first.GetComponent<platform::RectTransform>()),
                       platform::Handle<platform::RectTransform>(second.GetComponent<platform::RectTransform>())};
    holder.SetActive(true);
    // The items are made tiny and not deactivated, so they stay active objects. No frame has run
    // yet, so the shrinking belongs to enabling and not to the first frame.
    EXPECT_EQ(first.transform().localScale(), glm::vec3(0.001f));
    EXPECT_EQ(second.transform().localScale(), glm::vec3(0.001f));
    Frames(1);
    // Switches off the component alone while its object stays active; that is enough to bring the
    // items back to full size.
    hider.SetEnabled(false);
    EXPECT_EQ(first.transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(second.transform().localScale(), glm::vec3(1.0f));
    hider.SetEnabled(true);
    EXPECT_EQ(first.transform().localScale(), glm::vec3(0.001f));
    platform::Log::RemoveListener(token);
    // Activation logs "Enable", the first frame "start", and the second enabling "Enable" again.
    // Disabling logs nothing, and start runs only once.
    EXPECT_EQ(info, (std::vector<std::string>{"Enable", "start", "Enable"}));
    EXPECT_TRUE(warnings.lines.empty());
}

}  // namespace
}  // namespace sr
