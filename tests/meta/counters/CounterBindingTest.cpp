/*
 * Checks how counters, level number labels and the currency panel follow the game's state. The
 * tests change a saved value or raise an event, let frames pass where something rolls or fades,
 * and compare the text or visibility that results. Objects are assembled while inactive and then
 * switched on, so the components start with their labels and settings in place. Much depends on
 * whether a check comes before or after time has run, since that separates values shown at once
 * from animated ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/events/FoundationRecords.h"
#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/PanelRecords.h"
#include "foundation/persistence/CurrencySavable.h"
#include "foundation/persistence/GameSettings.h"
#include "foundation/persistence/GameState.h"
#include "foundation/persistence/LevelIndexSavable.h"
#include "foundation/persistence/PolicyAcceptedSavable.h"
#include "meta/counters/ComboMultiplierCounter.h"
#include "meta/counters/CurrencyCounter.h"
#include "meta/counters/LevelIndexDisplay.h"
#include "meta/counters/LevelIndexDisplaySceneObject.h"
#include "meta/counters/ScoreCounter.h"
#include "meta/panels/CurrencyPanel.h"
#include "meta/support/ScreenFixture.h"
#include "platform/ui/WorldText.h"

namespace sr {
namespace {

class CounterBindingTest : public screentest::ScreenFixture {
protected:
    // A counter of type T on `name`, its label below it authored as "{0}".
    template <class T>
    T& MakeCounter(const std::string& name, platform::GameObject* parent = nullptr) {
        platform::GameObject& object = MakeElement(name, parent != nullptr ? *parent : *canvas, {300, 100});
        // Inactive during assembly, so the counter starts up once its label and format text exist.
        object.SetActive(false);
        MakeElement(name + "Label", object, {300, 100}).AddComponent<platform::Text>().SetText("{0}");
        T& counter = object.AddComponent<T>();
        object.SetActive(true);
        return counter;
    }
    // The inner counter is the label component that the Counter writes to.
    static const std::string& Shown(const Counter& counter) { return counter.counter->text(); }
};

TEST_F(CounterBindingTest, TheCurrencyCounterShowsTheBalanceAndRollsOnEachChange) {
    // Stored before the counter exists, so the first text can come from the saved balance alone
    // and not from a change event.
    GameState::Default().Get<CurrencySavable>().SetValue(250);
    CurrencyCounter& counter = MakeCounter<CurrencyCounter>("Currency");
    EXPECT_EQ(Shown(counter), "250") << "at once on creation";
    GameState::Default().Get<CurrencySavable>().SetValue(300);
    // CurrentValue is the target and jumps to 300 inside the change, while the label is still on
    // its way there.
    EXPECT_EQ(counter.CurrentValue, 300);
    Run(0.2);
    EXPECT_NE(Shown(counter), "300") << "rolling";
    Run(0.5);
    EXPECT_EQ(Shown(counter), "300");
}

// All savables announce changes through the same event, so the currency counter has to filter by
// type. Without the filter a new level index would start a roll or a pulse.
TEST_F(CounterBindingTest, TheCurrencyCounterIgnoresOtherSavables) {
    GameState::Default().Get<CurrencySavable>().SetValue(40);
    CurrencyCounter& counter = MakeCounter<CurrencyCounter>("Currency");
    journal->Watch<SavableChanged>();
    GameState::Default().Get<LevelIndexSavable>().SetValue(1);
    GameState::Default().Get<LevelIndexSavable>().SetValue(9);
    // Proves that change events really were raised; without them the checks below would pass for
    // no reason.
    ASSERT_FALSE(journal->Starting("SavableChanged").empty());
    Run(0.7);
    EXPECT_EQ(counter.CurrentValue, 40);
    EXPECT_EQ(Shown(counter), "40");
    EXPECT_FLOAT_EQ(counter.counter->transform().localScale().x, 1.0f) << "no pulse either";
}

TEST_F(CounterBindingTest, TheScoreCounterRollsToEachTotalAndStartsEachLevelAtZero) {
    ScoreCounter& counter = MakeCounter<ScoreCounter>("Score");
    // The second argument is the running total, and that is what the counter shows: after 10 and
    // then 15 more the target is 25, not 10 + 25.
    ScoreAdded::Raise(10, 10, glm::vec3(0.0f));
    ScoreAdded::Raise(15, 25, glm::vec3(0.0f));
    EXPECT_EQ(counter.CurrentValue, 25);
    Run(0.7);
    EXPECT_EQ(Shown(counter), "25");
    ScoreAdded::Raise(5, 30, glm::vec3(0.0f));
    // Arrives while the roll to 30 is still running. The zero must replace the roll, and the later
    // check makes sure that the roll does not write 30 afterwards.
    LevelStarted::Raise(1, 40, 0.1f);
    EXPECT_EQ(Shown(counter), "0") << "at once";
    Run(0.7);
    EXPECT_EQ(Shown(counter), "0");
}

TEST_F(CounterBindingTest, TheComboBadgeShowsOnlyAMultiplierAboveOne) {
    // The badge is assembled inactive with its counter as a child, so it can find that counter
    // when it is switched on.
    platform::GameObject& badgeObject = MakeElement("Combo", *canvas, {200, 100});
    badgeObject.SetActive(false);
    ComboMultiplierCounter& badge = badgeObject.AddComponent<ComboMultiplierCounter>();
    Counter& counter = MakeCounter<Counter>("ComboCount", &badgeObject);
    badgeObject.SetActive(true);
    ASSERT_EQ(badge.counter.Get(), &counter);

    ComboMultiplierChanged::Raise(3);
    EXPECT_TRUE(badgeObject.activeSelf());
    Run(0.7);
    EXPECT_EQ(Shown(counter), "3");
    // The badge hides itself at 1 but still passes the value on. Its counter is then inactive,
    // cannot roll, and writes the number directly.
    ComboMultiplierChanged::Raise(1);
    EXPECT_FALSE(badgeObject.activeSelf());
    EXPECT_EQ(Shown(counter), "1") << "an inactive counter shows its value at once";
    // The badge has to keep its subscriptions while inactive, otherwise nothing could bring it
    // back after the first hide.
    ComboMultiplierChanged::Raise(2);
    EXPECT_TRUE(badgeObject.activeSelf()) << "still listening while inactive";
    LevelStarted::Raise(0, 40, 0.1f);
    EXPECT_FALSE(badgeObject.activeSelf());
    EXPECT_EQ(Shown(counter), "0");
}

// The level number on either kind of label.
template <class TDisplay>
class LevelIndexDisplayTest : public screentest::ScreenFixture {
protected:
    // Creates the display with its authored text. Offset is set before activation because the
    // display writes its first text then.
    TDisplay& MakeDisplay(const std::string& authored, int offset) {
        platform::GameObject& object = MakeElement("LevelNumber", *canvas, {300, 100});
        object.SetActive(false);
        using Label = std::remove_pointer_t<decltype(std::declval<TDisplay&>().text.Get())>;
        label = &object.AddComponent<Label>();
        label->SetText(authored);
        TDisplay& display = object.AddComponent<TDisplay>();
        display.offset = offset;
        object.SetActive(true);
        return display;
    }
    std::string Shown() const { return label->text(); }

    std::remove_pointer_t<decltype(std::declval<TDisplay&>().text.Get())>* label = nullptr;
};

using DisplayTypes = ::testing::Types<LevelIndexDisplay, LevelIndexDisplaySceneObject>;
// Every typed test below runs once per display type, which holds both to the same behaviour.
TYPED_TEST_SUITE(LevelIndexDisplayTest, DisplayTypes);

TYPED_TEST(LevelIndexDisplayTest, WithoutOffsetTheFirstLevelShowsOne) {
    GameState::Default().Get<LevelIndexSavable>().SetValue(0);
    // The base class depends on the type parameter, so its members are reached through this.
    this->MakeDisplay("{0}", 0);
    EXPECT_EQ(this->Shown(), "1");
}

// The number shown is index + offset + 1: index 4 with offset 1 gives 6. Moving the index to 5
// changes nothing until a transition starts, and then 7 appears.
TYPED_TEST(LevelIndexDisplayTest, ItShowsTheNextLevelWhenTheTransitionStarts) {
    GameState::Default().Get<LevelIndexSavable>().SetValue(4);
    TypeParam& display = this->MakeDisplay("Level {0}", 1);
    EXPECT_EQ(display.key, "Level {0}");
    EXPECT_EQ(this->Shown(), "Level 6");
    GameState::Default().Get<LevelIndexSavable>().SetValue(5);  // the summary advances the index
    EXPECT_EQ(this->Shown(), "Level 6") << "only a transition refreshes it";
    LevelTransitionStarted::Raise();
    EXPECT_EQ(this->Shown(), "Level 7");
}

TYPED_TEST(LevelIndexDisplayTest, ALocalizedFormatReplacesTheKeyAndEnablingRefreshes) {
    GameState::Default().Get<LevelIndexSavable>().SetValue(2);
    TypeParam& display = this->MakeDisplay("LevelKey", 0);
    EXPECT_EQ(this->Shown(), "LevelKey") << "an untranslated key without a placeholder shows itself";
    display.formatString = "Niveau {0}";
    // Switching the component off and on makes it write its text again, now with the new format: 2
    // + 0 + 1 = 3.
    display.SetEnabled(false);
    display.SetEnabled(true);
    EXPECT_EQ(this->Shown(), "Niveau 3");
}

// The currency display's panel.
class CurrencyPanelTest : public screentest::ScreenFixture {
protected:
    void Build(bool policyAccepted) {
        // The setting is stored before the panel is made, so the panel meets it when it starts up.
        GameSettings::Default().Get<PolicyAcceptedSavable>().SetValue(policyAccepted);
        panel = &MakePanel<CurrencyPanel>("CurrencyPanel");
        panel->gameObject().SetActive(true);
        Frames(2);
    }
    CurrencyPanel* panel = nullptr;
};

TEST_F(CurrencyPanelTest, ItIsHiddenUntilThePolicyIsAccepted) {
    Build(false);
    EXPECT_TRUE(Hidden(*panel));
    // The stored setting stays false here, so it is the event that brings the panel up.
    PolicyAccepted::Raise();
    Frames(1);
    EXPECT_TRUE(FullyShown(*panel));
}

// One frame is enough for each change to be complete, which a fade would not manage. A failed
// level brings the panel back too, so it does not depend on winning.
TEST_F(CurrencyPanelTest, ItIsHiddenWhileALevelIsPlayedWithoutAnimation) {
    Build(true);
    EXPECT_TRUE(FullyShown(*panel));
    LevelStarted::Raise(0, 40, 0.1f);
    Frames(1);
    EXPECT_TRUE(Hidden(*panel));
    LevelFinished::Raise(0, LevelResult::Failed, 0);
    Frames(1);
    EXPECT_TRUE(FullyShown(*panel));
}

}  // namespace
}  // namespace sr
