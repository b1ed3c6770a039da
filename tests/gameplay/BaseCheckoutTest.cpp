/*
 * Exercises the checkout: sales raised as events add points at the base, credit money, and drive
 * the stripes, the dollar text and the cash fountain, and a single win follows once the points
 * pass the goal. Apart from the goal's arithmetic, the tests load a store from the shared fixture,
 * raise events by hand and then advance simulated time before reading the result. Points and money
 * are separate sums: points depend on the kind of goods, money on the value carried by the event.
 * Objects added to the store are built in a callback passed to LoadStore.
 */
#include <gtest/gtest.h>

#include "gameplay/CheckoutCash.h"
#include "gameplay/MaterialInterpolation.h"
#include "gameplay/StoreSceneSupport.h"
#include "platform/render/ParticleSystem.h"

namespace sr::gameplay_test {
namespace {

class BaseCheckoutTest : public StoreFixture {
protected:
    // Raises one event per item sold, so count is the number of sales and value the money for a
    // single one. The points a sale adds come from its type, not from value.
    static void Sell(int count, PickupType type, int value = 10) {
        for (int i = 0; i < count; ++i) GetCurrencyFromPack::Raise(value, type);
    }
    // The dollar texts out of the pool and showing now.
    int ShownDolarTexts() const {
        int shown = 0;
        // Hidden copies sit in the pool's queue beside the showing ones, so its length says
        // nothing about what is on screen; the active flag does.
        for (const auto& copy : ObjectPooler::instance->poolDictionary.at("DolarGainText")) {
            if (copy->activeSelf()) ++shown;
        }
        return shown;
    }
    // Reads the value off the base's progress display itself, so a sale that counts but does not
    // refresh the display is noticed.
    static float Stripes(const StoreScene& store) {
        return store.base->progress->GetVector(BaseContainer::StripesProperty).y;
    }
};

TEST_F(BaseCheckoutTest, TheGoalIsPassedWhenSoldPointsExceedEightTenthsOfTheStartCount) {
    // The comparison is strict. Eight of 10 is exactly eight tenths and does not pass, 9 does; for
    // 7 the limit is 5.6, so 5 falls short and 6 passes. A start count of 0 gives a limit of 0,
    // which the first point exceeds.
    const struct {
        int startCount;
        int amount;
        bool passes;
    } cases[] = {{10, 8, false}, {10, 9, true}, {50, 40, false}, {50, 41, true}, {7, 5, false}, {7, 6, true},
                 {0, 1, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(BaseContainer::PassesGoal(c.amount, c.startCount), c.passes)
            << c.amount << " of " << c.startCount;
    }
    // The stripes start at 1.05 and grow in proportion to the share sold. Four of 10 is half of
    // the way to the goal and adds 0.175; at 8 of 10 they reach 1.4, as the next test sees.
    EXPECT_FLOAT_EQ(BaseContainer::StripesFor(0, 10).y, 1.05f);
    EXPECT_FLOAT_EQ(BaseContainer::StripesFor(4, 10).y, 1.225f);
}

TEST_F(BaseCheckoutTest, FoodSalesCountTwoAndTheWinIsCalledOnceWhileMoneyKeepsComingAndScoresAtTheCheckout) {
    startCount = 10;
    StoreScene store = LoadStore();
    Recorder<ScoreAdded> scores;
    EXPECT_FLOAT_EQ(Stripes(store), 1.05f);

    // Four food packs at two points each make 8, which sits on the limit for a start count of 10
    // without passing it. The 25 goes to the money alone.
    Sell(4, PickupType::FoodPack, 25);
    EXPECT_EQ(store.base->amount, 8);
    EXPECT_FLOAT_EQ(Stripes(store), 1.4f);
    // The same wait as after the winning sale below, so a win called with a delay would have shown
    // up here.
    Run(0.6);
    EXPECT_EQ(Wins(), 0);
    EXPECT_TRUE(store.player->IsAlive);

    // The fifth food pack brings the points to 10, past the limit of 8.
    Sell(1, PickupType::FoodPack, 25);
    // IsWin reads false after the goal has been passed, so it must not be taken to mean that the
    // level has been won.
    EXPECT_FALSE(store.base->IsWin);
    EXPECT_FALSE(store.player->IsAlive) << "the level manager's win sequence has begun";
    // Rings count one point each, so the total goes from 10 to 13 although the win has already
    // been called.
    Sell(3, PickupType::Ring, 40);
    EXPECT_EQ(store.base->amount, 13);
    // After the win the display is left alone; money is still credited.
    EXPECT_FLOAT_EQ(Stripes(store), 1.4f);
    EXPECT_EQ(Currency(), 5 * 25 + 3 * 40);
    EXPECT_EQ(store.cart->roundCurrency, 5 * 25 + 3 * 40);
    Run(0.6);
    EXPECT_EQ(Wins(), 1) << "one win, however much more is sold";
    ASSERT_EQ(scores.size(), 1u);
    // The score is 125 + 120 = 245. It includes the rings sold after the winning pack, so it is
    // taken when the win sequence gets that far, not at the moment the goal is passed.
    EXPECT_EQ(scores.records[0].Score, 5 * 25 + 3 * 40);
    // The base's centre, not the counter at its edge nor the origin.
    EXPECT_EQ(scores.records[0].SourcePosition, glm::vec3(20.0f, 0.0f, 0.0f));
}

TEST_F(BaseCheckoutTest, WithoutALevelManagerSalesStillCountAndTheWinIsOnlyWarnedAbout) {
    StoreScene store = LoadStore();
    // Removed after loading but before the sale, so that both steps of the sale that need the
    // manager, reading the start count and calling the win, have to cope without it.
    scene().DestroyImmediate(store.level->gameObject());
    Sell(1, PickupType::Ring, 10);
    EXPECT_EQ(store.base->amount, 1);
    EXPECT_EQ(Currency(), 10);
    EXPECT_FALSE(store.base->IsWin) << "against a start count of nothing the first sale passes the goal";
    // The order matters: the start count is read first and falls back to 0, which makes a single
    // ring pass the goal and leads to the win request.
    EXPECT_EQ(Warnings(), (std::vector<std::string>{
                              "[BaseContainer] Start count read with no level manager in the scene",
                              "[BaseContainer] Win requested with no level manager in the scene"}));
    // The sequence that stops the player belongs to the level manager, so even after the wait the
    // player is still alive.
    Run(0.6);
    EXPECT_EQ(Wins(), 0);
    EXPECT_TRUE(store.player->IsAlive);
}

TEST_F(BaseCheckoutTest, OneDollarTextPerVisitShowingWhatReachedTheCheckoutBeforeTheFirstSale) {
    StoreScene store = LoadStore();
    // Raised directly, without moving the player, to open a visit; a visit allows one dollar text.
    BaseVisited::Raise(store.counter);
    // Differs from the ring's own value of 10, so the text shows which of the two it was given.
    // The sale that shows the amount also sets it back to 0.
    store.base->cartValue = 120;
    Sell(1, PickupType::Ring);
    ASSERT_EQ(ShownDolarTexts(), 1);
    const DolarGainText* shown = nullptr;
    for (const auto& copy : ObjectPooler::instance->poolDictionary.at("DolarGainText")) {
        if (copy->activeSelf()) shown = copy->GetComponent<DolarGainText>();
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Shown(), "120$");
    EXPECT_EQ(store.base->cartValue, 0);
    const glm::vec3 start = store.counter->position() + glm::vec3(0.0f, 10.0f, 0.0f);
    // Its first step ran at once: 4 x 0.02 of the 4-unit rise.
    EXPECT_NEAR(glm::distance(shown->transform().position(), start + glm::vec3(0.0f, 0.32f, 0.0f)), 0.0f, 1e-4f);

    // Further sales in the same visit pay without bringing out a second text.
    Sell(5, PickupType::Ring);
    EXPECT_EQ(ShownDolarTexts(), 1);
    // It rises 4 units in a quarter second and is gone once the second is up.
    Run(0.5);
    EXPECT_NEAR(shown->transform().position().y, start.y + 4.0f, 1e-4f);
    Run(0.6);
    EXPECT_EQ(ShownDolarTexts(), 0);

    // A sale after leaving still pays, but shows nothing until the next visit.
    BaseExit::Raise(store.counter);
    const int before = Currency();
    Sell(1, PickupType::Ring);
    EXPECT_EQ(Currency(), before + 10);
    EXPECT_EQ(ShownDolarTexts(), 0);
    BaseVisited::Raise(store.counter);
    Sell(1, PickupType::Ring);
    EXPECT_EQ(ShownDolarTexts(), 1);
}

TEST_F(BaseCheckoutTest, ThePlayersBodyEnteringTheVolumeRaisesOneVisitAndLeavingOneExit) {
    StoreScene store = LoadStore();
    Recorder<BaseVisited> visits;
    Recorder<BaseExit> exits;
    // The player is moved through the rigidbody and frames are then run, so the visit comes from
    // the physics volume instead of being raised by the test.
    platform::Rigidbody& body = *store.player->rb;
    body.SetPosition(glm::vec3(20.0f, 0.0f, 0.0f));
    Frames(3, 0.02);
    ASSERT_EQ(visits.size(), 1u);
    // The event carries the counter's transform, which is what its listeners receive as the place
    // of the visit.
    EXPECT_EQ(visits.records[0].Container.Get(), store.counter.Get());
    EXPECT_TRUE(store.base->isPlayerIn);
    EXPECT_TRUE(store.base->isVisited);

    // The origin lies outside the volume, 20 units from the base's centre, so this move must give
    // one exit and no further visit.
    body.SetPosition(glm::vec3(0.0f, 0.0f, 0.0f));
    Frames(3, 0.02);
    EXPECT_EQ(visits.size(), 1u);
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_FALSE(store.base->isPlayerIn);
}

TEST_F(BaseCheckoutTest, ThirtySalesInTwoSecondsStartTheFountainOnce) {
    platform::Handle<platform::ParticleSystem> fountain;
    LoadStore([&fountain](platform::Scene& scene, StoreScene&) {
        platform::GameObject& object = scene.CreateObject("Cash");
        // Kept inactive until the effect and the list of fountains are filled in, so that the
        // object starts up with its settings complete.
        object.SetActive(false);
        auto& effect = object.AddComponent<platform::ParticleSystem>();
        effect.playOnAwake = false;
        effect.loop = false;
        effect.duration = 0.1f;
        object.AddComponent<CheckoutCash>().dolarsFountain = {&effect};
        object.SetActive(true);
        fountain = &effect;
    });
    // Taken from the effect itself, so the checks below count bursts whatever size a burst has.
    const int burst = fountain->burstCount;
    // The sales are 0.06 s apart and the last comes 1.74 s after the first, within the first
    // sale's hold of 2 s. A fountain restarted by a later sale would emit more than one burst.
    for (int i = 0; i < 30; ++i) {
        Sell(1, PickupType::Ring);
        Run(1.8 / 30.0);
    }
    EXPECT_EQ(fountain->particlesEmitted(), burst);
    // Every sale's hold ends 2 s after it; the last one frees the fountain.
    Run(2.1);
    Sell(1, PickupType::Ring);
    EXPECT_EQ(fountain->particlesEmitted(), 2 * burst);
}

TEST_F(BaseCheckoutTest, TheWarningPulseRunsOnlyOnAnActiveMeshAndStopsAtTheBase) {
    // The two colours differ in green, 1 against 0, so the green channel alone tells how far the
    // pulse has moved towards red.
    auto normal = std::make_shared<platform::Material>("Normal");
    normal->SetColor(glm::vec4(1.0f, 1.0f, 1.0f, 1.0f));
    auto red = std::make_shared<platform::Material>("Red");
    red->SetColor(glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    platform::Handle<MaterialInterpolation> pulse;
    platform::Handle<platform::MeshRenderer> mesh;
    LoadStore([&](platform::Scene& scene, StoreScene&) {
        platform::GameObject& object = scene.CreateObject("CartBody");
        object.SetActive(false);
        mesh = &object.AddComponent<platform::MeshRenderer>(platform::MeshKind::Cube, normal);
        auto& interpolation = object.AddComponent<MaterialInterpolation>();
        interpolation.startMaterial = normal;
        interpolation.materialRed = red;
        object.SetActive(true);
        pulse = &interpolation;
    });

    // A warning raised while the mesh is inactive is dropped, not kept for later: ten frames after
    // it is shown again the colour is unchanged.
    pulse->gameObject().SetActive(false);
    CartFull::Raise();
    pulse->gameObject().SetActive(true);
    Frames(10, 0.02);
    EXPECT_FLOAT_EQ(mesh->color().g, 1.0f);

    CartFull::Raise();
    Frames(10, 0.02);
    const float reddened = mesh->color().g;
    EXPECT_LT(reddened, 1.0f);
    // About twenty steps towards red, then it turns back to the normal colour.
    Frames(11, 0.02);
    const float reddest = mesh->color().g;
    EXPECT_LT(reddest, reddened);
    // These frames bring the total since the warning to 35, well past the turning point, so green
    // must be rising again.
    Frames(14, 0.02);
    EXPECT_GT(mesh->color().g, reddest);
    // The visit carries an empty handle: the pulse stops on the event itself and does not need to
    // know which base was reached.
    BaseVisited::Raise(platform::Handle<platform::Transform>());
    // Compares the material itself, not its colour: the mesh must be back on the shared one. The
    // last check makes sure that the pulse did not tint that shared material along the way.
    EXPECT_EQ(mesh->sharedMaterial(), normal);
    Frames(5, 0.02);
    EXPECT_EQ(mesh->sharedMaterial(), normal);
    EXPECT_FLOAT_EQ(normal->color().g, 1.0f);
}

}  // namespace
}  // namespace sr::gameplay_test
