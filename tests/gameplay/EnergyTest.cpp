/*
 * Exercises the energy bar and the player it drives: energy falls while the player moves, a
 * warning and then failure follow, and pickups and purchases raise it again. The tests write saved
 * levels before loading a store, then raise LevelStartRequested, which fills the bar and sets the
 * slider's range. A stick input is queued and frames of 0.02 s are run to make the physics steps
 * happen. Speed, boosters and the panel shown after a loss are covered too.
 */
#include <gtest/gtest.h>

#include "foundation/persistence/CapacitySavable.h"
#include "foundation/persistence/EnergySavable.h"
#include "foundation/persistence/SpeedSavable.h"
#include "gameplay/GameController.h"
#include "gameplay/StoreSceneSupport.h"
#include "gameplay/TempLostPanel.h"
#include "platform/core/PlatformCalls.h"
#include "platform/core/Screen.h"
#include "platform/ui/Text.h"

namespace sr::gameplay_test {
namespace {

// Notes, after the player's step, what every physics step did to the energy.
class DrainProbe final : public platform::Component {
public:
    int steps = 0;
    int drains = 0;
    int warningDrain = 0;   // the drain at which the warning had fired
    int failureDrain = 0;   // the drain at which the player stopped
    std::vector<int> drainSteps;
    float lastEnergy = 0.0f;

    void FixedUpdate() override {
        EnergyBar* energy = EnergyBar::instance.Get();
        PlayerController* player = PlayerController::instance.Get();
        // Counting waits until both objects exist and stops for good at the failure, so the
        // recorded numbers keep the state of that moment.
        if (energy == nullptr || player == nullptr || failureDrain != 0) return;
        ++steps;
        // A drain is recognised by a change of the energy since the last step. The test must
        // therefore set lastEnergy to the starting energy first, or the first step would count as
        // a drain.
        if (energy->current != lastEnergy) {
            ++drains;
            drainSteps.push_back(steps);
            lastEnergy = energy->current;
        }
        // Zero stands for not yet, so the number of the drain is noted once, when the flag is
        // first seen.
        if (player->isLowEnergy && warningDrain == 0) warningDrain = drains;
        if (!player->IsAlive) failureDrain = drains;
    }
};

class EnergyTest : public StoreFixture {
protected:
    // The probe is created during loading, and the caller's handle is filled in at that point.
    StoreScene LoadWithProbe(platform::Handle<DrainProbe>& probe) {
        return LoadStore([&probe](platform::Scene& scene, StoreScene&) {
            probe = &scene.CreateObject("Probe").AddComponent<DrainProbe>();
        });
    }
};

TEST_F(EnergyTest, FullEnergyIsPointEightPlusAQuarterPerLevel) {
    EXPECT_FLOAT_EQ(EnergyBar::FullEnergyFor(0), 0.8f);
    EXPECT_FLOAT_EQ(EnergyBar::FullEnergyFor(1), 1.05f);
    EXPECT_FLOAT_EQ(EnergyBar::FullEnergyFor(2), 1.3f);
    EXPECT_FLOAT_EQ(EnergyBar::FullEnergyFor(15), 4.55f);
}

TEST_F(EnergyTest, AtLevelOneADrainComesEverySixthStepWarningAtTheFortySixthFailureAtTheHundredSixteenth) {
    GameState::Default().Get<EnergySavable>().SetValue(1);
    platform::Handle<DrainProbe> probe;
    StoreScene store = LoadWithProbe(probe);
    LevelStartRequested::Raise(0);
    // Sets the probe's starting point after the level start has filled the bar.
    probe->lastEnergy = store.energy->current;
    ASSERT_FLOAT_EQ(store.energy->current, 1.05f);
    ASSERT_FLOAT_EQ(store.slider->maxValue(), 1.05f);
    // Both recorders write into this one list, which is what lets the test check the order between
    // two kinds of event.
    std::vector<std::string> order;
    Recorder<CartNotFull> notFull(&order);
    Recorder<ContentsOfCart> contents(&order);

    // Straight along +z, away from the base.
    platform::Input::QueueStick(glm::vec2(0.0f, 1.0f));
    // The bound ends the test if the failure does not come. At one physics step per frame, 116
    // drains of six steps take 696 frames.
    for (int frame = 0; frame < 1000 && probe->failureDrain == 0; ++frame) Frames(1, 0.02);

    ASSERT_GE(probe->drainSteps.size(), 3u);
    for (std::size_t i = 0; i < probe->drainSteps.size(); ++i) {
        EXPECT_EQ(probe->drainSteps[i], 6 * static_cast<int>(i + 1)) << "drain " << i + 1;
    }
    // With 0.01 per drain, 46 drains take the energy from 1.05 to about 0.59, and 116 take it to
    // about -0.11.
    EXPECT_EQ(probe->warningDrain, 46);
    EXPECT_EQ(probe->failureDrain, 116);
    // Failure comes some way below zero, not at zero; the slider stops at 0 in the meantime.
    EXPECT_LE(store.energy->current, -0.1f);
    EXPECT_FALSE(store.fillArea->activeSelf());
    EXPECT_FLOAT_EQ(store.slider->value(), 0.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"CartNotFull", "ContentsOfCart"}));
    // The stopped player no longer moves, the stick still deflected.
    Frames(3, 0.02);
    EXPECT_EQ(store.player->rb->velocity(), glm::vec3(0.0f));
    // Failure is announced once, although the steps go on with the energy still down.
    EXPECT_EQ(contents.size(), 1u);
}

TEST_F(EnergyTest, NoDrainInsideTheBaseOrWithAFullCartAndTheFirstStepAfterDrainsOnce) {
    GameState::Default().Get<EnergySavable>().SetValue(1);
    StoreScene store = LoadStore();
    LevelStartRequested::Raise(0);
    const float full = store.energy->current;
    platform::Input::QueueStick(glm::vec2(0.0f, 1.0f));

    store.base->isPlayerIn = true;
    // Long enough for five drains at one in six steps, had the player been outside.
    Frames(30, 0.02);
    EXPECT_FLOAT_EQ(store.energy->current, full);
    store.base->isPlayerIn = false;
    Frames(1, 0.02);
    // A drain falls due while the player is in the base and is taken on the first step outside. It
    // is a single one of 0.01, not the five that the time inside would have cost.
    EXPECT_FLOAT_EQ(store.energy->current, full - 0.01f);

    // Set directly, so the cart counts as full without 63 goods being collected.
    store.cart->isFull = true;
    Frames(30, 0.02);
    EXPECT_FLOAT_EQ(store.energy->current, full - 0.01f);
    // A full cart drives a quarter faster, booster or not.
    store.player->speedBoost = 1.25f;
    Frames(1, 0.02);
    // The factor is 1.25 and not 1.25 x 1.25: the booster set above and the full cart do not add
    // up.
    EXPECT_NEAR(store.player->rb->velocity().z, (store.player->speed + 10.0f) * 1.25f, 1e-3f);
}

TEST_F(EnergyTest, AddFillsAShareOfTheMaximumUpToItAndClearsTheWarningAbovePointThree) {
    GameState::Default().Get<EnergySavable>().SetValue(1);
    StoreScene store = LoadStore();
    LevelStartRequested::Raise(0);
    // A quarter of the maximum of 1.05 is 0.2625. From 0.2 that gives 0.4625; from 1.0 it would
    // pass the maximum and stops at 1.05; from 0 it stays below 0.3, so the warning remains.
    const struct {
        float current;
        float expected;
        bool warningCleared;
    } cases[] = {{0.2f, 0.4625f, true}, {1.0f, 1.05f, true}, {0.0f, 0.2625f, false}};
    for (const auto& c : cases) {
        store.energy->current = c.current;
        store.player->isLowEnergy = true;
        store.energy->Add(0.25f);
        EXPECT_FLOAT_EQ(store.energy->current, c.expected) << "from " << c.current;
        EXPECT_FLOAT_EQ(store.slider->value(), c.expected);
        EXPECT_EQ(store.player->isLowEnergy, !c.warningCleared) << "from " << c.current;
    }

    // So close to empty that one decrease hides the fill area. The refill after it has to show the
    // area again, or the bar would go on looking empty.
    store.energy->current = 0.02f;
    store.energy->Decrease(1.0f);
    EXPECT_FALSE(store.fillArea->activeSelf());
    store.energy->Add(0.25f);
    EXPECT_TRUE(store.fillArea->activeSelf());
}

TEST_F(EnergyTest, AnEnergyPurchaseMovesTheEnergyAtOnceAndTheSliderOnlyAtTheStart) {
    StoreScene store = LoadStore();
    LevelStartRequested::Raise(0);
    EXPECT_FLOAT_EQ(store.energy->current, 0.8f);
    // The new level is saved before the event is raised, because the event carries no amount and
    // the bar works from the saved level.
    GameState::Default().Get<EnergySavable>().SetValue(2);
    AddEnergy::Raise();
    EXPECT_FLOAT_EQ(store.energy->current, 1.3f);
    // The slider keeps its old range until the next level start, so for now the energy of 1.3 is
    // larger than the slider can show.
    EXPECT_FLOAT_EQ(store.slider->maxValue(), 0.8f);
    LevelStartRequested::Raise(0);
    EXPECT_FLOAT_EQ(store.slider->maxValue(), 1.3f);
    EXPECT_FLOAT_EQ(store.slider->value(), 1.3f);
}

TEST_F(EnergyTest, SpeedComesFromTheLevelByOneRuleOnCreationAndAnotherAfterAPurchase) {
    EXPECT_NEAR(PlayerController::SpeedOnCreation(1), 3.60606f, 1e-4f);
    EXPECT_NEAR(PlayerController::SpeedOnCreation(15), 12.0909f, 1e-3f);
    // These pairs fit 3 plus half the level, rounded down: 15 gives 3 + 7 = 10, and levels 2 and 3
    // share a speed. On creation the speed rises by about 0.606 per level, with no such steps.
    const std::pair<int, float> purchases[] = {{2, 4.0f}, {3, 4.0f}, {4, 5.0f}, {15, 10.0f}};
    for (const auto& [level, speed] : purchases) EXPECT_EQ(PlayerController::SpeedAfterPurchase(level), speed);

    GameState::Default().Get<SpeedSavable>().SetValue(2);
    StoreScene store = LoadStore();
    EXPECT_NEAR(store.player->speed, 4.2121f, 1e-3f);
    GameState::Default().Get<SpeedSavable>().SetValue(3);
    AddSpeed::Raise();
    // On creation, level 3 would give about 4.82, so 4.0 shows that the purchase rule was used.
    EXPECT_EQ(store.player->speed, 4.0f);
}

TEST_F(EnergyTest, ReleasingTheStickStopsThePlayerAliveOrNotAndBoostersEndAfterTheFirstSecond) {
    StoreScene store = LoadStore();
    platform::Input::QueueStick(glm::vec2(1.0f, 0.0f));
    Frames(2, 0.02);
    EXPECT_GT(store.player->rb->velocity().x, 0.0f);
    EXPECT_TRUE(store.player->animator->GetBool("IsRunning"));

    store.player->AddBoost();
    Run(0.5);
    // A second booster half a second into the first neither raises the factor nor extends it: both
    // are over 1.05 s after the first one.
    store.player->AddBoost();
    EXPECT_FLOAT_EQ(store.player->speedBoost, 1.25f);
    Run(0.55);
    EXPECT_FLOAT_EQ(store.player->speedBoost, 1.0f);

    store.player->IsAlive = false;
    // A player who is not alive no longer drives, so the velocity is set by hand to give the
    // released stick something to stop.
    store.player->rb->SetVelocity(glm::vec3(3.0f, 0.0f, 0.0f));
    platform::Input::QueueStick(glm::vec2(0.0f));
    Frames(2, 0.02);
    EXPECT_EQ(store.player->rb->velocity(), glm::vec3(0.0f));
    EXPECT_FALSE(store.player->animator->GetBool("IsRunning"));
}

TEST_F(EnergyTest, TheLostPanelHidesItselfShowsTheAmountAndClearsThroughTheLevelFlow) {
    std::vector<int> reloads;
    // Sees the platform calls by name and keeps the scene loads. A load without an index would be
    // recorded as -1 and fail the comparison.
    platform::SetPlatformCallObserver([&reloads](std::string_view operation, const nlohmann::ordered_json& args) {
        if (operation == "LoadScene") reloads.push_back(args.value("index", -1));
    });
    platform::Handle<TempLostPanel> panel;
    platform::Handle<platform::Text> label;
    StoreScene store = LoadStore([&](platform::Scene& scene, StoreScene&) {
        // Needed because the panel does not reload the scene itself: clearing it leads to the
        // request the controller makes.
        scene.CreateObject("GameController").AddComponent<GameController>();
        platform::GameObject& object = scene.CreateObject("TempLostPanel");
        // Inactive until the label is assigned, since the panel runs its start-up, and hides
        // itself, once it is activated.
        object.SetActive(false);
        label = &scene.CreateObject("Amount", &object.transform()).AddComponent<platform::Text>();
        panel = &object.AddComponent<TempLostPanel>();
        panel->collectedAmount = label;
        object.SetActive(true);
    });
    EXPECT_FALSE(panel->gameObject().activeSelf());
    // The panel can still be reached through its instance while hidden, which is how it can be
    // filled and shown later.
    EXPECT_EQ(TempLostPanel::instance.Get(), panel.Get());
    panel->Set(12);
    EXPECT_EQ(label->text(), "+ 12");

    // Set by hand so that clearing has a full cart to reset.
    store.cart->isFull = true;
    Recorder<CartNotFull> notFull;
    panel->Clear();
    // Removed before the test ends, because the observer refers to the local list of reloads and
    // must not outlive it.
    platform::SetPlatformCallObserver(nullptr);
    EXPECT_EQ(reloads, std::vector<int>{0}) << "the game controller asked for scene 0 once";
    EXPECT_EQ(notFull.size(), 1u);
    EXPECT_FALSE(store.cart->isFull);
    platform::Screen::Reset();  // the controller kept the screen awake
}

}  // namespace
}  // namespace sr::gameplay_test
