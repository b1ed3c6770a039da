// The collection screen's panel, sections, tabs and elements on a small
// screen of two sections (see CollectionScreenFixture).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/events/PanelRecords.h"
#include "meta/panels/EscapeManager.h"
#include "meta/collection/CollectionScreenFixture.h"
#include "platform/input/Input.h"
#include "services/localization/LocalizationManager.h"

namespace sr {
namespace {

using Lines = std::vector<std::string>;

// Adds a small localization table to the screen and a journal reader that returns only new
// records, so each step of a test can be compared with an exact list.
class CollectionScreenTest : public collectiontest::CollectionScreenFixture {
protected:
    void SetUp() override {
        CollectionScreenFixture::SetUp();
        // Only the Currency title is translated. The RewardProgress key is left out so that a test
        // can see what a missing translation shows.
        resources.Write("Localization/Panels.tsv", "Key\tEnglish\nCollectionSectionCurrency\tFor sale\n");
        // Must follow the write, so that texts are looked up in this table and not in one loaded
        // earlier.
        LocalizationManager::Reset();
    }
    void TearDown() override {
        CollectionScreenFixture::TearDown();
        // Drops the table of this test so that later tests do not see its texts.
        LocalizationManager::Reset();
    }

    // The records of the screen journaled since the last call.
    Lines Taken() {
        // Reading also empties the journal, so a call whose result is ignored serves to discard
        // the records of the preparation. Since the lists are compared whole, an unexpected extra
        // record fails a test just as a missing one does.
        Lines taken;
        for (const std::string& line : Journal()) {
            // rfind with position 0 can match only at the start of the line, which makes this a
            // prefix test. Vibration records are dropped so that the expected lists hold the
            // screen's own records alone.
            if (line.rfind("VibrationRequested", 0) != 0) taken.push_back(line);
        }
        journal->lines.clear();
        return taken;
    }
    // Calls the handler directly, so neither raycasts nor the input blocker play a part and no
    // frame has to run.
    static void Tap(CollectionElement& element) { element.OnPointerClick({}); }
};

TEST_F(CollectionScreenTest, TheFirstOpeningBuildsTheSectionsOnceShowsCurrencyAndFeaturesTheSelectedItem) {
    // Hat is both unlocked and selected. The unlock matters: featuring a locked item raises no
    // CurrencyItemChanged, so the second expected record depends on it.
    GameState::Default().Get<CollectionSavable>().Unlock("Hat");
    GameState::Default().Get<ItemFeaturedSavable>().SetValue("Hat");
    Build();
    EXPECT_FALSE(panel->isInitialized) << "nothing is built before the first opening";
    Open();

    EXPECT_TRUE(panel->isInitialized);
    EXPECT_TRUE(FullyShown(*panel));
    EXPECT_TRUE(currency->gameObject().activeSelf());
    EXPECT_FALSE(reward->gameObject().activeSelf());
    // The record is raised while the request is handled, so it arrives once
    // the slots are filled: the border finds Hat's slot.
    EXPECT_EQ(Taken(), (Lines{"CollectionElementFeatured Hat", "CurrencyItemChanged Hat"}));
    EXPECT_EQ(Bordered(), (Lines{"Hat"}));
    EXPECT_EQ(IdOf(featured->collectible), "Hat");
    EXPECT_EQ(currency->titleText->text(), "For sale");
    EXPECT_EQ(reward->titleText->text(), "CollectionSectionRewardProgress") << "an untranslated key shows itself";

    // Closing and opening again rebuilds nothing and features nothing.
    BackToHomeRequested::Raise();
    Run(0.3);
    EXPECT_TRUE(Hidden(*panel));
    // Discards the BackToHomeRequested raised above, so that the list after reopening shows the
    // effect of the opening alone.
    Taken();
    Open();
    EXPECT_EQ(Taken(), Lines{});
    EXPECT_EQ(Bordered(), (Lines{"Hat"}));
}

TEST_F(CollectionScreenTest, SlotsShowTheirItemsInOrderTintedAndLockedUntilUnlockedAndEmptySlotsGo) {
    options.currencySlots = 2;  // Cap has no slot
    options.rewardSlots = 3;    // one slot stays empty
    Build();
    // Set on the template before the opening. Cap has no slot here, so the effect shows only at
    // the end, when Cap is put into the first slot by hand.
    Item("Cap").SetPreview("Rendered/Cap");
    GameState::Default().Get<CollectionSavable>().Unlock("Default");
    Open();

    // The section keeps all three of its items although it has two slots; the surplus is left out
    // of the slots, not out of the list.
    ASSERT_EQ(currency->collectibles.size(), 3u);
    EXPECT_EQ(IdOf(currency->elements[0]->collectible), "Default");
    EXPECT_EQ(IdOf(currency->elements[1]->collectible), "Hat");
    EXPECT_EQ(SlotOf(*currency, "Cap"), nullptr);

    const CollectionElement& unlocked = *currency->elements[0];
    EXPECT_EQ(unlocked.previewImage->sprite(), "Previews/Default");
    EXPECT_EQ(unlocked.previewImage->color(), glm::vec4(1.0f));
    EXPECT_FALSE(unlocked.lockIcon->gameObject().activeSelf());
    // A reference to the live slot, so the checks after the unlock below read its refreshed state.
    const CollectionElement& locked = *currency->elements[1];
    EXPECT_EQ(locked.previewImage->color(), locked.lockedColor);
    EXPECT_TRUE(locked.lockIcon->gameObject().activeSelf());

    EXPECT_TRUE(reward->elements[1]->gameObject().activeSelf());
    EXPECT_FALSE(reward->elements[2]->gameObject().activeSelf()) << "a slot without an item is hidden";

    // Every slot refreshes on any unlock, and a rendered preview replaces the authored one.
    Item("Hat").Unlock();
    EXPECT_EQ(locked.previewImage->color(), glm::vec4(1.0f));
    EXPECT_FALSE(locked.lockIcon->gameObject().activeSelf());
    // Index 2 is Cap, the item without a slot of its own.
    currency->elements[0]->Initialize(currency->collectibles[2]);
    EXPECT_EQ(currency->elements[0]->previewImage->sprite(), "Rendered/Cap");
}

TEST_F(CollectionScreenTest, TappingALockedItemFeaturesItWithoutSelectingItAndTappingTheFeaturedItemAgainDoesNothing) {
    GameState::Default().Get<CollectionSavable>().Unlock("Default");
    Build();
    Open();
    // Discards the records of the opening, which featured Default.
    Taken();

    Tap(*SlotOf(*currency, "Hat"));
    EXPECT_EQ(Taken(), (Lines{"CollectionElementFeatured Hat"}));
    EXPECT_EQ(Bordered(), (Lines{"Hat"}));
    EXPECT_EQ(IdOf(featured->collectible), "Hat");
    EXPECT_EQ(Selected(), "Default") << "a locked item is not the player's";

    // The stored selection is Default before this tap and before the next one. What differs is the
    // featured item: Hat before this tap, Default before the next, and only this one raises
    // CurrencyItemChanged.
    Tap(*SlotOf(*currency, "Default"));
    EXPECT_EQ(Taken(), (Lines{"CollectionElementFeatured Default", "CurrencyItemChanged Default"}));
    EXPECT_EQ(Bordered(), (Lines{"Default"}));
    EXPECT_EQ(Selected(), "Default");

    // Featured already: the second tap stores nothing and announces no change.
    Tap(*SlotOf(*currency, "Default"));
    EXPECT_EQ(Taken(), (Lines{"CollectionElementFeatured Default"}));

    // The large display ignores its own taps' records and an empty slot's tap raises nothing.
    featured->OnPointerClick({});
    EXPECT_EQ(Taken(), (Lines{"CollectionElementFeatured Default"}));
    EXPECT_EQ(IdOf(featured->collectible), "Default");
}

TEST_F(CollectionScreenTest, ASelectionMatchingNoItemFeaturesNothingUntilAFreeSlotUnlocksAndFeaturesItsItem) {
    // No item has this name, so the opening first features nothing, which the journal shows as
    // "none".
    GameState::Default().Get<ItemFeaturedSavable>().SetValue("Gone");
    // Index 1 is Hat's slot.
    options.freeCurrencySlot = 1;
    Build();
    Open();

    // The order shows that the panel features the stored selection first and the free slot
    // follows. CollectibleUnlocked is watched by the fixture, so its absence from this exact list
    // is a real check.
    EXPECT_EQ(Taken(), (Lines{"CollectionElementFeatured none", "CollectionElementFeatured Hat",
                              "CurrencyItemChanged Hat"}))
        << "silently unlocked: no CollectibleUnlocked";
    EXPECT_TRUE(IsStoredUnlocked("Hat"));
    EXPECT_EQ(Selected(), "Hat");
    EXPECT_EQ(Bordered(), (Lines{"Hat"}));
    EXPECT_EQ(IdOf(featured->collectible), "Hat");
}

TEST_F(CollectionScreenTest, AFreeSlotOfAHiddenSectionUnlocksItsItemButLeavesTheFeaturedItemWhereItIs) {
    GameState::Default().Get<CollectionSavable>().Unlock("Default");
    // Slot 0 of the RewardProgress section is Scarf's. That section is not the one shown at the
    // opening, which is the difference from the test before.
    options.freeRewardSlot = 0;
    Build();
    Open();

    EXPECT_TRUE(IsStoredUnlocked("Scarf"));
    EXPECT_EQ(Taken(), (Lines{"CollectionElementFeatured Default", "CurrencyItemChanged Default"}));
    EXPECT_EQ(Selected(), "Default");
    EXPECT_EQ(Bordered(), (Lines{"Default"}));
    EXPECT_EQ(IdOf(featured->collectible), "Default");
}

TEST_F(CollectionScreenTest, TheCurrencyTabStartsOnSilentlyAndATabSwitchedOnShowsItsSectionAndFeaturesItsFirstItem) {
    Build();
    // Checked before Open: the start-up frames run by Build are enough to set the toggles.
    EXPECT_TRUE(currencyTab->toggle->isOn());
    EXPECT_FALSE(rewardTab->toggle->isOn());
    Open();
    // One record only: there is no CollectionSectionChanged because the starting tab is silent,
    // and no CurrencyItemChanged because Default is locked.
    EXPECT_EQ(Taken(), (Lines{"CollectionElementFeatured Default"})) << "the default selection, still locked";

    TapNow("RewardTab");
    EXPECT_EQ(Taken(), (Lines{"CollectionSectionChanged RewardProgress", "CollectionElementFeatured Scarf"}))
        << "switching the Currency tab off raises nothing";
    EXPECT_FALSE(currency->gameObject().activeSelf());
    EXPECT_TRUE(reward->gameObject().activeSelf());
    EXPECT_EQ(Bordered(), (Lines{"Scarf"}));
    EXPECT_EQ(IdOf(featured->collectible), "Scarf");

    TapNow("CurrencyTab");
    // The section record comes before the featured one, and the first item is featured again
    // although Scarf was showing.
    EXPECT_EQ(Taken(), (Lines{"CollectionSectionChanged Currency", "CollectionElementFeatured Default"}));
    EXPECT_TRUE(currency->gameObject().activeSelf());
    EXPECT_FALSE(reward->gameObject().activeSelf());
}

TEST_F(CollectionScreenTest, ASectionWithoutItemsFeaturesNothingAndTurnsEveryBorderOff) {
    // Without Default in the list the default selection matches nothing, and without a
    // RewardProgress item the second section is empty.
    options.collectionText = R"({"$type": "ItemCollection", "Templates": [{"name": "Hat", "type": "Currency"}]})";
    Build();
    Open();
    // Puts a border on first; otherwise the later check that no border is on would hold without
    // anything being turned off.
    Tap(*SlotOf(*currency, "Hat"));
    ASSERT_EQ(Bordered(), (Lines{"Hat"}));
    Taken();

    TapNow("RewardTab");
    EXPECT_EQ(Taken(), (Lines{"CollectionSectionChanged RewardProgress", "CollectionElementFeatured none"}));
    EXPECT_EQ(Bordered(), Lines{});
    EXPECT_FALSE(featured->gameObject().activeSelf()) << "the large display has nothing to show";
}

TEST_F(CollectionScreenTest, WithoutACollectionTheSectionsAreEmptyAndTheUnlockButtonRemovesItself) {
    options.collectionText = "not a collection";
    // Created before Build so that messages about the unreadable file are captured here.
    testsupport::LogCapture log;
    Build();
    Open();
    EXPECT_TRUE(currency->collectibles.empty());
    EXPECT_TRUE(reward->collectibles.empty());
    for (const auto& element : currency->elements) EXPECT_FALSE(element->gameObject().activeSelf());
    EXPECT_FALSE(button->gameObject().activeSelf());
    // The opening still goes through its usual steps and features an empty handle.
    EXPECT_EQ(Taken(), (Lines{"CollectionElementFeatured none"}));
}

TEST_F(CollectionScreenTest, TheBackKeyClosesTheShownScreenOnlyAndNotWhileARandomUnlockRuns) {
    Build();
    platform::GameObject& keys = scene().CreateObject("Escape");
    keys.AddComponent<EscapeManager>();

    // The key is only queued, so frames have to run before its effect can be seen.
    auto pressBack = [this] {
        platform::Input::QueueKeyDown(platform::Key::Back);
        Frames(2);
    };
    pressBack();
    EXPECT_EQ(Taken(), Lines{}) << "hidden: no answer";

    Open();
    Taken();
    // Set by hand to stand for a running random unlock. The flag is static, and the fixture's
    // TearDown clears it if an assertion ends the test here.
    UnlockRandomCollectibleButton::isBlock = true;
    pressBack();
    EXPECT_EQ(Taken(), Lines{});
    EXPECT_TRUE(FullyShown(*panel));

    // The same key press now works with nothing but the flag changed, which shows that the flag
    // was what held it back.
    UnlockRandomCollectibleButton::isBlock = false;
    pressBack();
    EXPECT_EQ(Taken(), (Lines{"BackToHomeRequested"}));
    Run(0.3);
    EXPECT_TRUE(Hidden(*panel));
}

}  // namespace
}  // namespace sr
