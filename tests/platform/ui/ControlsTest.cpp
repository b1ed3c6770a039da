/*
 * Checks the values that sliders, toggles and buttons hold and the notices they send when those
 * change. The tests call the components directly instead of sending pointer input, and their
 * listeners append to local vectors, so one comparison proves the number, order and content of the
 * notices. A frame is run just once, to let a toggle group settle its starting state. The last
 * test uses the event type alone and changes its listeners while it is being invoked.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiTestSupport.h"

namespace {

using platform::GameObject;
using platform::Slider;
using platform::Toggle;

// --- slider values ---

struct SliderCase {
    std::string label;
    float min, max;
    bool whole;
    float start;  // set without notice first
    float input;
    float expected;
    // True demands exactly one notice carrying the expected value, false demands none.
    bool notified;
};

void PrintTo(const SliderCase& c, std::ostream* os) { *os << c.label; }

class SliderValueTest : public uitest::UiFixture, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderValueTest, ClampsRoundsAndNotifiesOnRealChanges) {
    const SliderCase& c = GetParam();
    LoadEmpty();
    GameObject& canvas = MakeCanvas();
    auto& slider = MakeElement("slider", canvas, {400, 40}).AddComponent<Slider>();
    slider.SetMaxValue(c.max);
    slider.SetMinValue(c.min);
    slider.SetWholeNumbers(c.whole);
    slider.SetValueWithoutNotify(c.start);
    // The listener is added after the range and the start value are in place, so any change made
    // by that set-up is not recorded.
    std::vector<float> heard;
    slider.onValueChanged().AddListener([&](float v) { heard.push_back(v); });

    slider.SetValue(c.input);
    EXPECT_EQ(slider.value(), c.expected);
    EXPECT_EQ(heard, c.notified ? std::vector<float>{c.expected} : std::vector<float>{});
}

INSTANTIATE_TEST_SUITE_P(
    Values, SliderValueTest,
    ::testing::Values(SliderCase{"inside the range", 0, 1, false, 0, 0.25f, 0.25f, true},
                      SliderCase{"above the range", 0, 1, false, 0, 2.0f, 1.0f, true},
                      SliderCase{"below the range", -1, 1, false, 0, -5.0f, -1.0f, true},
                      SliderCase{"clamped to where it already is", 0, 1, false, 1, 3.0f, 1.0f, false},
                      SliderCase{"the same value again", 0, 1, false, 0.5f, 0.5f, 0.5f, false},
                      SliderCase{"whole numbers round down", 0, 10, true, 0, 3.4f, 3.0f, true},
                      SliderCase{"whole numbers round up", 0, 10, true, 0, 3.6f, 4.0f, true},
                      SliderCase{"halves round to even, down", 0, 10, true, 0, 2.5f, 2.0f, true},
                      SliderCase{"halves round to even, up", 0, 10, true, 0, 3.5f, 4.0f, true},
                      SliderCase{"whole numbers clamp first", 0, 10, true, 0, 12.7f, 10.0f, true},
                      SliderCase{"rounding back to the same number", 0, 10, true, 4, 4.3f, 4.0f, false},
                      SliderCase{"not a number is ignored", 0, 1, false, 0.5f, std::nanf(""), 0.5f, false}),
    [](const ::testing::TestParamInfo<SliderCase>& info) { return "case" + std::to_string(info.index); });

class SliderTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        // This override replaces the base set-up, so it has to call it, and it does so before it
        // loads a scene and adds the canvas.
        UiFixture::SetUp();
        LoadEmpty();
        canvas_ = &MakeCanvas();
    }
    GameObject* canvas_ = nullptr;
};

TEST_F(SliderTest, WithoutNotifyChangesTheValueSilentlyAndTheRangeReclampsWithNotice) {
    auto& slider = MakeElement("slider", *canvas_, {400, 40}).AddComponent<Slider>();
    slider.SetMaxValue(10.0f);
    std::vector<float> heard;
    slider.onValueChanged().AddListener([&](float v) { heard.push_back(v); });

    // 7.3 in the range 0 to 10 is the fraction 0.73, and the listener hears nothing of it.
    slider.SetValueWithoutNotify(7.3f);
    EXPECT_FLOAT_EQ(slider.value(), 7.3f);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.73f);
    EXPECT_TRUE(heard.empty());

    // Unlike the silent setter, changes to the settings report the value they force: 7.3 becomes
    // 7, then the maximum of 5 pulls it down to 5.
    slider.SetWholeNumbers(true);  // rounds the value it holds
    slider.SetMaxValue(5.0f);      // and the new range clamps it
    // The minimum now equals the maximum, 5. The value is already 5, so no third notice follows.
    slider.SetMinValue(6.0f - 1.0f);
    EXPECT_EQ(heard, (std::vector<float>{7.0f, 5.0f}));
    // An empty range has no fraction.
    EXPECT_EQ(slider.normalizedValue(), 0.0f);

    // Widening the range to 0 to 5 again makes half of it 2.5, a tie that the whole-number rule
    // has to settle.
    slider.SetMinValue(0.0f);
    slider.SetNormalizedValue(0.5f);
    EXPECT_FLOAT_EQ(slider.value(), 2.0f);  // 2.5 rounds to even
}

TEST_F(SliderTest, TheFillAndHandleFollowTheValue) {
    GameObject& object = MakeElement("bar", *canvas_, {400, 40});
    GameObject& area = MakeStretched("FillArea", object);
    GameObject& fill = MakeStretched("Fill", area);
    GameObject& handle = MakeElement("Handle", area, {20, 40});
    auto& slider = object.AddComponent<Slider>();
    slider.SetFillRect(fill.GetComponent<platform::RectTransform>());
    slider.SetHandleRect(handle.GetComponent<platform::RectTransform>());

    // The fill area is as wide as the bar, 400, so a fill that ends at the anchor 0.25 is 100 wide
    // on screen. The handle moves by its anchors too.
    slider.SetValue(0.25f);
    EXPECT_EQ(fill.GetComponent<platform::RectTransform>()->anchorMax(), glm::vec2(0.25f, 1.0f));
    EXPECT_EQ(fill.GetComponent<platform::RectTransform>()->ScreenRect().width(), 100.0f);
    EXPECT_EQ(handle.GetComponent<platform::RectTransform>()->anchorMin().x, 0.25f);

    // Turning the direction moves the fill at once, without a new value: it now starts at 1 - 0.25
    // = 0.75 and reaches the right edge.
    slider.SetDirection(Slider::Direction::RightToLeft);
    EXPECT_EQ(fill.GetComponent<platform::RectTransform>()->anchorMin(), glm::vec2(0.75f, 0.0f));
    EXPECT_EQ(fill.GetComponent<platform::RectTransform>()->anchorMax(), glm::vec2(1.0f, 1.0f));
}

// --- toggles ---

class ToggleTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        LoadEmpty();
        canvas_ = &MakeCanvas();
    }
    // Sets the starting state before the listener is added, so it never appears in the log. The
    // listener copies the name but refers to the log, which must therefore outlive the notices.
    Toggle& MakeToggle(const std::string& name, bool on, std::vector<std::string>& log) {
        auto& toggle = MakeElement(name, *canvas_, {100, 100}).AddComponent<Toggle>();
        toggle.SetIsOnWithoutNotify(on);
        toggle.onValueChanged().AddListener([&log, name](bool v) { log.push_back(name + (v ? ":on" : ":off")); });
        return toggle;
    }
    GameObject* canvas_ = nullptr;
};

TEST_F(ToggleTest, NotifiesOnlyRealChangesAndNotAtAllWithoutNotify) {
    std::vector<std::string> log;
    Toggle& toggle = MakeToggle("t", false, log);
    auto& mark = MakeElement("mark", toggle.gameObject(), {50, 50}).AddComponent<platform::Image>();
    // Assigning the graphic applies the current state straight away, so the mark of a toggle that
    // is off is hidden before any change.
    toggle.SetGraphic(&mark);
    EXPECT_FALSE(mark.enabled());

    toggle.SetIsOn(true);
    toggle.SetIsOn(true);
    EXPECT_TRUE(mark.enabled());
    // The silent setter skips the listeners but still updates the mark. The log therefore holds
    // two entries for on with no off between them.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(mark.enabled());
    toggle.SetIsOn(true);
    EXPECT_EQ(log, (std::vector<std::string>{"t:on", "t:on"}));
}

TEST_F(ToggleTest, AClickFlipsItOnlyWhenInteractable) {
    std::vector<std::string> log;
    Toggle& toggle = MakeToggle("t", false, log);
    // The handler is called directly, so the toggle itself has to refuse the click, first for its
    // own flag and then for a group on the canvas above it.
    toggle.OnPointerClick({});
    EXPECT_TRUE(toggle.isOn());
    toggle.SetInteractable(false);
    toggle.OnPointerClick({});
    EXPECT_TRUE(toggle.isOn());
    toggle.SetInteractable(true);
    canvas_->AddComponent<platform::CanvasGroup>().SetInteractable(false);
    toggle.OnPointerClick({});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(log, (std::vector<std::string>{"t:on"}));
}

TEST_F(ToggleTest, AGroupKeepsOneOnAndSwitchesTheOthersOff) {
    std::vector<std::string> log;
    auto& group = canvas_->AddComponent<platform::ToggleGroup>();
    Toggle& a = MakeToggle("a", false, log);
    Toggle& b = MakeToggle("b", false, log);
    Toggle& c = MakeToggle("c", false, log);
    for (Toggle* t : {&a, &b, &c}) t->SetGroup(&group);

    // Starting with none on, the group switches its first member on.
    Frames(1);
    EXPECT_TRUE(a.isOn());
    // The group switches the old member off before the new one reports, which is why the log reads
    // a:off and then b:on.
    b.SetIsOn(true);
    EXPECT_FALSE(a.isOn());
    EXPECT_TRUE(b.isOn());
    // The last one on stays on.
    b.SetIsOn(false);
    EXPECT_TRUE(b.isOn());
    // The refused switch-off sends no notice, so the log below has no b:off.
    EXPECT_TRUE(b.KeptOnByGroup());
    EXPECT_EQ(log, (std::vector<std::string>{"a:on", "a:off", "b:on"}));

    // Silently set, the others go off silently too.
    log.clear();
    c.SetIsOnWithoutNotify(true);
    EXPECT_FALSE(b.isOn());
    EXPECT_TRUE(log.empty());

    // With switching off allowed, the last member may go off as well, and the group is left with
    // none on.
    group.SetAllowSwitchOff(true);
    c.SetIsOn(false);
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_EQ(log, (std::vector<std::string>{"c:off"}));

    // A member that is disabled leaves the group's rule.
    group.SetAllowSwitchOff(false);
    a.SetIsOn(true);
    // Switching b on would turn a off, as it did above, if b still took part in the group. Its
    // inactive object takes it out.
    b.gameObject().SetActive(false);
    b.SetIsOn(true);
    EXPECT_TRUE(a.isOn());
}

// --- buttons and their events ---

class ButtonTest : public uitest::UiFixture {};

TEST_F(ButtonTest, PressCallsTheListenersInOrderOnlyWhenTheButtonIsReady) {
    LoadEmpty();
    GameObject& canvas = MakeCanvas();
    auto& button = MakeElement("b", canvas, {100, 100}).AddComponent<platform::Button>();
    std::vector<int> calls;
    button.onClick().AddListener([&] { calls.push_back(1); });
    // The token is the handle for removal and works once: the second attempt with it returns
    // false.
    const int second = button.onClick().AddListener([&] { calls.push_back(2); });
    button.onClick().AddListener([&] { calls.push_back(3); });

    EXPECT_TRUE(button.Press());
    EXPECT_TRUE(button.onClick().RemoveListener(second));
    EXPECT_FALSE(button.onClick().RemoveListener(second));
    button.SetInteractable(false);
    EXPECT_FALSE(button.Press());
    button.SetInteractable(true);
    button.gameObject().SetActive(false);
    EXPECT_FALSE(button.Press());
    button.gameObject().SetActive(true);
    EXPECT_TRUE(button.Press());
    // The first press reaches 1, 2 and 3. The two refused presses add nothing, and the last one
    // finds the second listener gone.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 1, 3}));
}

TEST_F(ButtonTest, AnInstantiatedCopyKeepsItsSettingsButNotTheOriginalsListeners) {
    LoadEmpty();
    GameObject& canvas = MakeCanvas();
    GameObject& original = MakeElement("b", canvas, {120, 80});
    auto& button = original.AddComponent<platform::Button>();
    // A button starts out interactable, so finding the flag off in the copy proves that the
    // setting was carried over.
    button.SetInteractable(false);
    int clicks = 0;
    button.onClick().AddListener([&] { ++clicks; });

    GameObject& copy = scene().Instantiate(original, &canvas.transform());
    auto* copied = copy.GetComponent<platform::Button>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->interactable());
    EXPECT_EQ(copied->onClick().listenerCount(), 0u);
    EXPECT_EQ(copy.GetComponent<platform::RectTransform>()->sizeDelta(), glm::vec2(120, 80));
}

TEST(UiEventTest, ListenersAddedOrRemovedDuringAnInvokeTakeEffectFromTheNextOne) {
    platform::UiEvent<int> event;
    std::vector<std::string> calls;
    int selfToken = 0;
    // The closure holds the token by reference because its value is known only once AddListener
    // has returned. It still uses its captures after removing itself, so the event must keep it
    // alive until the call ends.
    selfToken = event.AddListener([&](int v) {
        calls.push_back("self" + std::to_string(v));
        event.RemoveListener(selfToken);
        event.AddListener([&](int w) { calls.push_back("late" + std::to_string(w)); });
    });
    event.AddListener([&](int v) { calls.push_back("other" + std::to_string(v)); });

    // The first invoke runs self and other, though self removes itself and adds late meanwhile.
    // The second runs other and late.
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"self1", "other1", "other2", "late2"}));
    event.RemoveAllListeners();
    event.Invoke(3);
    EXPECT_EQ(calls.size(), 4u);
}

}  // namespace
