/*
 * Drives the UI with queued pointer states and checks which elements get press, drag, release and
 * click, and in which frame. A test queues states itself or asks the UI for a tap, then runs
 * frames, and each frame takes one state from the queue. Results are read from counters and
 * component state, or from one shared event list that the recording components write to and the
 * set-up empties. Canvas groups, throwing listeners, toggles and sliders are tried on the same
 * small scene.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerClickHandler.h"
#include "platform/ui/PointerDownHandler.h"
#include "platform/ui/PointerDragHandler.h"
#include "platform/ui/PointerUpHandler.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTestSupport.h"

namespace {

using platform::Button;
using platform::GameObject;
using platform::Image;
using platform::Input;
using platform::PointerEventData;

// The list is static, so it outlives each test and has to be cleared in the set-up; otherwise
// entries of an earlier test would show up in the next.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// A tappable element that is not a control: logs every pointer event it gets.
class TapRecorder : public platform::Cloneable<TapRecorder>,
                    public platform::PointerClickHandler,
                    public platform::PointerDownHandler,
                    public platform::PointerUpHandler,
                    public platform::PointerDragHandler {
public:
    void OnPointerClick(const PointerEventData& e) override { Note("click", e); }
    void OnPointerDown(const PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
    void OnDrag(const PointerEventData& e) override { Note("drag", e); }

private:
    // Writes entries such as SettingsButton:drag@560. The x, cut to a whole number, tells which
    // queued position the event carried.
    void Note(const char* what, const PointerEventData& e) {
        Events().push_back(std::string(GetName()) + ":" + what + "@" + std::to_string(static_cast<int>(e.position.x)));
    }
};

// Notes the frame phases it is called in.
class FrameProbe : public platform::Cloneable<FrameProbe> {
public:
    void Update() override { Events().push_back("update"); }
    void LateUpdate() override { Events().push_back("late"); }
};

// Scene 0: a canvas, a home panel with a group, and in it a play button
// (400 x 160 at the centre) that counts its clicks.
class PointerDispatchTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Events().clear();
        clicks_ = 0;
        // The scene is built inside this callback, which also fills the group and button pointers
        // that the tests use.
        Load([this](platform::Scene& scene) {
            GameObject& canvas = MakeCanvas();
            GameObject& panel = MakeStretched("HomePanel", canvas);
            group_ = &panel.AddComponent<platform::CanvasGroup>();
            GameObject& play = MakeElement("playButton", panel, {400, 160});
            play.AddComponent<Image>();
            button_ = &play.AddComponent<Button>();
            button_->onClick().AddListener([this] { ++clicks_; });
            (void)scene;
        });
    }

    const glm::vec2 centre_{540.0f, 960.0f};
    int clicks_ = 0;
    platform::CanvasGroup* group_ = nullptr;
    Button* button_ = nullptr;
};

TEST_F(PointerDispatchTest, ATapPressesInOneFrameAndClicksOnTheReleaseInTheNext) {
    // Tap checks that the button can be tapped and queues a press and a release. Nothing reaches
    // the button until frames run.
    const platform::TapCheck check = ui().Tap("playButton");
    ASSERT_TRUE(check) << check.why;
    EXPECT_EQ(check.center, centre_);

    Frames(1);
    EXPECT_TRUE(Input::PointerPressedThisFrame());
    EXPECT_TRUE(button_->isPressed());
    EXPECT_EQ(clicks_, 0);

    Frames(1);
    EXPECT_TRUE(Input::PointerReleasedThisFrame());
    EXPECT_FALSE(button_->isPressed());
    EXPECT_EQ(clicks_, 1);

    // Further frames find no queued state and must not repeat the click.
    Frames(3);
    EXPECT_EQ(clicks_, 1);
}

TEST_F(PointerDispatchTest, AReleaseAwayFromThePressedButtonDoesNotClick) {
    // The button covers x 340 to 740 and y 880 to 1040, so the release at (100, 100) lies well
    // outside it.
    Input::QueuePointer(centre_, true);
    Input::QueuePointer({100.0f, 100.0f}, false);
    Frames(2);
    EXPECT_EQ(clicks_, 0);
    EXPECT_FALSE(button_->isPressed());

    // Pressed outside, released over it: not a click either.
    Input::QueuePointer({100.0f, 100.0f}, true);
    Input::QueuePointer(centre_, false);
    Frames(2);
    EXPECT_EQ(clicks_, 0);
}

TEST_F(PointerDispatchTest, NoClickWhileTheGroupIsNotInteractable) {
    group_->SetInteractable(false);
    // The refusal names the group that blocks input, not just the element.
    EXPECT_EQ(ui().Tap("playButton").why, "'playButton' is not interactable (group 'HomePanel' blocks input)");
    // The pointer itself, bypassing the check, does not click either.
    Input::QueuePointer(centre_, true);
    Input::QueuePointer(centre_, false);
    Frames(2);
    EXPECT_EQ(clicks_, 0);

    // Blocked between press and release (a panel starting to hide): no click.
    group_->SetInteractable(true);
    ASSERT_TRUE(ui().Tap("playButton"));
    Frames(1);
    // The press has already landed. Closing the group now must cancel the click and also clear the
    // pressed state, or the button would stay held down.
    group_->SetInteractable(false);
    Frames(1);
    EXPECT_EQ(clicks_, 0);
    EXPECT_FALSE(button_->isPressed());

    // Once the group is open again a full tap works, so the cancelled press left nothing behind.
    group_->SetInteractable(true);
    ASSERT_TRUE(ui().Tap("playButton"));
    Frames(2);
    EXPECT_EQ(clicks_, 1);
}

TEST_F(PointerDispatchTest, ATappableElementGetsTheEventsOfAHitOnItsChild) {
    GameObject& panel = *scene().Find("HomePanel");
    // The offset of 600 puts the tile's centre at y 960 + 600 = 1560, clear of the play button.
    // The tile has no image of its own, so the ray hits the icon and the events must climb to the
    // parent with the handlers.
    GameObject& tile = MakeElement("SettingsButton", panel, {200, 200}, {0, 600});
    tile.AddComponent<TapRecorder>();
    GameObject& icon = MakeElement("icon", tile, {100, 100});
    icon.AddComponent<Image>();

    const platform::TapCheck check = ui().FindTappable("SettingsButton");
    ASSERT_TRUE(check) << check.why;
    Input::QueuePointer({540.0f, 1560.0f}, true);
    // Still held but moved by 20, this state gives the drag. It stays on the icon, which spans x
    // 490 to 590, so the release still counts as a click.
    Input::QueuePointer({560.0f, 1560.0f}, true);
    Input::QueuePointer({560.0f, 1560.0f}, false);
    Frames(3);
    EXPECT_EQ(Events(), (std::vector<std::string>{"SettingsButton:down@540", "SettingsButton:drag@560",
                                                  "SettingsButton:up@560", "SettingsButton:click@560"}));

    // Groups gate tappables as they gate controls.
    Events().clear();
    group_->SetInteractable(false);
    Input::QueuePointer({540.0f, 1560.0f}, true);
    Input::QueuePointer({540.0f, 1560.0f}, false);
    Frames(2);
    // The closed group holds back the press and the click but not the release, so a handler can
    // get an up without a down before it.
    EXPECT_EQ(Events(), (std::vector<std::string>{"SettingsButton:up@540"}));
}

TEST_F(PointerDispatchTest, AThrowingListenerIsLoggedAndLaterClicksStillArrive) {
    testsupport::LogCapture log;
    // Added after the counting listener of the set-up, so the count has already gone up when this
    // one throws.
    const int token = button_->onClick().AddListener([] { throw std::runtime_error("boom"); });
    ASSERT_TRUE(ui().Tap("playButton"));
    Frames(2);
    EXPECT_EQ(clicks_, 1);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Exception in OnPointerClick: boom"), std::string::npos) << log.lines[0];

    button_->onClick().RemoveListener(token);
    ASSERT_TRUE(ui().Tap("playButton"));
    Frames(2);
    EXPECT_EQ(clicks_, 2);
}

TEST_F(PointerDispatchTest, TheClickArrivesAfterTheReleaseFramesUpdatesBeforeItEnds) {
    GameObject& probe = scene().CreateObject("probe");
    probe.AddComponent<FrameProbe>();
    // The listener writes to the same list as the probe, which makes the order between click and
    // frame phases visible.
    button_->onClick().AddListener([] { Events().push_back("click"); });

    ASSERT_TRUE(ui().Tap("playButton"));
    Frames(1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"update", "late"}));
    // Emptied between the frames so that the release frame is judged alone: the click comes after
    // the late update, yet within that frame.
    Events().clear();
    Frames(1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"update", "late", "click"}));
}

TEST_F(PointerDispatchTest, TogglesAreTappedOnlyWhenTheirStateDiffers) {
    GameObject& panel = *scene().Find("HomePanel");
    GameObject& object = MakeElement("musicSettingToggle", panel, {120, 120}, {0, -400});
    object.AddComponent<Image>();
    auto& toggle = object.AddComponent<platform::Toggle>();
    toggle.SetIsOnWithoutNotify(false);
    std::vector<bool> changes;
    toggle.onValueChanged().AddListener([&](bool on) { changes.push_back(on); });

    ASSERT_TRUE(ui().SetToggle("musicSettingToggle", true));
    EXPECT_FALSE(toggle.isOn());  // the tap has only been queued
    Frames(2);
    EXPECT_TRUE(toggle.isOn());
    // The toggle is on already, so the call succeeds without a tap. The two frames would deliver
    // one if it had been queued, and the list of changes would show it.
    ASSERT_TRUE(ui().SetToggle("musicSettingToggle", true));
    Frames(2);
    EXPECT_TRUE(toggle.isOn());
    ASSERT_TRUE(ui().SetToggle("musicSettingToggle", false));
    Frames(2);
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    EXPECT_EQ(ui().SetToggle("playButton", true).why, "'playButton' is not a toggle");
}

TEST_F(PointerDispatchTest, SlidersFollowAPressAndDragAndTakeValuesFromTheRunner) {
    GameObject& panel = *scene().Find("HomePanel");
    GameObject& object = MakeElement("LevelSelectSlider", panel, {800, 60}, {0, -600});
    object.AddComponent<Image>();
    auto& slider = object.AddComponent<platform::Slider>();
    slider.SetMaxValue(20.0f);
    slider.SetWholeNumbers(true);
    std::vector<float> changes;
    slider.onValueChanged().AddListener([&](float v) { changes.push_back(v); });

    // The track spans x 140..940 on screen.
    Input::QueuePointer({340.0f, 360.0f}, true);
    // A press at 340 is 200 of 800 along the track, a quarter of 20, so 5. Dragging to 740 gives
    // 600 of 800, so 15.
    Input::QueuePointer({740.0f, 360.0f}, true);
    Input::QueuePointer({740.0f, 360.0f}, false);
    // One frame takes only the press, although the drag and the release are queued too.
    Frames(1);
    EXPECT_EQ(slider.value(), 5.0f);
    Frames(2);
    EXPECT_EQ(slider.value(), 15.0f);

    // Unlike a toggle, the slider is set at once and needs no frame. The value still goes through
    // its rules: 7.6 rounds to 8, and 99 clamps to 20.
    ASSERT_TRUE(ui().SetSlider("LevelSelectSlider", 7.6f));
    EXPECT_EQ(slider.value(), 8.0f);
    ASSERT_TRUE(ui().SetSlider("LevelSelectSlider", 99.0f));
    EXPECT_EQ(slider.value(), 20.0f);
    EXPECT_EQ(changes, (std::vector<float>{5.0f, 15.0f, 8.0f, 20.0f}));

    // Setting a value from the runner obeys the group as well: the call fails and the slider keeps
    // 20.
    group_->SetInteractable(false);
    EXPECT_FALSE(ui().SetSlider("LevelSelectSlider", 3.0f));
    EXPECT_EQ(slider.value(), 20.0f);
}

}  // namespace
