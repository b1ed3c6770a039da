/*
 * Builds a collection screen in code and gives tests the means to drive and inspect it. SetUp
 * clears shared state and starts the journal; a test then adjusts the options, calls Build to
 * write the item list and wire the object tree, and calls Open to raise the request that shows the
 * panel. Stored unlocks and the stored selection can still be set between Build and Open, because
 * the slots are filled at the first opening. The static helpers read the stored state directly, so
 * a test can compare what is saved with what is shown.
 */
#pragma once

#include <string>
#include <vector>

#include "foundation/core/IntVariable.h"
#include "foundation/events/PanelRecords.h"
#include "foundation/persistence/CollectionSavable.h"
#include "foundation/persistence/CurrencySavable.h"
#include "foundation/persistence/GameState.h"
#include "foundation/persistence/ItemFeaturedSavable.h"
#include "meta/collection/Collectible.h"
#include "meta/collection/Collection.h"
#include "meta/collection/CollectionElement.h"
#include "meta/collection/CollectionPanel.h"
#include "meta/collection/CollectionSection.h"
#include "meta/collection/CollectionTab.h"
#include "meta/collection/UnlockRandomCollectibleButton.h"
#include "meta/support/ScreenFixture.h"
#include "platform/ui/ToggleGroup.h"
#include "presentation/TempResources.h"

namespace collectiontest {

// A small collection screen: a Currency section of three slots (under it
// the random unlock button, price 100) and a RewardProgress section of two,
// their tabs in one group, the large display, and a full-screen blocker on
// top. The collection holds Default, Hat and Cap (Currency), Scarf and
// Bowtie (RewardProgress) and Basic (None). The records of the screen are
// journaled with the identifier they carry.
class CollectionScreenFixture : public screentest::ScreenFixture {
protected:
    static constexpr int Price = 100;

    // What Build sets up; change before calling it.
    struct Options {
        // Entry order matters: a section fills its slots with the items of its own type in this
        // order, so Default, Hat and Cap get Currency slots 0, 1 and 2. Basic names no type, reads
        // as None and reaches neither section.
        std::string collectionText = R"({"$type": "ItemCollection", "Templates": [
            {"name": "Default", "type": "Currency", "preview": "Previews/Default"},
            {"name": "Hat", "type": "Currency", "preview": "Previews/Hat"},
            {"name": "Cap", "type": "Currency", "preview": "Previews/Cap"},
            {"name": "Scarf", "type": "RewardProgress", "preview": "Previews/Scarf"},
            {"name": "Bowtie", "type": "RewardProgress", "preview": "Previews/Bowtie"},
            {"name": "Basic", "preview": "Previews/Basic"}]})";
        // The slot count need not match the item count. With 2 slots Cap is left without one; with
        // 3 reward slots for two items the last slot is hidden.
        int currencySlots = 3;
        int rewardSlots = 2;
        // MakeSection compares this with its loop index, so 1 makes Hat's slot the free one, and
        // -1 matches no slot because the index starts at 0.
        int freeCurrencySlot = -1;  // the index of a free slot, -1: none
        int freeRewardSlot = -1;
    };

    // The base goes first because the journal used below is inherited from it. isBlock is static
    // and would otherwise carry over a value from an earlier test.
    void SetUp() override {
        ScreenFixture::SetUp();
        sr::UnlockRandomCollectibleButton::isBlock = false;
        cost.Value = Price;
        // Generic, because both records it serves carry their item in a Collectible field. Going
        // through IdOf lets a record without an item be journaled as "none" instead of
        // dereferencing null.
        auto id = [](const auto& r) { return IdOf(r.Collectible); };
        journal->Watch<sr::CollectionElementFeatured>(id);
        journal->Watch<sr::CollectibleUnlocked>(id);
        journal->Watch<sr::CurrencyItemChanged>([](const sr::CurrencyItemChanged& r) { return r.UniqueId; });
        journal->Watch<sr::CollectionSectionChanged>(
            [](const sr::CollectionSectionChanged& r) { return std::string(sr::ToString(r.Type)); });
        // This record is watched without an identifier, so its journal line is the bare name.
        journal->Watch<sr::BackToHomeRequested>();
    }
    void TearDown() override {
        ScreenFixture::TearDown();
        // Cleared again here so that a test which sets the flag and then stops at a failed
        // assertion does not block tests of other fixtures.
        sr::UnlockRandomCollectibleButton::isBlock = false;
    }

    using UnlockRandomCollectibleButton = sr::UnlockRandomCollectibleButton;

    // Gives "none" for an empty handle, which is how the tests recognise a cleared display or a
    // record without an item. No item in a test collection should therefore be named "none".
    static std::string IdOf(const platform::Handle<sr::Collectible>& c) {
        return c.Get() != nullptr ? c->UniqueId() : std::string("none");
    }

    // Builds the screen (inactive parts first, as a scene builder would) and
    // runs its start-up; the panel stays hidden until Open().
    void Build() {
        // Written before any component exists, so the collection can be found whenever one of them
        // first asks for it.
        resources.Write("Collection/Items.asset.json", options.collectionText);
        panel = &MakePanel<sr::CollectionPanel>("CollectionPanel");
        platform::GameObject& content = Content(*panel).gameObject();

        // The -1 has the same effect as 0 in MakeSlot: the large display is not a free slot.
        featured = &MakeSlot("Featured", content, {0.0f, 600.0f}, -1);
        featured->isFeatured = true;
        panel->featuredElement = featured;

        platform::GameObject& tabs = MakeElement("Tabs", content, {1000.0f, 100.0f}, {0.0f, 300.0f});
        auto& group = tabs.AddComponent<platform::ToggleGroup>();
        currencyTab = &MakeTab("CurrencyTab", tabs, sr::CollectibleType::Currency, -300.0f, group);
        rewardTab = &MakeTab("RewardTab", tabs, sr::CollectibleType::RewardProgress, 300.0f, group);

        currency = &MakeSection("CurrencySection", content, sr::CollectibleType::Currency, options.currencySlots,
                                options.freeCurrencySlot);
        reward = &MakeSection("RewardSection", content, sr::CollectibleType::RewardProgress, options.rewardSlots,
                              options.freeRewardSlot);
        panel->sections = {currency, reward};

        // The button is a child of the Currency section, so hiding that section takes the button
        // with it.
        platform::GameObject& buttonObject =
            MakeControl<platform::Button>("UnlockRandomButton", currency->gameObject(), {0.0f, -350.0f}).gameObject();
        platform::Text& label = MakeElement("Price", buttonObject, {200.0f, 100.0f}).AddComponent<platform::Text>();
        // The label and the overlay lie on top of the button; as raycast targets they would take
        // the taps meant for it.
        label.SetRaycastTarget(false);
        label.SetText("{0}$");
        auto& overlay = MakeStretched("InactiveOverlay", buttonObject).AddComponent<platform::Image>();
        overlay.SetRaycastTarget(false);
        // Added after the tabs and sections so that it lies above them. It stays a raycast target,
        // unlike the other decorations, and must start disabled or it would swallow every tap on
        // the screen.
        blocker = &MakeStretched("InputBlocker", content).AddComponent<platform::Image>();
        blocker->SetEnabled(false);
        button = &buttonObject.AddComponent<UnlockRandomCollectibleButton>();
        button->currencyCost = &cost;
        button->currencyCostLabel = &label;
        button->inactiveOverlay = &overlay;
        button->inputBlocker = blocker;

        // Activation comes after all the wiring above, so start-up code finds the sections, tabs
        // and button complete.
        panel->gameObject().SetActive(true);
        Frames(2);  // start-up, then the end of its Hide(false)
    }

    // Asks for the screen as the home button does and lets it finish showing.
    void Open() {
        sr::CollectionPanelRequested::Raise();
        // Long enough for the showing to finish; the tests expect a fully shown panel right after
        // Open.
        Run(0.3);
    }

    // The slot of `section` holding the item `id`; null when none does.
    static sr::CollectionElement* SlotOf(const sr::CollectionSection& section, const std::string& id) {
        // The null check must come first, since a slot beyond the last item holds an empty handle.
        for (const auto& element : section.elements) {
            if (element->collectible.Get() != nullptr && element->collectible->UniqueId() == id) return element.Get();
        }
        return nullptr;
    }
    // The identifiers of the slots whose border is on.
    std::vector<std::string> Bordered() const {
        // Looks at the border images of the section slots only, Currency before RewardProgress,
        // and leaves out the large display. Slots of a hidden section count too, so a result of
        // just Hat also proves that no border was left on elsewhere.
        std::vector<std::string> found;
        for (const sr::CollectionSection* section : {currency, reward}) {
            for (const auto& element : section->elements) {
                if (element->featuredBorder->enabled()) found.push_back(IdOf(element->collectible));
            }
        }
        return found;
    }
    static int Balance() { return sr::GameState::Default().Get<sr::CurrencySavable>().Value(); }
    static void SetBalance(int value) { sr::GameState::Default().Get<sr::CurrencySavable>().SetValue(value); }
    static std::string Selected() { return sr::GameState::Default().Get<sr::ItemFeaturedSavable>().Value(); }
    static bool IsStoredUnlocked(const std::string& id) {
        return sr::GameState::Default().Get<sr::CollectionSavable>().IsUnlocked(id);
    }
    // The items of `collection` in collection order (the loaded asset).
    static sr::Collectible& Item(const std::string& id) {
        // Searches the whole collection, so it also finds items without a slot, such as Cap when
        // there are two Currency slots. A collection must be loaded, as Instance() is null without
        // one. The returned reference stays valid after the loop because the temporary vector
        // holds handles to the templates, not the items themselves.
        for (const auto& entry : sr::Collection<>::Instance()->Collectibles()) {
            if (entry->UniqueId() == id) return *entry.Get();
        }
        throw std::logic_error("no item " + id);
    }

    Options options;
    testsupport::TempResources resources;
    // The button keeps a pointer to this variable, so a test can change the price through it after
    // Build.
    sr::IntVariable cost;
    // This and the pointers below are null until Build fills them. They refer to objects of the
    // scene and own nothing.
    sr::CollectionPanel* panel = nullptr;
    sr::CollectionElement* featured = nullptr;
    sr::CollectionTab* currencyTab = nullptr;
    sr::CollectionTab* rewardTab = nullptr;
    sr::CollectionSection* currency = nullptr;
    sr::CollectionSection* reward = nullptr;
    UnlockRandomCollectibleButton* button = nullptr;
    platform::Image* blocker = nullptr;

private:
    // An element with its preview, lock icon and border; `free` makes it a free slot.
    sr::CollectionElement& MakeSlot(const std::string& name, platform::GameObject& parent, glm::vec2 position,
                                    int freeFlag) {
        platform::GameObject& object = MakeElement(name, parent, {150.0f, 150.0f}, position);
        // This image stays a raycast target, while the border, preview and lock above it do not,
        // so a tap anywhere on the slot lands on the slot's own object.
        object.AddComponent<platform::Image>();
        auto& border = MakeStretched(name + "Border", object).AddComponent<platform::Image>();
        border.SetRaycastTarget(false);
        border.SetEnabled(false);
        auto& preview = MakeStretched(name + "Preview", object).AddComponent<platform::Image>();
        preview.SetRaycastTarget(false);
        auto& lock = MakeStretched(name + "Lock", object).AddComponent<platform::Image>();
        lock.SetRaycastTarget(false);
        auto& element = object.AddComponent<sr::CollectionElement>();
        element.previewImage = &preview;
        element.lockIcon = &lock;
        element.featuredBorder = &border;
        // Differs from white on purpose: the tests tell a locked preview from an unlocked one by
        // this tint.
        element.lockedColor = {0.5f, 0.5f, 0.5f, 1.0f};
        // Only 1 marks a free slot; 0 and -1 both leave it an ordinary one.
        element.isUnlocked = freeFlag == 1;
        return element;
    }
    sr::CollectionTab& MakeTab(const std::string& name, platform::GameObject& parent, sr::CollectibleType type,
                               float x, platform::ToggleGroup& group) {
        auto& toggle = MakeControl<platform::Toggle>(name, parent, {x, 0.0f});
        toggle.SetGroup(&group);
        auto& tab = toggle.gameObject().AddComponent<sr::CollectionTab>();
        tab.type = type;
        return tab;
    }
    sr::CollectionSection& MakeSection(const std::string& name, platform::GameObject& parent,
                                       sr::CollectibleType type, int slots, int freeSlot) {
        // Both sections get the same place on the screen, which works because only one of them is
        // active once the panel has opened.
        platform::GameObject& object = MakeElement(name, parent, {1000.0f, 800.0f}, {0.0f, -300.0f});
        auto& title = MakeElement(name + "Title", object, {600.0f, 100.0f}, {0.0f, 350.0f}).AddComponent<platform::Text>();
        auto& section = object.AddComponent<sr::CollectionSection>();
        section.type = type;
        section.titleText = &title;
        for (int i = 0; i < slots; ++i) {
            // Slots are 150 wide and 200 apart: indexes 0, 1 and 2 sit at x = -300, -100 and 100.
            // Up to four fit the section's width of 1000; a fifth would be centred on its right
            // edge at 500.
            section.elements.emplace_back(&MakeSlot(name + std::to_string(i), object,
                                                    {-300.0f + 200.0f * static_cast<float>(i), 100.0f},
                                                    i == freeSlot ? 1 : 0));
        }
        return section;
    }
};

}  // namespace collectiontest
