/*
 * Tests the upgrade shop from stored state to visible result, then the price lists it reads and
 * the badge on the collection button. The shop tests write levels and currency into the shared
 * GameState, call Build to load a scene made in code, buy through the shop or a button, and read
 * back state, labels and the journal of raised events. State has to be written before Build,
 * because the shop reads it while the scene loads. Prefs are wiped before and after each scene
 * test, so progress does not carry over from one to the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/core/IntVariable.h"
#include "foundation/events/PanelRecords.h"
#include "foundation/events/ServiceRecords.h"
#include "foundation/events/StoreRunRecords.h"
#include "foundation/persistence/CapacitySavable.h"
#include "foundation/persistence/CollectionSavable.h"
#include "foundation/persistence/CurrencySavable.h"
#include "foundation/persistence/EnergySavable.h"
#include "foundation/persistence/GameState.h"
#include "foundation/persistence/Prefs.h"
#include "foundation/persistence/SpeedSavable.h"
#include "gameplay/Cart.h"
#include "gameplay/PlayerController.h"
#include "gameplay/ShopButtonNotification.h"
#include "gameplay/ShopController.h"
#include "gameplay/ShopData.h"
#include "platform/render/ParticleSystem.h"
#include "presentation/TempResources.h"
#include "presentation/TraceJournal.h"
#include "presentation/feedback/FeedbackEventManager.h"
#include "presentation/feedback/FeedbackPlacementData.h"
#include "support/EngineFixture.h"

namespace sr {
namespace {

using Upgrade = ShopController::Upgrade;

// One entry per level, with level n at index n - 1. The three lists differ at every level, so a
// label that reads the wrong list shows a wrong price: level 1 costs 10, 15 or 12.
const std::vector<int> kEnergyPrices = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150};
const std::vector<int> kCapacityPrices = {15, 25, 35, 45, 55, 65, 75, 85, 95, 105, 115, 125, 135, 145, 155};
const std::vector<int> kSpeedPrices = {12, 22, 32, 42, 52, 62, 72, 82, 92, 102, 112, 122, 132, 142, 152};

// Asked for at each use, so that no reference to the set is kept across a Prefs::DeleteAll.
SavableSet& State() { return GameState::Default(); }
int Currency() { return State().Get<CurrencySavable>().Value(); }
// The order is energy, capacity, speed, as in the price lists, and not that of the shop's numbered
// labels, where speed comes second.
void SetLevels(int energy, int capacity, int speed) {
    State().Get<EnergySavable>().SetValue(energy);
    State().Get<CapacitySavable>().SetValue(capacity);
    State().Get<SpeedSavable>().SetValue(speed);
}

// The shop with its labels, images and buttons, the player (with its
// upgrade particle), the cart and a feedback manager that turns the two
// purchase moments into vibration requests.
class ShopTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // TearDown wipes too; doing it here as well keeps out progress left by anything that ran
        // earlier.
        Prefs::DeleteAll();
        // The shop finds a list by its index: 0 is energy, 1 capacity, 2 speed. Another order here
        // would put prices on the wrong upgrades.
        lists.push_back(MakeList("EnergyPrices", kEnergyPrices));
        lists.push_back(MakeList("CapacityPrices", kCapacityPrices));
        lists.push_back(MakeList("SpeedPrices", kSpeedPrices));
        placement = std::make_unique<FeedbackPlacementData>();
        // The two moments get different vibrations, so the journal line tells which of them was
        // played.
        placement->feedbacks = {{FeedbackEventType::UpgradePurchased, VibrationType::Success, {}},
                                {FeedbackEventType::UpgradeFailed, VibrationType::Failure, {}}};
        journal = std::make_unique<testsupport::TraceJournal>();
        journal->Watch<AddEnergy>();
        journal->Watch<AddCapacity>();
        journal->Watch<AddSpeed>();
        // The formatter adds the kind to the line, as in "VibrationRequested Success"; the three
        // upgrade events above are journaled by name alone.
        journal->Watch<VibrationRequested>([](const VibrationRequested& r) { return std::string(ToString(r.VibrationType)); });
    }
    void TearDown() override {
        // The journal goes first, while the engine whose events it watched is still up.
        journal.reset();
        EngineFixture::TearDown();
        Prefs::DeleteAll();
    }

    // The caller owns the list. The shop gets only a handle to it, so the list has to outlive the
    // scene.
    static std::unique_ptr<ShopData> MakeList(std::string name, std::vector<int> prices) {
        auto list = std::make_unique<ShopData>();
        list->SetName(std::move(name));
        list->prices = std::move(prices);
        return list;
    }

    platform::Text& Label(platform::Scene& scene, const std::string& name) {
        return scene.CreateObject(name).AddComponent<platform::Text>();
    }

    // `withLists`: how many of the three price lists the shop is given.
    void Build(std::size_t withLists = 3) {
        Load([this, withLists](platform::Scene& scene) {
            platform::GameObject& feedback = scene.CreateObject("Feedback");
            // Inactive until the placement data is set, so that the manager does not wake up
            // without it.
            feedback.SetActive(false);
            feedback.AddComponent<FeedbackEventManager>().feedbackPlacementData =
                platform::Handle<FeedbackPlacementData>(placement.get());
            feedback.SetActive(true);

            platform::GameObject& shopObject = scene.CreateObject("Shop");
            shopObject.SetActive(false);
            shop = &shopObject.AddComponent<ShopController>();
            // Lists are handed over from the front, so withLists = 2 leaves out speed, the last
            // one.
            for (std::size_t i = 0; i < withLists; ++i) shop->shopData.emplace_back(lists[i].get());
            // The numbering differs from the list order: 1 is energy, 2 is speed and 3 is
            // capacity. The level labels and images follow the same numbering.
            shop->test1 = &Label(scene, "EnergyPrice");
            shop->test2 = &Label(scene, "SpeedPrice");
            shop->test3 = &Label(scene, "CapacityPrice");
            shop->shopButtonText1 = &Label(scene, "EnergyLevel");
            shop->shopButtonText2 = &Label(scene, "SpeedLevel");
            shop->shopButtonText3 = &Label(scene, "CapacityLevel");
            shop->image1 = &scene.CreateObject("EnergyImage").AddComponent<platform::Image>();
            shop->image2 = &scene.CreateObject("SpeedImage").AddComponent<platform::Image>();
            shop->image3 = &scene.CreateObject("CapacityImage").AddComponent<platform::Image>();
            shop->imageGray = "Shop/Gray";
            shop->buyEnergyButton = &scene.CreateObject("BuyEnergy").AddComponent<platform::Button>();
            shop->buyCapacityButton = &scene.CreateObject("BuyCapacity").AddComponent<platform::Button>();
            shop->buySpeedButton = &scene.CreateObject("BuySpeed").AddComponent<platform::Button>();

            platform::GameObject& playerObject = scene.CreateObject("Player");
            playerObject.SetActive(false);
            PlayerController& player = playerObject.AddComponent<PlayerController>();
            platform::ParticleSystem& particle =
                scene.CreateObject("UpgradeParticle", &playerObject.transform()).AddComponent<platform::ParticleSystem>();
            // With neither autoplay nor looping, a playing particle after a purchase was started
            // by that purchase.
            particle.playOnAwake = false;
            particle.loop = false;
            player.upgradeParticle = &particle;
            upgradeParticle = &particle;
            cart = &scene.CreateObject("Cart", &playerObject.transform()).AddComponent<Cart>();

            // The shop wakes only now, when its fields are set and the player and cart exist in
            // the scene; the player follows.
            shopObject.SetActive(true);
            playerObject.SetActive(true);
        });
        // One frame runs so that work left for the first frame is done before a test looks at the
        // shop.
        Frames(1);
    }

    // This helper and the two below translate an upgrade to the shop's numbered fields, so the
    // tests need not know that speed is 2 and capacity is 3.
    platform::Text* PriceLabel(Upgrade upgrade) const {
        return upgrade == Upgrade::Energy ? shop->test1.Get()
               : upgrade == Upgrade::Capacity ? shop->test3.Get() : shop->test2.Get();
    }
    platform::Text* LevelLabel(Upgrade upgrade) const {
        return upgrade == Upgrade::Energy ? shop->shopButtonText1.Get()
               : upgrade == Upgrade::Capacity ? shop->shopButtonText3.Get() : shop->shopButtonText2.Get();
    }
    platform::Image* Image(Upgrade upgrade) const {
        return upgrade == Upgrade::Energy ? shop->image1.Get()
               : upgrade == Upgrade::Capacity ? shop->image3.Get() : shop->image2.Get();
    }
    // Calls the shop directly instead of pressing a button; the wiring of the buttons has its own
    // test.
    void Buy(Upgrade upgrade) const {
        if (upgrade == Upgrade::Energy) shop->BuyEnergy();
        if (upgrade == Upgrade::Capacity) shop->BuyCapacity();
        if (upgrade == Upgrade::Speed) shop->BuySpeed();
    }

    // These members are destroyed after TearDown has closed the engine, so the scene never holds
    // handles to lists or placement data that are already gone.
    std::vector<std::unique_ptr<ShopData>> lists;
    std::unique_ptr<FeedbackPlacementData> placement;
    std::unique_ptr<testsupport::TraceJournal> journal;
    // The scene owns the objects behind these three pointers. Each Build sets them anew, and they
    // must not be used once their object has been destroyed.
    ShopController* shop = nullptr;
    platform::ParticleSystem* upgradeParticle = nullptr;
    Cart* cart = nullptr;
};

// This array and the next two are read with the same index, so their entries must stay in the same
// order.
const Upgrade kUpgrades[] = {Upgrade::Energy, Upgrade::Capacity, Upgrade::Speed};
const char* const kEvents[] = {"AddEnergy", "AddCapacity", "AddSpeed"};
const std::vector<int>* const kPrices[] = {&kEnergyPrices, &kCapacityPrices, &kSpeedPrices};

TEST_F(ShopTest, TheFirstStartZeroesTheCurrencyAndShowsLevelOneEverywhere) {
    State().Get<CurrencySavable>().SetValue(500);  // energy level still 0: a first start
    Build();
    EXPECT_EQ(Currency(), 0);
    EXPECT_EQ(ShopController::instance.Get(), shop);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ShopController::LevelOf(kUpgrades[i]), 1);
        EXPECT_EQ(PriceLabel(kUpgrades[i])->text(), std::to_string((*kPrices[i])[0]));
        EXPECT_EQ(LevelLabel(kUpgrades[i])->text(), "lvl 1");
        // With the currency at 0 even the first prices are out of reach, so all three labels have
        // the short colour.
        EXPECT_EQ(PriceLabel(kUpgrades[i])->color(), ShopController::ShortColor);
    }
}

// Differs from a first start in that the other levels are stored as well. The shop then repairs
// the energy level to 1 and leaves the 250 and the levels 3 and 2 as they are.
TEST_F(ShopTest, AStoredProgressWithABadEnergyLevelKeepsItsMoneyAndOtherLevels) {
    // The value goes in without quotes, so "2.0" ends up in the stored text as a number with a
    // fraction and not as a string.
    const auto element = [](const char* type, const std::string& value) {
        return std::string("{\"$type\": \"") + type + ", StoreRun\", \"Value\": " + value + "}";
    };
    // The energy element as the stored progress holds it; empty: none at all.
    const char* const energies[] = {"", "0", "-3", "2.0", "-2147483648"};
    for (const std::string energy : energies) {
        SCOPED_TRACE("energy '" + energy + "'");
        std::string text = "[" + element("CurrencySavable", "250") + ", " + element("CapacitySavable", "3") + ", " +
                           element("SpeedSavable", "2");
        if (!energy.empty()) text += ", " + element("EnergySavable", energy);
        Prefs::SetString(GameState::Key, text + "]");
        Prefs::Delete("reload");  // the sets read the stored text again
        // A new capture for each pass, so the count below covers this Build alone.
        testsupport::LogCapture log;
        Build();
        EXPECT_EQ(Currency(), 250);
        EXPECT_EQ(ShopController::LevelOf(Upgrade::Energy), 1);
        EXPECT_EQ(ShopController::LevelOf(Upgrade::Capacity), 3);
        EXPECT_EQ(ShopController::LevelOf(Upgrade::Speed), 2);
        // Counts only lines that mention the energy level; other log lines do not fail the test.
        int named = 0;
        for (const std::string& line : log.lines) named += line.find("energy level") != std::string::npos ? 1 : 0;
        EXPECT_EQ(named, 1) << "one warning names the energy level";
    }
}

TEST_F(ShopTest, ALaterStartKeepsTheCurrencyAndShowsThePriceOfEachCurrentLevel) {
    // Level n shows entry n - 1, so the prices are 30, 25 and 52. The 35 in hand cover the first
    // two but not the speed price.
    SetLevels(3, 2, 5);
    State().Get<CurrencySavable>().SetValue(35);
    Build();
    EXPECT_EQ(Currency(), 35);
    EXPECT_EQ(shop->test1->text(), "30");
    EXPECT_EQ(shop->test3->text(), "25");
    EXPECT_EQ(shop->test2->text(), "52");
    EXPECT_EQ(shop->shopButtonText1->text(), "lvl 3");
    EXPECT_EQ(shop->shopButtonText3->text(), "lvl 2");
    EXPECT_EQ(shop->shopButtonText2->text(), "lvl 5");
    // Only the price above the currency is red.
    EXPECT_NE(shop->test1->color(), ShopController::ShortColor);
    EXPECT_NE(shop->test3->color(), ShopController::ShortColor);
    EXPECT_EQ(shop->test2->color(), ShopController::ShortColor);
}

// The money is given relative to the price, so one table serves all three price lists. After a
// successful purchase that difference is exactly what is left.
struct PurchaseCase {
    const char* name;
    int level;
    int currencyOverPrice;  // currency given: the price at `level` plus this
    bool succeeds;
};

TEST_F(ShopTest, APurchaseNeedsThePriceAtHandAndALevelBelowTheTop) {
    const PurchaseCase cases[] = {
        {"exactly the price leaves nothing", 1, 0, true},
        {"one dollar short", 4, -1, false},
        {"more than enough", 7, 1000, true},
        {"to the top level", 14, 0, true},
        {"at the top level", 15, 1000, false},
    };
    // Every case runs for every upgrade, which makes 15 separate builds within this one test.
    for (int u = 0; u < 3; ++u) {
        for (const PurchaseCase& c : cases) {
            SCOPED_TRACE(testing::Message() << kEvents[u] << ": " << c.name);
            // Removes the levels and money left by the previous case before new ones are written.
            Prefs::DeleteAll();
            SetLevels(1, 1, 1);
            // Only the upgrade under test gets the level of the case. The others start at 1, which
            // the last loop relies on.
            State().Get<EnergySavable>().SetValue(u == 0 ? c.level : 1);
            State().Get<CapacitySavable>().SetValue(u == 1 ? c.level : 1);
            State().Get<SpeedSavable>().SetValue(u == 2 ? c.level : 1);
            const std::vector<int>& prices = *kPrices[u];
            // Level 14 of energy reads index 13, a price of 140. Level 15 still has an entry,
            // though a purchase there is refused.
            const int price = prices[static_cast<std::size_t>(c.level - 1)];
            State().Get<CurrencySavable>().SetValue(price + c.currencyOverPrice);
            Build();
            // Cleared after Build, so that events raised while loading are not taken for part of
            // the purchase.
            journal->lines.clear();

            Buy(kUpgrades[u]);
            const int levelAfter = ShopController::LevelOf(kUpgrades[u]);
            if (c.succeeds) {
                EXPECT_EQ(Currency(), c.currencyOverPrice);
                EXPECT_EQ(levelAfter, c.level + 1);
                // The whole journal is compared, so the order counts: first the upgrade's own
                // event, then the feedback, and nothing else.
                EXPECT_EQ(journal->lines,
                          (std::vector<std::string>{kEvents[u], "VibrationRequested Success"}));
                EXPECT_TRUE(upgradeParticle->isPlaying());
                EXPECT_EQ(LevelLabel(kUpgrades[u])->text(), "lvl " + std::to_string(c.level + 1));
            } else {
                EXPECT_EQ(Currency(), price + c.currencyOverPrice);
                EXPECT_EQ(levelAfter, c.level);
                // A refused purchase raises no upgrade event at all, only the failure feedback.
                EXPECT_EQ(journal->lines, (std::vector<std::string>{"VibrationRequested Failure"}));
                EXPECT_FALSE(upgradeParticle->isPlaying());
            }
            // True for two cases: the purchase that goes from 14 to 15 and the refusal at 15.
            const bool atTop = levelAfter >= 15;
            // The label shows the price of the next purchase. After energy goes from level 1 to 2
            // it reads prices[1], which is 20.
            EXPECT_EQ(PriceLabel(kUpgrades[u])->text(),
                      atTop ? std::string("Max") : std::to_string(prices[static_cast<std::size_t>(levelAfter - 1)]));
            EXPECT_EQ(Image(kUpgrades[u])->sprite(), atTop ? "Shop/Gray" : "");
            if (atTop) EXPECT_EQ(PriceLabel(kUpgrades[u])->color(), ShopController::MaxColor);
            // The other two upgrades are untouched.
            for (int other = 0; other < 3; ++other) {
                if (other != u) EXPECT_EQ(ShopController::LevelOf(kUpgrades[other]), 1);
            }
        }
    }
}

TEST_F(ShopTest, BuyingCapacityRaisesItsEventThenPlaysTheFeedbackThenPopsTheCart) {
    SetLevels(1, 1, 1);
    State().Get<CurrencySavable>().SetValue(100);
    Build();
    journal->lines.clear();
    // The scale before the purchase. Both listeners compare with it at the moment their event
    // arrives, which shows whether the pop had begun by then.
    const glm::vec3 rest = cart->transform().localScale();
    std::vector<bool> cartAtRest;
    // Kept in a named variable because the callback is made from its address, and the same address
    // is needed to remove it again.
    std::function<void(const AddCapacity&)> onCapacity = [&](const AddCapacity&) {
        cartAtRest.push_back(cart->transform().localScale() == rest);
    };
    std::function<void(const VibrationRequested&)> onFeedback = [&](const VibrationRequested&) {
        cartAtRest.push_back(cart->transform().localScale() == rest);
    };
    AddCapacity::AddListener(Callback<AddCapacity>::Of(&onCapacity));
    VibrationRequested::AddListener(Callback<VibrationRequested>::Of(&onFeedback));

    shop->BuyCapacity();
    // Both listeners come off before the local functions they point to go out of scope; a later
    // event would otherwise call into a dead object.
    AddCapacity::RemoveListener(Callback<AddCapacity>::Of(&onCapacity));
    VibrationRequested::RemoveListener(Callback<VibrationRequested>::Of(&onFeedback));

    EXPECT_EQ(journal->lines, (std::vector<std::string>{"AddCapacity", "VibrationRequested Success"}));
    // One entry from each listener: the cart was still at rest during the event and during the
    // feedback, so the pop comes after both.
    EXPECT_EQ(cartAtRest, (std::vector<bool>{true, true}));
    EXPECT_NE(cart->transform().localScale(), rest) << "the pop has started";
    // Enough frames for the pop to run out; the scale must then equal the starting value exactly.
    Frames(30);
    EXPECT_EQ(cart->transform().localScale(), rest);
}

TEST_F(ShopTest, AStoredLevelAboveTheTopIsCutBackToTheTop) {
    // Energy lies above the top of 15, speed exactly on it and capacity below it, so only energy
    // may change.
    SetLevels(20, 2, 15);
    Build();
    EXPECT_EQ(ShopController::LevelOf(Upgrade::Energy), 15);
    EXPECT_EQ(ShopController::LevelOf(Upgrade::Speed), 15);
    EXPECT_EQ(ShopController::LevelOf(Upgrade::Capacity), 2);
    EXPECT_EQ(shop->test1->text(), "Max");
    EXPECT_EQ(shop->test2->text(), "Max");
    EXPECT_EQ(shop->image1->sprite(), "Shop/Gray");
    EXPECT_EQ(shop->image3->sprite(), "");
    // The label written before the cut shows "lvl 20"; the next check corrects it.
    shop->Check();
    EXPECT_EQ(shop->shopButtonText1->text(), "lvl 15");
}

TEST_F(ShopTest, TheButtonsBuyAndAButtonOutlivingTheShopBuysNothing) {
    SetLevels(1, 1, 1);
    State().Get<CurrencySavable>().SetValue(1000);
    Build();
    // Taken before the shop is destroyed, since the button is an object of its own and is pressed
    // again afterwards.
    platform::Button* buySpeed = shop->buySpeedButton.Get();
    ASSERT_TRUE(buySpeed->Press());
    EXPECT_EQ(ShopController::LevelOf(Upgrade::Speed), 2);
    // The first speed price is 12, which leaves 988.
    EXPECT_EQ(Currency(), 1000 - kSpeedPrices[0]);

    scene().Destroy(shop->gameObject());
    // Lets the destruction take effect before the checks.
    Frames(1);
    EXPECT_EQ(ShopController::instance.Get(), nullptr);
    // The 988 left would pay for the next level at 22, so an unchanged level means that the button
    // no longer reaches a shop, not that money was short.
    buySpeed->Press();
    EXPECT_EQ(ShopController::LevelOf(Upgrade::Speed), 2);
    EXPECT_EQ(buySpeed->onClick().listenerCount(), 0u);
}

TEST_F(ShopTest, ResetStatsPutsEveryLevelBackToOneAndTheDeveloperGiftIsAThousand) {
    // Speed starts at the top level, so the reset also has to work from there.
    SetLevels(4, 9, 15);
    State().Get<CurrencySavable>().SetValue(5);
    Build();
    shop->ResetStats();
    for (const Upgrade upgrade : kUpgrades) EXPECT_EQ(ShopController::LevelOf(upgrade), 1);
    shop->Add100Currency();
    // 5 + 1000: the reset before it leaves the currency alone, and the gift is 1000 in spite of
    // the method's name.
    EXPECT_EQ(Currency(), 1005);
}

TEST_F(ShopTest, AMissingOrShortPriceListIsReportedAndTheBuiltInPricesStandIn) {
    testsupport::LogCapture capture;
    // Shortens the capacity list before Build, because the shop looks at its lists while the scene
    // loads.
    lists[1]->prices = {1, 2, 3};
    Build(/*withLists=*/2);  // no speed list at all
    std::vector<std::string> log;
    for (const std::string& line : capture.lines) {
        // Finding the tag at position 0 means that the line starts with it; lines from other
        // components are left out.
        if (line.rfind("[ShopController]", 0) == 0) log.push_back(line);
    }
    // An assertion that ends the test, since the next checks index both entries.
    ASSERT_EQ(log.size(), 2u) << capture.lines.size();
    EXPECT_NE(log[0].find("shopData[1] (capacity) CapacityPrices: prices has 3 entries"), std::string::npos)
        << log[0];
    EXPECT_NE(log[1].find("shopData[2] (speed) is not set"), std::string::npos) << log[1];
    const std::vector<int>& builtIn = ShopData::DefaultPrices();
    // A short list is dropped as a whole: capacity is at level 1, which the three entries would
    // cover, and still shows the built-in price. The intact energy list stays in use.
    EXPECT_EQ(shop->test3->text(), std::to_string(builtIn[0]));
    EXPECT_EQ(shop->test2->text(), std::to_string(builtIn[0]));
    EXPECT_EQ(shop->test1->text(), std::to_string(kEnergyPrices[0]));
}

// PriceAt takes a level counted from 1 and holds it within the list: 16 gives the last price, 150,
// and 0 gives the first, 10.
TEST(ShopDataTest, PriceAtKeepsTheIndexInsideTheList) {
    ShopData data;
    data.prices = kEnergyPrices;
    EXPECT_EQ(data.PriceAt(1), 10);
    EXPECT_EQ(data.PriceAt(15), 150);
    EXPECT_EQ(data.PriceAt(16), 150);
    EXPECT_EQ(data.PriceAt(0), 10);
    data.prices = {5, 6};
    // Level 2 exists in this list, but a list that is too short is not used for any level, so the
    // built-in price comes back instead of 6.
    EXPECT_EQ(data.PriceAt(2), ShopData::DefaultPrices()[1]);
    // The built-in list is what short lists fall back on, so it must itself have the required
    // number of entries.
    ASSERT_EQ(static_cast<int>(ShopData::DefaultPrices().size()), ShopData::RequiredEntries);
}

// The members text is placed inside the asset's JSON object after its type, so a row holds only
// what differs between the files.
struct ShopFileCase {
    const char* name;
    const char* members;
    std::vector<int> prices;  // empty: the built-in prices
    const char* why;          // part of the one warning; null: no warning
};

TEST(ShopDataTest, ABrokenPriceFileIsReportedOnceAndReadAsTheBuiltInPrices) {
    // Entries in the warnings count from 0, so "entry 14" is the fifteenth price. One bad entry
    // rejects the whole list, while 15.0 passes as a whole number and a sixteenth price is kept.
    const ShopFileCase cases[] = {
        {"fifteen prices", R"("prices": [1,2,3,4,5,6,7,8,9,10,11,12,13,14,15])",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, nullptr},
        {"whole numbers written with a fraction", R"("prices": [1,2,3,4,5,6,7,8,9,10,11,12,13,14,15.0,16])",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, nullptr},
        {"fourteen prices", R"("prices": [1,2,3,4,5,6,7,8,9,10,11,12,13,14])", {}, "14 entries, at least 15"},
        {"no prices", R"("cost": 5)", {}, "missing"},
        {"not a list", R"("prices": 100)", {}, "expected an array"},
        {"a fraction", R"("prices": [1,2,3,4,5,6,7,8,9,10,11,12,13,14,15.5])", {}, "entry 14 is not a whole number"},
        {"a text", R"("prices": [1,"2",3,4,5,6,7,8,9,10,11,12,13,14,15])", {}, "entry 1 is not a whole number"},
        {"a negative price", R"("prices": [1,2,3,4,5,6,7,8,9,10,11,12,13,14,-15])", {}, "entry 14 (-15) is out of range"},
    };
    // The warnings are expected here, so they are not echoed; the capture still receives them.
    // Echo is switched back on at the end.
    platform::Log::SetEcho(false, false);
    testsupport::TempResources resources;
    testsupport::LogCapture log;
    for (const ShopFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row writes to the same path, so a cached asset would hide the new file.
        platform::Resources::ClearCache();
        log.lines.clear();
        resources.Write("Shop/Prices.asset.json", std::string(R"({"$type": "ShopData", )") + c.members + "}");
        const ShopData* data = platform::Resources::Load<ShopData>("Shop/Prices");
        // Even a broken file yields an object, one that carries the built-in prices.
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->prices, c.prices.empty() ? ShopData::DefaultPrices() : c.prices);
        if (c.why == nullptr) {
            EXPECT_TRUE(log.lines.empty());
        } else {
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_NE(log.lines[0].find("Shop/Prices.asset.json: prices: "), std::string::npos) << log.lines[0];
            EXPECT_NE(log.lines[0].find(c.why), std::string::npos) << log.lines[0];
        }
    }
    platform::Log::SetEcho(true, false);
}

TEST(ShopDataTest, TheGamesPriceListsRiseOverEveryLevel) {
    platform::Log::SetEcho(false, false);
    testsupport::TempResources resources;
    testsupport::LogCapture log;
    // Switches from files written by the test to the project's own price lists, which must load
    // without a single log line.
    resources.UseProjectResources();
    for (const char* path : {"Shop/EnergyShopData", "Shop/CapacityShopData", "Shop/SpeedShopData"}) {
        SCOPED_TRACE(path);
        const ShopData* data = platform::Resources::Load<ShopData>(path);
        ASSERT_NE(data, nullptr);
        ASSERT_GE(static_cast<int>(data->prices.size()), ShopData::RequiredEntries);
        EXPECT_GT(data->prices.front(), 0);
        // Starts at 1 because each price is compared with the one before it. As the first is above
        // 0, a strict rise makes them all positive.
        for (std::size_t i = 1; i < data->prices.size(); ++i) EXPECT_GT(data->prices[i], data->prices[i - 1]);
    }
    EXPECT_TRUE(log.lines.empty());
    platform::Log::SetEcho(true, false);
}

// The badge over a collection of one locked Currency item (Hat), a reward
// item and a free one, with a collectible costing 200.
class ShopBadgeTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Currency and unlocked items are stored progress, so both are cleared before the test
        // sets its own.
        Prefs::DeleteAll();
        cost.Value = 200;
        resources.Write("Collection/Items.asset.json", R"({"$type": "ItemCollection", "Templates": [
            {"name": "Hat", "type": "Currency"}, {"name": "Crown", "type": "RewardProgress"}, {"name": "Basic"}]})");
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Prefs::DeleteAll();
    }

    void Build(bool withCost = true) {
        Load([this, withCost](platform::Scene& scene) {
            badge = &scene.CreateObject("Badge");
            platform::GameObject& holder = scene.CreateObject("CollectionButton");
            // Inactive until the badge and the cost are set, so the first check made on waking
            // already sees them.
            holder.SetActive(false);
            notification = &holder.AddComponent<ShopButtonNotification>();
            notification->notification = badge;
            if (withCost) notification->currencyCost = &cost;
            holder.SetActive(true);
        });
        Frames(1);
    }

    testsupport::TempResources resources;
    // The notification keeps the address of this member, which stays valid until after TearDown
    // has closed the scene.
    IntVariable cost;
    platform::GameObject* badge = nullptr;
    ShopButtonNotification* notification = nullptr;
};

// When collection is false the item file is removed before the build, so there is nothing to
// unlock however much money there is.
struct BadgeCase {
    const char* name;
    int currency;
    bool hatUnlocked;
    bool collection;
    bool shown;
};

TEST_F(ShopBadgeTest, TheBadgeShowsOnlyWithTheCostAtHandAndACurrencyItemStillLocked) {
    const BadgeCase cases[] = {
        {"exactly the cost, Hat locked", 200, false, true, true},
        {"one short, Hat locked", 199, false, true, false},
        {"plenty, every Currency item unlocked", 10000, true, true, false},
        {"plenty, no collection", 10000, false, false, false},
    };
    for (const BadgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        // Without this the collection parsed for an earlier case could be used again, and removing
        // its file would have no effect.
        platform::Resources::ClearCache();
        // Only SetUp writes this file, so the case without a collection must stay last in the
        // table.
        if (!c.collection) std::filesystem::remove(platform::Resources::Root() / "Collection/Items.asset.json");
        GameState::Default().Get<CurrencySavable>().SetValue(c.currency);
        // Crown stays locked, but it is a reward item and not a Currency one, so it does not keep
        // the badge up.
        if (c.hatUnlocked) GameState::Default().Get<CollectionSavable>().Unlock("Hat");
        Build();
        EXPECT_EQ(badge->activeSelf(), c.shown);
        // Hat is the one item that can qualify. With 199 in hand the list is empty although Hat is
        // still locked, so it holds only what can be paid for now.
        EXPECT_EQ(notification->unlockableCollectibles.size(), c.shown ? 1u : 0u);
    }
}

TEST_F(ShopBadgeTest, AFeaturedItemRechecksTheBadge) {
    GameState::Default().Get<CurrencySavable>().SetValue(500);
    Build();
    ASSERT_TRUE(badge->activeSelf());
    GameState::Default().Get<CollectionSavable>().Unlock("Hat");
    // Unlocking alone leaves the badge as it was; it is the event below that brings the recheck.
    EXPECT_TRUE(badge->activeSelf());
    // The handle is empty, so the recheck has to go by the stored state and not by the featured
    // item.
    CollectionElementFeatured::Raise(platform::Handle<Collectible>());
    EXPECT_FALSE(badge->activeSelf());
}

TEST_F(ShopBadgeTest, WithoutACostTheBadgeStaysHiddenWithOneWarning) {
    testsupport::LogCapture log;
    GameState::Default().Get<CurrencySavable>().SetValue(500);
    Build(/*withCost=*/false);
    // A second check after the one made by Build: the warning must still appear only once.
    CollectionElementFeatured::Raise(platform::Handle<Collectible>());
    EXPECT_FALSE(badge->activeSelf());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("[ShopButtonNotification]"), std::string::npos);
}

}  // namespace
}  // namespace sr
