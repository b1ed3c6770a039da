// The developer mode's pieces on a small screen: the hidden tap gesture, the
// elements shown only in developer mode, the level picker, the data wipe,
// the version label, the frame counter and the backpack room.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "foundation/events/PanelRecords.h"
#include "foundation/persistence/CurrencySavable.h"
#include "foundation/persistence/DeveloperModeSavable.h"
#include "foundation/persistence/GameSettings.h"
#include "foundation/persistence/GameState.h"
#include "foundation/persistence/LevelIndexSavable.h"
#include "foundation/persistence/PolicyAcceptedSavable.h"
#include "foundation/persistence/Prefs.h"
#include "meta/developer/AppVersionDisplay.h"
#include "meta/developer/BackpackRoom.h"
#include "meta/developer/ClearPrefsButton.h"
#include "meta/developer/DeveloperModeToggle.h"
#include "meta/developer/DeveloperModeVisibility.h"
#include "meta/developer/DeveloperPanel.h"
#include "meta/developer/FPSCounter.h"
#include "meta/developer/LevelSelectSlider.h"
#include "meta/panels/EscapeManager.h"
#include "meta/panels/HomePanel.h"
#include "meta/support/ScreenFixture.h"
#include "platform/core/Device.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Slider.h"
#include "support/EngineFixture.h"

namespace sr {
namespace {

// Reads the stored setting, so the tests see what a gesture or a wipe really left behind and not
// what some element shows.
bool DeveloperMode() { return GameSettings::Default().Get<DeveloperModeSavable>().Value(); }

class DeveloperModeTest : public screentest::ScreenFixture {
protected:
    // The base set-up goes first because the journal is used right after it. The policy is
    // accepted here because a HomePanel stays hidden until it is, and one test needs home shown
    // before the gesture.
    void SetUp() override {
        ScreenFixture::SetUp();
        GameSettings::Default().Get<PolicyAcceptedSavable>().SetValue(true);
        journal->Watch<DeveloperPanelRequested>();
        journal->Watch<BackToHomeRequested>();
    }
    // Counts journal lines by their opening text, so clearing journal->lines sets the count back
    // to zero.
    int PanelRequests() const { return static_cast<int>(journal->Starting("DeveloperPanelRequested").size()); }

    // A row is five taps here, each less than 0.4 s after the one before. The cases below are
    // worked out for these two numbers.
    DeveloperModeToggle& MakeToggle() {
        DeveloperModeToggle& toggle = MakeControl<DeveloperModeToggle>("DeveloperModeToggle", *canvas);
        toggle.requiredClicksCount = 5;
        toggle.timeout = 0.4f;
        return toggle;
    }
};

// Each case: the gaps (seconds) before each tap; what the mode and the counter end as.
TEST_F(DeveloperModeTest, TheGestureSwitchesOnceARowIsCompleteAndCountsItsLastTapAsTheNextRowsFirst) {
    struct Case {
        const char* name;
        std::vector<double> gaps;
        int switches;
        int counter;
    };
    const std::vector<double> quick(5, 0.1);
    // Five quick taps count 1, 2, 3, 4, 5, switch the mode and leave the counter at 1. Four more
    // then go 2, 3, 4, 5 and switch again, so nine taps make two switches. With the 0.6 s gap the
    // counter reaches 4, falls back to 1 and climbs to 4 again without a switch.
    const Case cases[] = {
        {"taps further apart than the timeout restart at 1", {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}, 0, 1},
        {"five quick taps switch once", quick, 1, 1},
        {"four more quick taps switch again", {0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1}, 2, 1},
        {"a long gap inside a row starts it over", {0.1, 0.1, 0.1, 0.1, 0.6, 0.1, 0.1, 0.1}, 0, 4},
        {"the gap limit itself is too long", {0.1, 0.1, 0.1, 0.1, 0.45}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the mode back to off for each case. Without it the case of one switch would leave
        // the mode on, and the next case's two switches would end on instead of off.
        Prefs::DeleteAll();
        journal->lines.clear();
        DeveloperModeToggle& toggle = MakeToggle();
        // Measures the first gap from the start of the case, so the first tap follows the same
        // timing rule as the others.
        toggle.lastClicked = platform::Time::unscaledTime();
        for (const double gap : c.gaps) {
            Run(gap);
            toggle.OnClick();
        }
        EXPECT_EQ(PanelRequests(), c.switches);
        // The mode starts off, so it ends on only after an odd number of switches.
        EXPECT_EQ(DeveloperMode(), c.switches % 2 == 1);
        EXPECT_EQ(toggle.counter, c.counter);
        // Removed at once, so the next case does not share the canvas with a second toggle of the
        // same name.
        scene().DestroyImmediate(toggle.gameObject());
    }
}

TEST_F(DeveloperModeTest, SwitchingTheModeOffAlsoOpensThePanelOverAHiddenHome) {
    // The mode starts on, so the completed row turns it off; the panel is requested all the same,
    // as it is when the row turns the mode on.
    GameSettings::Default().Get<DeveloperModeSavable>().SetValue(true);
    scene().CreateObject("Escape").AddComponent<EscapeManager>();
    HomePanel& home = MakePanel<HomePanel>("Home");
    home.gameObject().SetActive(true);
    DeveloperPanel& panel = MakePanel<DeveloperPanel>("Developer");
    panel.gameObject().SetActive(true);
    MakeToggle();
    // Lets the panels go through their start-up and the step that ends it, so that home is fully
    // shown before the taps.
    Frames(2);
    ASSERT_TRUE(FullyShown(home));

    for (int tap = 0; tap < 5; ++tap) TapNow("DeveloperModeToggle");
    // Time for both panel animations to end: the developer panel coming in and home going out.
    Run(0.4);
    EXPECT_FALSE(DeveloperMode());
    EXPECT_EQ(PanelRequests(), 1);
    EXPECT_TRUE(FullyShown(panel));
    EXPECT_TRUE(Hidden(home));

    // The back key closes the panel and brings home back.
    platform::Input::QueueKeyDown(platform::Key::Back);
    // The key press is only queued until frames run; this covers both its handling and the
    // animations that follow.
    Run(0.4);
    EXPECT_TRUE(Hidden(panel));
    EXPECT_TRUE(FullyShown(home));
}

TEST_F(DeveloperModeTest, DeveloperOnlyElementsFollowTheModeFromTheStartAndAtEveryChange) {
    platform::GameObject& element = MakeElement("DeveloperButton", *canvas, {100.0f, 100.0f});
    element.AddComponent<DeveloperModeVisibility>();
    EXPECT_TRUE(element.activeSelf()) << "nothing is decided before the first frame";
    Frames(1);
    EXPECT_FALSE(element.activeSelf());
    GameSettings::Default().Get<DeveloperModeSavable>().SetValue(true);
    // No frame runs after the write, so the element is switched inside SetValue. It cannot depend
    // on a per-frame check, since an inactive object gets none.
    EXPECT_TRUE(element.activeSelf()) << "an inactive element still hears the change";
    GameState::Default().Get<CurrencySavable>().SetValue(5);
    // A change in GameState must leave the element as the mode in GameSettings has it.
    EXPECT_TRUE(element.activeSelf());
    GameSettings::Default().Get<DeveloperModeSavable>().SetValue(false);
    EXPECT_FALSE(element.activeSelf());
}

// The picker on a slider of levels 1 to 6.
class LevelPickerTest : public DeveloperModeTest {
protected:
    // Builds a picker whose slider already stands at `shownBefore`. The holder stays inactive
    // until slider and label are assigned, because enabling the picker shows the saved level
    // through both of them.
    LevelSelectSlider& MakePicker(float shownBefore) {
        platform::GameObject& holder = MakeElement("Picker", *canvas, {600.0f, 100.0f});
        holder.SetActive(false);
        slider = &MakeControl<platform::Slider>("LevelSelectSlider", holder);
        slider->SetWholeNumbers(true);
        slider->SetMaxValue(6.0f);
        slider->SetMinValue(1.0f);
        // The range is set first, since the slider clamps to it. Placing the value without a
        // notice keeps this step from looking like a move by the player.
        slider->SetValueWithoutNotify(shownBefore);
        label = &MakeElement("LevelIndexLabel", holder, {100.0f, 100.0f}).AddComponent<platform::Text>();
        LevelSelectSlider& picker = holder.AddComponent<LevelSelectSlider>();
        picker.slider = slider;
        picker.levelIndexLabel = label;
        holder.SetActive(true);
        return picker;
    }
    // The saved index counts from 0 while the slider and the label count from 1, so index 4 is
    // shown as level 5.
    static int SavedIndex() { return GameState::Default().Get<LevelIndexSavable>().Value(); }

    platform::Slider* slider = nullptr;
    platform::Text* label = nullptr;
};

TEST_F(LevelPickerTest, ShowsTheSavedLevelWithoutStoringItAndStoresEveryChangeThePlayerMakes) {
    struct Case {
        const char* name;
        int saved;
        float shownBefore;  // where the slider stood before it was enabled
        const char* shownAtEnable;
        float moved;
        int stored;
    };
    // In the second case index 4 is level 5, where the slider already stands, so showing it moves
    // nothing, and the first move to 3 must still store 2. A drag to 4.4 becomes 4 and stores 3.
    // Saved index 9 would be level 10: the slider stops at 6, but 9 stays stored until the move to
    // 2 stores 1.
    const Case cases[] = {
        {"moving to 5 stores index 4", 0, 1.0f, "1", 5.0f, 4},
        {"a slider already at the saved level stores the first real change", 4, 5.0f, "5", 3.0f, 2},
        {"a fractional drag counts its whole number", 1, 1.0f, "2", 4.4f, 3},
        {"a saved level past the slider's end is shown at the end, kept until a change", 9, 1.0f, "6", 2.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState::Default().Get<LevelIndexSavable>().SetValue(c.saved);
        LevelSelectSlider& picker = MakePicker(c.shownBefore);
        EXPECT_EQ(label->text(), c.shownAtEnable);
        // Enabling moves the slider to the saved level, and that move must not be stored. For
        // index 9 it would otherwise overwrite the save with the slider's end.
        EXPECT_EQ(SavedIndex(), c.saved);
        EXPECT_TRUE(picker.isInitialized);
        slider->SetValue(c.moved);
        EXPECT_EQ(SavedIndex(), c.stored);
        EXPECT_EQ(label->text(), std::to_string(c.stored + 1));
        // Takes the slider and label with it, as they are children of the holder; MakePicker
        // points both fields at new ones in the next case.
        scene().DestroyImmediate(picker.gameObject());
    }
}

TEST_F(LevelPickerTest, ReEnablingShowsWhatWasStoredAndTheLowestLevelIsOne) {
    LevelSelectSlider& picker = MakePicker(1.0f);
    // Stores index 4. The index then becomes 2 while the picker is inactive, so showing level 3
    // proves that enabling reads the store again and does not keep the old position.
    slider->SetValue(5.0f);
    picker.gameObject().SetActive(false);
    GameState::Default().Get<LevelIndexSavable>().SetValue(2);
    picker.gameObject().SetActive(true);
    EXPECT_EQ(slider->value(), 3.0f);
    EXPECT_EQ(label->text(), "3");
    // Below the slider's range the slider clamps; the picker itself never stores a negative index.
    picker.OnValueChanged(0.0f);
    // Called past the slider with 0, the plain conversion would give 0 - 1 = -1; the picker stores
    // 0 instead.
    EXPECT_EQ(SavedIndex(), 0);
}

TEST_F(DeveloperModeTest, ClearingTheDataEmptiesTheStoreAndReloadsTheScene) {
    // Counts how often the scene is built. The builder keeps a reference to this local and runs
    // again on a reload, where it also points `canvas` at the new canvas, as the old one goes with
    // its scene.
    int loads = 0;
    Load([this, &loads](platform::Scene&) {
        ++loads;
        canvas = &MakeCanvas();
        MakeControl<ClearPrefsButton>("ClearPrefsButton", *canvas);
    });
    // Values go in by three ways, through GameSettings, through GameState and straight into Prefs,
    // so the wipe has to reach all of them, including anything the savables hold in memory.
    GameSettings::Default().Get<DeveloperModeSavable>().SetValue(true);
    GameSettings::Default().Get<PolicyAcceptedSavable>().SetValue(true);
    GameState::Default().Get<LevelIndexSavable>().SetValue(7);
    Prefs::SetInt("showed", 1);
    Prefs::SetInt("Rated", 1);
    Prefs::Save();
    Frames(1);
    // A single load so far, so the second one counted below comes from the tap.
    ASSERT_EQ(loads, 1);

    TapNow("ClearPrefsButton");
    Frames(1);
    EXPECT_EQ(loads, 2) << "the scene was built again";
    // Both keys were stored as 1, so the fallback of -1 can only come back if the key itself is
    // gone.
    EXPECT_EQ(Prefs::GetInt("showed", -1), -1);
    EXPECT_EQ(Prefs::GetInt("Rated", -1), -1);
    EXPECT_FALSE(DeveloperMode());
    EXPECT_FALSE(GameSettings::Default().Get<PolicyAcceptedSavable>().Value()) << "the policy gate shows again";
    EXPECT_EQ(GameState::Default().Get<LevelIndexSavable>().Value(), 0);
}

TEST_F(DeveloperModeTest, TheVersionLabelFillsItsTranslatedTextWithTheApplicationsVersion) {
    // The device information outlives this test, so the real version is kept and put back at the
    // end.
    const std::string saved = platform::Device::Info().version;
    platform::Device::Mutable().version = "3.2.1";
    platform::GameObject& object = MakeElement("AppVersion", *canvas, {300.0f, 80.0f});
    // Inactive until the text is set, because the label takes the text it finds as the key to
    // translate and fill.
    object.SetActive(false);
    // A key without a translation is its own text.
    object.AddComponent<platform::Text>().SetText("build {0}");
    object.AddComponent<AppVersionDisplay>();
    object.SetActive(true);
    // No frame has run: the version is filled in during activation.
    EXPECT_EQ(object.GetComponent<platform::Text>()->text(), "build 3.2.1");
    platform::Device::Mutable().version = saved;
}

class FrameCounterTest : public testsupport::EngineFixture {
protected:
    // bufferLength has to be set before activation, as the ring gets its size then; the test with
    // a length of 0 reads that size before any counted frame.
    FPSCounter& MakeCounter(int length) {
        LoadEmptyScene();
        platform::GameObject& object = scene().CreateObject("FPSCounter");
        object.SetActive(false);
        object.AddComponent<platform::Text>().SetText("{0} FPS");
        FPSCounter& counter = object.AddComponent<FPSCounter>();
        counter.bufferLength = length;
        object.SetActive(true);
        return counter;
    }
    void LoadEmptyScene() {
        Load([](platform::Scene&) {});
    }
    static std::string Shown(const FPSCounter& counter) { return counter.text.Get()->text(); }
};

TEST_F(FrameCounterTest, TheReadoutRampsUpOverTheRingAndAFrameOfNoTimeLeavesItAlone) {
    FPSCounter& counter = MakeCounter(10);
    EXPECT_EQ(platform::Application::targetFrameRate(), 60);
    struct Step {
        int frames;
        double dt;
        const char* shown;
    };
    // Each frame puts 1/dt in a slot, and the mean is taken over all ten slots, still empty ones
    // included: 50/10 = 5, then 150/10 = 15. The frame of no time takes no slot; a stored 0 would
    // have lowered the readout to 450/10 = 45. Five slots of 100 beside five of 50 then give 75.
    const Step steps[] = {
        {1, 0.02, "5 FPS"},    // a tenth of 50 after one frame
        {2, 0.02, "15 FPS"},   // three slots of 50
        {7, 0.02, "50 FPS"},   // the whole ring
        {1, 0.0, "50 FPS"},    // no division by a zero frame time
        {5, 0.01, "75 FPS"},   // half the ring at 100
        {5, 0.01, "100 FPS"},
    };
    for (const Step& step : steps) {
        Frames(step.frames, step.dt);
        EXPECT_EQ(Shown(counter), step.shown) << step.frames << " frames of " << step.dt;
    }
}

// Frames far shorter than any screen shows (a tiny --frame-dt) give rates
// past what an int holds, or an infinite one; the readout stops at the
// largest int and comes back once normal frames have filled the ring.
TEST_F(FrameCounterTest, ARatePastTheLargestIntIsShownAsTheLargestIntAndPassesWithTheRing) {
    FPSCounter& counter = MakeCounter(10);
    // Converting a floating-point value past the int range to int is undefined in C++, so the
    // counter has to limit the mean before it converts.
    const std::string top = std::to_string(std::numeric_limits<int>::max()) + " FPS";
    struct Step {
        const char* name;
        int frames;
        double dt;
        std::string shown;
    };
    // 1/1e-10 is 1e10, and a tenth of it, 1e9, still fits an int. 1/1e-40 is past the largest
    // float, so that slot holds infinity and so does any mean that includes it. The three fast
    // frames fill three slots and seven normal ones the rest; only the next three overwrite the
    // fast ones, the infinite slot last.
    const Step steps[] = {
        {"a mean of a billion fits", 1, 1e-10, "1000000000 FPS"},
        {"a mean of 10^11 does not", 1, 1e-12, top},
        {"an infinite rate", 1, 1e-40, top},
        {"seven normal frames leave the infinite slot in the ring", 7, 0.02, top},
        {"once it is overwritten the readout is the true rate again", 3, 0.02, "50 FPS"},
    };
    for (const Step& step : steps) {
        Frames(step.frames, step.dt);
        EXPECT_EQ(Shown(counter), step.shown) << step.name;
    }
}

TEST_F(FrameCounterTest, ARingOfNoSlotsShowsTheLastFrameWithAWarning) {
    // Created before the counter, because the warning is logged while the counter is being
    // activated.
    testsupport::LogCapture log;
    FPSCounter& counter = MakeCounter(0);
    EXPECT_EQ(counter.buffer.size(), 1u);
    ASSERT_EQ(log.lines.size(), 1u);
    Frames(1, 0.025);
    // The ring was given one slot, so the mean is simply the last rate: 1/0.025 = 40.
    EXPECT_EQ(Shown(counter), "40 FPS");
}

// The room with a stand-in store camera, a screen it covers and its own camera inside.
class BackpackRoomTest : public DeveloperModeTest {
protected:
    // Both cameras carry the main camera tag, and the room starts inactive, so its camera does not
    // count as the main one until the room is opened. The panel gets its room and its list of
    // screens to hide before it is activated.
    void Build() {
        platform::GameObject& store = scene().CreateObject("Main Camera");
        store.SetTag(std::string(platform::Camera::MainCameraTag));
        storeCamera = &store.AddComponent<platform::Camera>();
        shop = &MakeElement("Shop", *canvas, {100.0f, 100.0f});

        room = &scene().CreateObject("BackpackRoomArea");
        room->SetActive(false);
        platform::GameObject& eye = scene().CreateObject("BackpackCamera", &room->transform());
        eye.SetTag(std::string(platform::Camera::MainCameraTag));
        roomCamera = &eye.AddComponent<platform::Camera>();

        panel = &MakePanel<BackpackRoom>("BackpackRoom");
        panel->room = room;
        panel->hiddenWhileOpen.emplace_back(shop);
        panel->gameObject().SetActive(true);
        scene().CreateObject("Escape").AddComponent<EscapeManager>();
        Frames(2);
    }
    platform::Camera* storeCamera = nullptr;
    platform::Camera* roomCamera = nullptr;
    platform::GameObject* shop = nullptr;
    platform::GameObject* room = nullptr;
    BackpackRoom* panel = nullptr;
};

TEST_F(BackpackRoomTest, OpeningTakesTheViewAndTheLetterKeysAndTheBackKeyGivesThemBack) {
    Build();
    ASSERT_EQ(platform::Camera::main(), storeCamera);
    BackpackRoomRequested::Raise();
    Run(0.3);
    EXPECT_TRUE(panel->isOpen());
    EXPECT_TRUE(FullyShown(*panel));
    EXPECT_TRUE(room->activeSelf());
    EXPECT_FALSE(shop->activeSelf());
    // Both cameras have the tag, so this tells which of them is in use, not merely that there is
    // one.
    EXPECT_EQ(platform::Camera::main(), roomCamera);
    EXPECT_FALSE(platform::Input::LetterKeysSteer());

    platform::Input::QueueKeyDown(platform::Key::Back);
    Run(0.3);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_TRUE(Hidden(*panel));
    EXPECT_FALSE(room->activeSelf());
    EXPECT_TRUE(shop->activeSelf());
    EXPECT_EQ(platform::Camera::main(), storeCamera);
    EXPECT_TRUE(platform::Input::LetterKeysSteer());
    // The fixture never opened the developer panel, so this one request was raised by leaving the
    // room.
    EXPECT_EQ(PanelRequests(), 1) << "the developer panel comes back";
    EXPECT_TRUE(journal->Starting("BackToHomeRequested").empty()) << "the back key left the room only";
}

TEST_F(BackpackRoomTest, AScreenAlreadyHiddenStaysHiddenAndATeardownGivesTheKeysBack) {
    Build();
    // Hidden before the room opens, so the room does not put it away itself and has nothing to
    // restore on closing.
    shop->SetActive(false);
    BackpackRoomRequested::Raise();
    Frames(1);
    panel->Close();
    EXPECT_FALSE(shop->activeSelf()) << "the room restores only what it put away";

    BackpackRoomRequested::Raise();
    Frames(1);
    ASSERT_FALSE(platform::Input::LetterKeysSteer());
    // The scene is replaced while the room is still open. LetterKeysSteer is kept outside the
    // scene, so without a release at teardown the letter keys would stay off in the next one. The
    // fixture's pointers belong to the old scene and are not used after this.
    LoadScene();
    EXPECT_TRUE(platform::Input::LetterKeysSteer());
}

}  // namespace
}  // namespace sr
