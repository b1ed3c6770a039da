/*
 * Exercises the animated number label and the progress bars built on a slider. The tests give a
 * target with Set or Initialize, advance time in small steps and compare the target, the shown
 * value and the text. Set animates from what is shown at that moment, while Initialize writes its
 * value directly. The same timings recur: a roll or slide is under way at 0.25 s and over by 0.6
 * s. Later tests add localization tables and a bar driven by level events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/events/LevelFlowRecords.h"
#include "meta/counters/Counter.h"
#include "meta/counters/LevelProgressBar.h"
#include "meta/counters/ProgressBar.h"
#include "meta/support/ScreenFixture.h"
#include "platform/core/Device.h"
#include "platform/ui/Slider.h"
#include "presentation/TempResources.h"
#include "services/localization/LocalizationManager.h"

namespace sr {
namespace {

// A counter on "Score" whose label below it is authored as "Score: {0}".
class CounterTest : public screentest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // Every test starts with this counter. A test that calls Build again gets a new one, and
        // label and counter then point to the newer pair.
        Build("Score: {0}");
    }
    void Build(const std::string& authored, bool labelActive = true) {
        platform::GameObject& object = MakeElement("Score", *canvas, {300, 100});
        object.SetActive(false);
        platform::GameObject& labelObject = MakeElement("Label", object, {300, 100});
        label = &labelObject.AddComponent<platform::Text>();
        label->SetText(authored);
        // An inactive label is a case of its own, since a search limited to active children would
        // miss it.
        labelObject.SetActive(labelActive);
        counter = &object.AddComponent<Counter>();
        object.SetActive(true);
    }
    float LabelScale() const { return label->transform().localScale().x; }

    Counter* counter = nullptr;
    platform::Text* label = nullptr;
};

TEST_F(CounterTest, ItFindsItsLabelEvenInactiveAndTakesItsTextAsTheFormat) {
    Build("{0} coins", false);
    EXPECT_EQ(counter->counter.Get(), label);
    EXPECT_EQ(counter->formatString, "{0} coins");
    counter->Initialize(12);
    EXPECT_EQ(label->text(), "12 coins");
}

// CurrentValue is the target and changes at once; animatedValue is the number on screen and moves
// with the frames. The label grows to 1.1, stays there until the roll ends, and is back at 1 by
// 0.7 s.
TEST_F(CounterTest, SetRollsTheNumberWhileTheLabelPulses) {
    counter->Initialize(0);
    counter->Set(100);
    EXPECT_EQ(counter->CurrentValue, 100);
    EXPECT_EQ(counter->animatedValue, 0) << "nothing moves inside the call";
    Run(0.3);
    EXPECT_GT(counter->animatedValue, 0);
    EXPECT_LT(counter->animatedValue, 100);
    EXPECT_EQ(label->text(), "Score: " + std::to_string(counter->animatedValue));
    EXPECT_FLOAT_EQ(LabelScale(), 1.1f) << "grown in 0.15 s and held while rolling";
    Run(0.3);  // 0.6 s: the roll is over, the label shrinks back
    EXPECT_EQ(counter->animatedValue, 100);
    EXPECT_EQ(label->text(), "Score: 100");
    EXPECT_GT(LabelScale(), 1.0f);
    EXPECT_LT(LabelScale(), 1.1f);
    Run(0.1);
    EXPECT_FLOAT_EQ(LabelScale(), 1.0f);
}

TEST_F(CounterTest, ASecondSetContinuesFromTheNumberShownAndTheScaleItHas) {
    counter->Initialize(0);
    counter->Set(100);
    Run(0.25);
    const int shown = counter->animatedValue;
    // These bounds keep the later checks meaningful: the number must be clearly between the two
    // ends to show where the second roll starts.
    ASSERT_GT(shown, 10);
    ASSERT_LT(shown, 90);
    counter->Set(0);
    EXPECT_EQ(counter->animatedValue, shown) << "the kill leaves the number where it is";
    EXPECT_FLOAT_EQ(LabelScale(), 1.1f) << "and the label's scale too";
    Frames(1);
    EXPECT_LE(counter->animatedValue, shown);
    // One frame may take away only a little. A roll that started again from 100 would fail the
    // check above, and a jump to 0 would fail this one.
    EXPECT_GT(counter->animatedValue, shown / 2) << "rolling down from the shown number, not from 100";
    Run(0.7);
    EXPECT_EQ(label->text(), "Score: 0");
    EXPECT_FLOAT_EQ(LabelScale(), 1.0f);
}

// Set shows the value at once, without a pulse, in these cases.
struct AtOnceCase {
    const char* name;
    // True when the value already being rolled or slid to is set again; otherwise the test picks a
    // different one.
    bool sameValue;
    // True when the object is switched off in the middle of the animation, before the second Set.
    bool inactive;
};

class CounterAtOnceTest : public CounterTest, public ::testing::WithParamInterface<AtOnceCase> {};

// Both cases interrupt a roll toward 100 after 0.2 s. Setting 100 again finishes it on the spot,
// and setting 40 on an inactive counter shows 40, since no animation could be seen there.
TEST_P(CounterAtOnceTest, SetShowsTheValueAtOnce) {
    counter->Initialize(0);
    counter->Set(100);
    Run(0.2);
    ASSERT_LT(counter->animatedValue, 100);
    const int next = GetParam().sameValue ? 100 : 40;
    if (GetParam().inactive) counter->gameObject().SetActive(false);
    counter->Set(next);
    EXPECT_EQ(label->text(), "Score: " + std::to_string(next));
    EXPECT_FLOAT_EQ(LabelScale(), 1.0f) << "the running pulse is completed";
    // Switched on again so that a leftover roll or pulse would have the chance to run and show
    // itself in the checks below.
    counter->gameObject().SetActive(true);
    Run(0.3);
    EXPECT_EQ(counter->animatedValue, next);
    EXPECT_FLOAT_EQ(LabelScale(), 1.0f) << "no new pulse";
}

INSTANTIATE_TEST_SUITE_P(Cases, CounterAtOnceTest,
                         ::testing::Values(AtOnceCase{"TheValueAlreadyTargeted", true, false},
                                           AtOnceCase{"AnInactiveCounter", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The old roll is finished and not merely paused. Running past its full length shows that it never
// writes over the 7.
TEST_F(CounterTest, InitializeDuringARollCompletesItAndShowsTheNewValue) {
    counter->Initialize(0);
    counter->Set(100);
    Run(0.1);
    counter->Initialize(7);
    EXPECT_EQ(label->text(), "Score: 7");
    EXPECT_FLOAT_EQ(LabelScale(), 1.0f);
    Run(0.8);
    EXPECT_EQ(label->text(), "Score: 7") << "the completed roll does not come back";
}

TEST_F(CounterTest, AMalformedFormatIsShownAsWrittenWithOneWarning) {
    // An unknown argument, a padding of gigabytes, a precision past the limit.
    for (const std::string format : {"{1} coins", "{0:2000000000} coins", "{0:.300} coins"}) {
        SCOPED_TRACE(format);
        // Captured from before the build, and anew for each format, so a warning given at any
        // stage is counted.
        testsupport::LogCapture log;
        Build(format);
        counter->Initialize(3);
        counter->Set(9);
        // The roll writes the label on many frames, yet a single warning is expected, so the
        // counter has to remember that its format is unusable.
        Run(0.7);
        EXPECT_EQ(label->text(), format);
        ASSERT_EQ(log.lines.size(), 1u);
        // rfind with position 0 can match only at the start, so this compares the prefix and
        // leaves the rest of the message open.
        EXPECT_EQ(log.lines[0].rfind("[Counter] '" + format + "' is not a format text", 0), 0u) << log.lines[0];
    }
}

// A bar that counts its ends of slide.
class RecordingBar : public platform::Cloneable<RecordingBar, ProgressBar> {
public:
    int finished = 0;
    // Counting, rather than setting a flag, lets the tests tell one report from two.
    void OnAnimationFinished() override { ++finished; }
};

// A bar on "Bar": slider 0..1, a percentage label and, below, a counter.
class ProgressBarTest : public screentest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        platform::GameObject& object = MakeElement("Bar", *canvas, {600, 60});
        object.SetActive(false);
        slider = &object.AddComponent<platform::Slider>();
        percent = &MakeElement("Percent", object, {100, 60}).AddComponent<platform::Text>();
        platform::GameObject& countObject = MakeElement("Count", object, {100, 60});
        countLabel = &MakeElement("CountLabel", countObject, {100, 60}).AddComponent<platform::Text>();
        countLabel->SetText("{0}");
        shownCount = &countObject.AddComponent<Counter>();
        bar = &object.AddComponent<RecordingBar>();
        // The percentage label is assigned by hand, whereas the slider and the counter are left
        // for the bar to find when it is switched on.
        bar->labelCompleted = platform::Handle<platform::Text>(percent);
        object.SetActive(true);
    }

    platform::Slider* slider = nullptr;
    platform::Text* percent = nullptr;
    platform::Text* countLabel = nullptr;
    Counter* shownCount = nullptr;
    RecordingBar* bar = nullptr;
};

TEST_F(ProgressBarTest, ItFindsItsSliderAndCounter) {
    EXPECT_EQ(bar->slider.Get(), slider);
    EXPECT_EQ(bar->counter.Get(), shownCount);
}

// The end is reported when the slide arrives, not when Set is called, and waiting another half
// second adds no second report.
TEST_F(ProgressBarTest, SetSlidesThenReportsTheEndOnce) {
    bar->Set(0.8f);
    EXPECT_EQ(bar->finished, 0);
    Run(0.25);
    EXPECT_GT(slider->value(), 0.0f);
    EXPECT_LT(slider->value(), 0.8f);
    // The cast drops the fraction, so the label matches the slider's value at that very frame.
    EXPECT_EQ(percent->text(), std::to_string(static_cast<int>(slider->value() * 100.0f)) + "%");
    EXPECT_EQ(bar->finished, 0);
    Run(0.35);
    EXPECT_FLOAT_EQ(slider->value(), 0.8f);
    EXPECT_EQ(percent->text(), "80%");
    EXPECT_EQ(bar->finished, 1);
    Run(0.5);
    EXPECT_EQ(bar->finished, 1);
}

// A new Set kills the running slide without completing it. That leaves one report for two calls,
// unlike the cases shown at once below, where the running slide is completed first.
TEST_F(ProgressBarTest, ASetDuringASlideContinuesFromTheShownValueAndOnlyTheLastSlideEnds) {
    bar->Set(1.0f);
    Run(0.25);
    const float shown = slider->value();
    ASSERT_GT(shown, 0.1f);
    bar->Set(0.2f);
    EXPECT_FLOAT_EQ(slider->value(), shown);
    Frames(1);
    EXPECT_LE(slider->value(), shown);
    EXPECT_GT(slider->value(), 0.2f);
    Run(0.6);
    EXPECT_FLOAT_EQ(slider->value(), 0.2f);
    EXPECT_EQ(bar->finished, 1) << "the killed slide never reports its end";
}

class ProgressBarAtOnceTest : public ProgressBarTest, public ::testing::WithParamInterface<AtOnceCase> {};

// No time runs after the second Set, so both reports come from inside it: one for the slide toward
// 0.6 that it completes and one for itself.
TEST_P(ProgressBarAtOnceTest, SetShowsTheValueAndReportsTheEndInsideTheCall) {
    bar->Set(0.6f);
    Run(0.1);
    const float next = GetParam().sameValue ? 0.6f : 0.3f;
    if (GetParam().inactive) bar->gameObject().SetActive(false);
    bar->Set(next);
    EXPECT_FLOAT_EQ(slider->value(), next);
    EXPECT_EQ(bar->finished, 2) << "the completed slide reports its end, and so does the Set shown at once";
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgressBarAtOnceTest,
                         ::testing::Values(AtOnceCase{"TheValueAlreadyTargeted", true, false},
                                           AtOnceCase{"AnInactiveBar", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The percentage label, truncated toward zero.
struct PercentCase {
    const char* name;
    float value;
    // The slider's maximum, which counts as 100 percent.
    float maximum;
    const char* shown;
};

class ProgressBarPercentTest : public ProgressBarTest, public ::testing::WithParamInterface<PercentCase> {};

// The percentage is the value divided by the maximum, cut to a whole number: 0.999 of 1 gives 99
// and not 100, and 0.5 of 2 gives 25. A full label therefore means a full bar.
TEST_P(ProgressBarPercentTest, ShowsTheWholePercentOfTheMaximum) {
    // Set before Initialize, because the text is computed from the maximum at that moment.
    slider->SetMaxValue(GetParam().maximum);
    bar->Initialize(GetParam().value);
    EXPECT_EQ(percent->text(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Values, ProgressBarPercentTest,
                         ::testing::Values(PercentCase{"AlmostFull", 0.999f, 1.0f, "99%"},
                                           PercentCase{"Full", 1.0f, 1.0f, "100%"},
                                           PercentCase{"Empty", 0.0f, 1.0f, "0%"},
                                           PercentCase{"AThird", 1.0f / 3.0f, 1.0f, "33%"},
                                           PercentCase{"HalfOfAMaximumOfTwo", 0.5f, 2.0f, "25%"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The counter is given the value itself, not the percentage: 2.9 shows as 2, and 7.6 on a scale of
// 10 as 7. In a Set the counter rolls along with the slide but has its target at once.
TEST_F(ProgressBarTest, TheCounterFollowsTheWholePartOfTheValue) {
    bar->Initialize(2.9f);
    EXPECT_EQ(countLabel->text(), "2");
    slider->SetMaxValue(10.0f);
    bar->Set(7.6f);
    EXPECT_EQ(shownCount->CurrentValue, 7);
    Run(0.7);
    EXPECT_EQ(countLabel->text(), "7");
}

// Tables of its own for the bars and counters below, English and German,
// on a device whose language is English; the manager reads them afresh.
class CountersTables {
public:
    // The previous language is saved before it is overwritten. The reset comes last, so the
    // manager loads again with the new table and language in place.
    CountersTables() : previousLanguage_(platform::Device::Info().systemLanguage) {
        resources_.Write("Localization/Counters.tsv",
                         "Key\tEnglish\tGerman\n"
                         "CompletedPctFormat\tDone: {0} pct\t{0} % fertig\n"
                         "ScoreFormat\tPoints: {0}\tPunkte: {0}\n");
        platform::Device::Mutable().systemLanguage = "English";
        LocalizationManager::Reset();
    }
    ~CountersTables() {
        // Drops the loaded tables so that later tests do not see these texts. The table's files go
        // afterwards, when the members are destroyed.
        LocalizationManager::Reset();
        platform::Device::Mutable().systemLanguage = previousLanguage_;
    }
    // A copy would run the destructor twice and reset the manager while the other object is still
    // in use.
    CountersTables(const CountersTables&) = delete;
    CountersTables& operator=(const CountersTables&) = delete;

private:
    testsupport::TempResources resources_;
    std::string previousLanguage_;
};

TEST_F(ProgressBarTest, ThePercentageTextComesFromTheTablesInTheCurrentLanguage) {
    // Held until the end of the test, since its destructor takes the tables away again.
    const CountersTables tables;
    bar->Initialize(0.42f);
    EXPECT_EQ(percent->text(), "Done: 42 pct");
    bar->Set(0.5f);
    Run(0.6);
    EXPECT_EQ(percent->text(), "Done: 50 pct") << "each step of a slide writes it";
    // Index 1 is the second language column, German. The label is not rewritten by the switch
    // itself, so the next line displays a value to see it.
    LocalizationManager::SetLanguage(1);
    bar->Initialize(0.07f);
    EXPECT_EQ(percent->text(), "7 % fertig") << "a language switch is followed at the next display";
}

TEST_F(CounterTest, ItsLabelsTextIsLookedUpInTheTablesAndAnyOtherTextStandsAsWritten) {
    const CountersTables tables;
    // The label's text is looked up when the counter is built, so the counter from SetUp, made
    // before these tables, would not show the translation.
    Build("ScoreFormat");
    EXPECT_EQ(counter->formatString, "Points: {0}");
    counter->Set(25);
    Run(0.7);
    EXPECT_EQ(label->text(), "Points: 25");
    Build("{0} coins");
    counter->Initialize(3);
    EXPECT_EQ(label->text(), "3 coins") << "no key: the text is its own format";
}

// The level bar: a fraction of the running level's goal.
class LevelProgressBarTest : public screentest::ScreenFixture {
protected:
    // This bar has no percentage label and no counter, so the tests below also show that it works
    // with a slider alone.
    void SetUp() override {
        ScreenFixture::SetUp();
        platform::GameObject& object = MakeElement("LevelBar", *canvas, {600, 60});
        object.SetActive(false);
        slider = &object.AddComponent<platform::Slider>();
        bar = &object.AddComponent<LevelProgressBar>();
        object.SetActive(true);
    }
    platform::Slider* slider = nullptr;
    LevelProgressBar* bar = nullptr;
};

TEST_F(LevelProgressBarTest, ALevelStartEmptiesTheBarAndProgressSlidesItTowardTheGoal) {
    // Starts from a partly filled bar, so the drop to zero at the level start can be seen.
    bar->Initialize(0.7f);
    LevelStarted::Raise(0, 40, 0.1f);
    EXPECT_FLOAT_EQ(bar->requiredProgress, 40.0f);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f) << "at once";
    // The arguments are the gain, the total and the goal. The bar shows total / goal, here 10/40 =
    // 0.25, and 40/40 fills it after the next event.
    LevelProgressAdded::Raise(10, 10, 40);
    Run(0.6);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    LevelProgressAdded::Raise(30, 40, 40);
    Run(0.6);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

// A goal of 0 would make the fraction 5/0, so the bar is shown full instead and a warning is
// logged.
TEST_F(LevelProgressBarTest, ALevelWithoutAGoalShowsTheBarFullWithAWarning) {
    LevelStarted::Raise(0, 0, 0.1f);
    // Capturing starts after the level start, so the one line counted comes from the progress
    // event.
    testsupport::LogCapture log;
    LevelProgressAdded::Raise(5, 5, 0);
    Run(0.6);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("[LevelProgressBar]", 0), 0u);
}

}  // namespace
}  // namespace sr
