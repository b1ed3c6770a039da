/*
 * Checks a progress bar that slides to the stored reward value and shakes once a slide has ended
 * on exactly full. Build stores a starting value, wires a bar to a slider and a counting shake,
 * and runs one frame. From then on the tests write to savables, let time pass with Run, and read
 * the slider and the shake. The bar is never called directly: it hears each write through the game
 * state.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "foundation/persistence/CurrencySavable.h"
#include "foundation/persistence/GameState.h"
#include "foundation/persistence/RewardProgressSavable.h"
#include "meta/counters/RewardProgressBar.h"
#include "meta/support/ScreenFixture.h"
#include "platform/ui/Slider.h"
#include "presentation/uianimation/UIAnimation.h"

namespace sr {
namespace {

// Stands in for the bar's shake: counts its plays and stops.
class CountingShake : public platform::Cloneable<CountingShake, UIAnimation> {
public:
    int plays = 0;
    int stops = 0;
    // The base call comes first so that isPlaying, which the tests also read, stays true to the
    // real animation; only the count is added.
    void Play() override {
        UIAnimation::Play();
        ++plays;
    }
    void Stop() override {
        UIAnimation::Stop();
        ++stops;
    }
};

RewardProgressSavable& Progress() { return GameState::Default().Get<RewardProgressSavable>(); }

class RewardProgressBarTest : public screentest::ScreenFixture {
protected:
    // A bar on a 0..100 slider with a counting shake, showing `stored`;
    // runs its first frame (the shake's own start stops it once).
    void Build(int stored) {
        // Stored before the bar exists, so the bar finds the value at its start instead of hearing
        // it as a change to slide to.
        Progress().SetValue(stored);
        platform::GameObject& object = MakeElement("RewardProgressBar", *canvas, {600, 60});
        // Kept inactive while it is put together, so the bar does not start before its slider and
        // shakeAnimation are in place.
        object.SetActive(false);
        slider = &object.AddComponent<platform::Slider>();
        slider->SetMaxValue(100.0f);
        shake = &MakeElement("Shake", object, {60, 60}).AddComponent<CountingShake>();
        bar = &object.AddComponent<RewardProgressBar>();
        bar->shakeAnimation = shake;
        object.SetActive(true);
        Frames(1);
        // Drops what the start itself counted; the tests then see only the plays caused by their
        // own changes.
        shake->plays = 0;
        shake->stops = 0;
    }

    platform::Slider* slider = nullptr;
    CountingShake* shake = nullptr;
    RewardProgressBar* bar = nullptr;
};

TEST_F(RewardProgressBarTest, StartsOnTheStoredProgressAndSlidesToEachChange) {
    Build(30);
    EXPECT_FLOAT_EQ(slider->value(), 30.0f) << "at once when it starts";
    Progress().SetValue(70);
    // After 0.25 s the slide is under way; the further 0.35 s makes 0.6 s in all, by which time it
    // has ended.
    Run(0.25);
    EXPECT_GT(slider->value(), 30.0f);
    EXPECT_LT(slider->value(), 70.0f) << "sliding";
    Run(0.35);
    EXPECT_FLOAT_EQ(slider->value(), 70.0f);
    EXPECT_EQ(shake->plays, 0);
}

// The progress a slide ends on, and whether the bar shakes then.
struct ShakeCase {
    const char* name;
    std::vector<int> changes;
    bool shaking;
};
void PrintTo(const ShakeCase& c, std::ostream* os) { *os << c.name; }

class RewardProgressBarShakeTest : public RewardProgressBarTest, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(RewardProgressBarShakeTest, ShakesOnlyWhileTheProgressIsExactlyFull) {
    Build(50);
    for (const int value : GetParam().changes) {
        Progress().SetValue(value);
        // Long enough for each slide to end before the next value, so {100, 40} really reaches
        // full first and the lower value has a running shake to stop.
        Run(0.6);
    }
    EXPECT_EQ(shake->isPlaying, GetParam().shaking);
}

INSTANTIATE_TEST_SUITE_P(Cases, RewardProgressBarShakeTest,
                         ::testing::Values(ShakeCase{"JustShort", {99}, false}, ShakeCase{"Full", {100}, true},
                                           ShakeCase{"FullThenTaken", {100, 0}, false},
                                           ShakeCase{"FullThenLower", {100, 40}, false},
                                           ShakeCase{"AboveTheCap", {101}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardProgressBarTest, TheShakeStartsOnlyWhenTheSlideToFullHasEnded) {
    Build(80);
    Progress().SetValue(100);
    Run(0.3);
    EXPECT_EQ(shake->plays, 0);
    Run(0.3);
    EXPECT_EQ(shake->plays, 1);
}

TEST_F(RewardProgressBarTest, AChangeOfAnotherSavableMakesTheBarLookAgain) {
    // A full progress shown at the start does not shake until something changes.
    Build(100);
    EXPECT_FALSE(shake->isPlaying);
    // Adding 5 to the current amount makes this a real change whatever was stored before. No frame
    // runs before the checks, so the bar must react inside SetValue.
    GameState::Default().Get<CurrencySavable>().SetValue(GameState::Default().Get<CurrencySavable>().Value() + 5);
    EXPECT_TRUE(shake->isPlaying) << "the unchanged value is settled at once, and full";
    EXPECT_FLOAT_EQ(slider->value(), 100.0f);
}

}  // namespace
}  // namespace sr
