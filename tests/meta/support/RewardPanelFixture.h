/*
 * Prepares and assembles a reward panel screen that tests can tap and inspect. SetUp extends the
 * inherited feedback placement and journal and writes a small item collection to temporary
 * resources, but builds no panel. A test then calls BuildReward, which creates the object tree
 * from the holder inwards, wires the fields and activates the holder last. The returned pointers
 * refer to objects in the scene, so a test that reloads has to build again and drop the old ones.
 */
#pragma once

#include <string>

#include "foundation/events/ServiceRecords.h"
#include "meta/counters/Counter.h"
#include "meta/panels/CollectibleRewardSubpanel.h"
#include "meta/panels/CurrencyRewardSubpanel.h"
#include "meta/panels/RewardPanel.h"
#include "meta/support/LevelEndPanelsFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/TempResources.h"

namespace screentest {

// The reward panel as the composition root builds it, over a collection of
// the test's own: "Scarf" and "Bowtie" (RewardProgress, with previews
// "Previews/Scarf" and "Previews/Bowtie") and "Hat" (Currency). The
// subpanels are the collectible one first, then the currency one; the
// buttons are named by their fields. The feedback manager plays RewardClaim
// as a HeavyImpact vibration, journaled as "VibrationRequested HeavyImpact".
class RewardPanelFixture : public LevelEndPanelsFixture {
protected:
    void SetUp() override {
        // Has to run first: it creates the placement and the journal used below. The manager
        // loaded there holds a handle to this same placement object, so the entry is added to the
        // data it already refers to.
        LevelEndPanelsFixture::SetUp();
        placement->feedbacks.push_back({sr::FeedbackEventType::RewardClaim, sr::VibrationType::HeavyImpact, {}});
        // The inherited click entry vibrates with Selection, so this formatter turns it into
        // "other"; only HeavyImpact keeps its own name.
        journal->Watch<sr::VibrationRequested>([](const sr::VibrationRequested& r) {
            return r.VibrationType == sr::VibrationType::HeavyImpact ? std::string("HeavyImpact") : std::string("other");
        });
        WriteCollection(R"([
            {"name": "Scarf", "type": "RewardProgress", "preview": "Previews/Scarf"},
            {"name": "Hat", "type": "Currency", "preview": "Previews/Hat"},
            {"name": "Bowtie", "type": "RewardProgress", "preview": "Previews/Bowtie"}
        ])");
    }

    // Pastes `templates` in unescaped as the value of "Templates", so it has to be a complete JSON
    // array, brackets included; "[]" gives a collection without items.
    void WriteCollection(const std::string& templates) {
        resources.Write("Collection/Items.asset.json", R"({"$type": "ItemCollection", "Templates": )" + templates + "}");
    }

    // The reward panel's pieces, valid until the scene is replaced.
    struct Reward {
        sr::RewardPanel* panel = nullptr;
        // Stays null, like preview, when the panel is built without the collectible subpanel.
        sr::CollectibleRewardSubpanel* collectible = nullptr;
        platform::Image* preview = nullptr;
        // Stays null, with its label and animation, when the panel is built without the currency
        // subpanel.
        sr::CurrencyRewardSubpanel* currency = nullptr;
        platform::Text* currencyLabel = nullptr;
        CountingAnimation* currencyAnimation = nullptr;
        platform::Text* locked = nullptr;
        platform::Text* unlocked = nullptr;
    };

    // With `withCollectible` false the panel has the currency subpanel only;
    // with `withCurrency` false the collectible one only.
    Reward BuildReward(bool withCollectible = true, bool withCurrency = true) {
        Reward built;
        built.panel = &MakePanel<sr::RewardPanel>("RewardPanel");
        sr::RewardPanel& panel = *built.panel;
        platform::GameObject& content = Content(panel).gameObject();

        // Both subtitles fill the same box at (0, 700), so their texts and active states, not
        // their positions, tell them apart.
        built.locked = &MakeElement("SubtitleLocked", content, {600, 80}, {0, 700}).AddComponent<platform::Text>();
        built.locked->SetText("locked");
        built.unlocked = &MakeElement("SubtitleUnlocked", content, {600, 80}, {0, 700}).AddComponent<platform::Text>();
        built.unlocked->SetText("unlocked");
        panel.subtitleLockedText = built.locked;
        panel.subtitleUnlockedText = built.unlocked;

        if (withCollectible) {
            auto& sub = Subpanel<sr::CollectibleRewardSubpanel>("CollectibleSubpanel", content);
            // Content(sub) dereferences the subpanel's content handle, which works here because
            // Subpanel assigns it before returning.
            built.preview = &MakeElement("Preview", Content(sub).gameObject(), {200, 200}, {0, 400})
                                 .AddComponent<platform::Image>();
            built.preview->SetRaycastTarget(false);
            sub.previewImage = built.preview;
            // The panel's holder above is still inactive, so this only marks the subpanel as
            // active; it becomes active in the hierarchy when the panel is activated at the end.
            sub.gameObject().SetActive(true);
            built.collectible = &sub;
            panel.subpanels.emplace_back(&sub);
        }
        if (withCurrency) {
            auto& sub = Subpanel<sr::CurrencyRewardSubpanel>("CurrencySubpanel", content);
            platform::GameObject& subContent = Content(sub).gameObject();
            platform::GameObject& counterObject = MakeElement("RewardCounter", subContent, {300, 100}, {0, 400});
            // The Counter added below is handed no pointer to this label; being a child of the
            // counter's object is the only link made between them.
            built.currencyLabel =
                &MakeElement("RewardCounterText", counterObject, {300, 100}).AddComponent<platform::Text>();
            built.currencyLabel->SetText("{0}");
            sub.currencyCounter = &counterObject.AddComponent<sr::Counter>();
            built.currencyAnimation =
                &MakeElement("RewardCoins", subContent, {100, 100}, {0, 550}).AddComponent<CountingAnimation>();
            sub.currencyAnimation = built.currencyAnimation;
            sub.gameObject().SetActive(true);
            built.currency = &sub;
            panel.subpanels.emplace_back(&sub);
        }

        // Groups are 100 units high and 200 apart, which leaves 100 units free between neighbours,
        // so a tap on one button cannot land on the next. Each button sits at its group's origin
        // and moves with it.
        panel.claimRewardButtonGroup = Group("claimRewardButtonGroup", content, {0, -200});
        panel.claimRewardButton =
            &MakeControl<platform::Button>("claimRewardButton", panel.claimRewardButtonGroup->gameObject());
        panel.claimRewardButtonBasicGroup = Group("claimRewardButtonBasicGroup", content, {0, -400});
        panel.claimRewardBasicButton =
            &MakeControl<platform::Button>("claimRewardBasicButton", panel.claimRewardButtonBasicGroup->gameObject());
        panel.declineRewardButtonGroup = Group("declineRewardButtonGroup", content, {0, -600});
        panel.declineRewardButton =
            &MakeControl<platform::Button>("declineRewardButton", panel.declineRewardButtonGroup->gameObject());
        // Comes last so that the panel first becomes active with its subpanel list and button
        // fields complete.
        panel.gameObject().SetActive(true);
        return built;
    }

    // Held by value, so it exists before SetUp writes the collection and lasts until after
    // TearDown.
    testsupport::TempResources resources;

private:
    // A subpanel under `parent`: its content stretched over it, without a
    // backdrop, so the reward panel's buttons stay reachable.
    template <class TSubpanel>
    TSubpanel& Subpanel(const std::string& name, platform::GameObject& parent) {
        platform::GameObject& holder = MakeStretched(name, parent);
        // Switched off before the component is added, so the subpanel does not become active with
        // its fields unset. The caller fills the remaining fields and then activates the holder.
        holder.SetActive(false);
        platform::GameObject& subContent = MakeStretched(name + "Content", holder);
        auto& group = subContent.AddComponent<platform::CanvasGroup>();
        TSubpanel& subpanel = holder.AddComponent<TSubpanel>();
        subpanel.content = platform::Handle<platform::CanvasGroup>(&group);
        return subpanel;
    }
    // The base class keeps its own Group private, so this class needs one it can call.
    platform::CanvasGroup* Group(const std::string& name, platform::GameObject& parent, glm::vec2 position) {
        return &MakeElement(name, parent, {200, 100}, position).AddComponent<platform::CanvasGroup>();
    }
};

}  // namespace screentest
