#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "foundation/core/CurveVariable.h"
#include "foundation/core/FloatVariable.h"
#include "foundation/core/IntVariable.h"
#include "foundation/persistence/CapacitySavable.h"
#include "foundation/persistence/EnergySavable.h"
#include "foundation/persistence/GameState.h"
#include "foundation/persistence/SpeedSavable.h"
#include "gameplay/ShopController.h"
#include "meta/counters/Counter.h"
#include "meta/panels/LevelSummaryPanel.h"
#include "meta/panels/LevelTransitionPanel.h"
#include "meta/panels/ReviveButtonCurrency.h"
#include "meta/panels/RevivePanel.h"
#include "meta/support/ScreenFixture.h"
#include "platform/core/Curve.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "presentation/uianimation/UIAnimation.h"

namespace screentest {

// Stands in for the summary's currency effect: counts its plays.
class CountingAnimation : public platform::Cloneable<CountingAnimation, sr::UIAnimation> {
public:
    int plays = 0;
    void Play() override {
        sr::UIAnimation::Play();
        ++plays;
    }
};

// Builds the object trees of the screens that end a level (summary, revive,
// transition) as the composition root would: every field set before the
// holder is activated, the buttons named by their fields so a test taps
// them by name. Each Build... works in the scene being loaded too, so a
// scene builder may call it to rebuild the screen after a reload.
class LevelEndPanelsFixture : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        currencyMultiplier = std::make_unique<sr::FloatVariable>();
        currencyMultiplier->SetName("ScoreToCurrencyMultiplier");
        currencyMultiplier->Value = 1.0f;
        rewardCurve = std::make_unique<sr::CurveVariable>();
        rewardCurve->SetName("ScoreToRewardProgressCurve");
        rewardCurve->Value = platform::Curve::Linear(0.0f, 1.0f, 10.0f, 1.0f);
        reviveCost = std::make_unique<sr::IntVariable>();
        reviveCost->SetName("ReviveCost");
        reviveCost->Value = 100;
        // Whatever ran before starts no transition here; the teardown's
        // Engine::Shutdown empties the carry again.
        platform::Engine::carry().Clear();
    }

    // The summary's pieces, valid until the scene is replaced.
    struct Summary {
        sr::LevelSummaryPanel* panel = nullptr;
        sr::Counter* counter = nullptr;
        platform::Text* counterLabel = nullptr;
        CountingAnimation* animation = nullptr;
    };
    // The level summary on the canvas: its counter (label "{0}"), a counting
    // currency animation, and the three button groups with their buttons
    // ("nextLevelButtonBasic", "multiplyCurrencyButton",
    // "declineCurrencyButton") one above the other. Uses currencyMultiplier
    // and rewardCurve.
    Summary BuildSummary() {
        Summary built;
        built.panel = &MakePanel<sr::LevelSummaryPanel>("LevelSummaryPanel");
        sr::LevelSummaryPanel& panel = *built.panel;
        platform::GameObject& content = Content(panel).gameObject();

        platform::GameObject& counterObject = MakeElement("CurrencyCounter", content, {300, 100}, {0, 400});
        platform::GameObject& label = MakeElement("CurrencyCounterText", counterObject, {300, 100});
        built.counterLabel = &label.AddComponent<platform::Text>();
        built.counterLabel->SetText("{0}");
        built.counter = &counterObject.AddComponent<sr::Counter>();
        built.animation =
            &MakeElement("CurrencyAnimation", content, {100, 100}, {0, 600}).AddComponent<CountingAnimation>();

        panel.nextLevelButtonBasicGroup = Group("nextLevelButtonBasicGroup", content, {0, -200});
        panel.nextLevelButtonBasic =
            &MakeControl<platform::Button>("nextLevelButtonBasic", GroupObject(panel.nextLevelButtonBasicGroup));
        panel.multiplyCurrencyButtonGroup = Group("multiplyCurrencyButtonGroup", content, {0, -400});
        panel.multiplyCurrencyButton =
            &MakeControl<platform::Button>("multiplyCurrencyButton", GroupObject(panel.multiplyCurrencyButtonGroup));
        panel.declineCurrencyButtonGroup = Group("declineCurrencyButtonGroup", content, {0, -600});
        panel.declineCurrencyButton =
            &MakeControl<platform::Button>("declineCurrencyButton", GroupObject(panel.declineCurrencyButtonGroup));

        panel.currencyCounter = built.counter;
        panel.currencyAnimation = built.animation;
        panel.scoreToCurrencyMultiplier = currencyMultiplier.get();
        panel.scoreToRewardProgressMultiplierCurve = rewardCurve.get();
        panel.gameObject().SetActive(true);
        return built;
    }

    // The revive panel: a button group holding "reviveButton",
    // "reviveButtonCurrency" (with its ReviveButtonCurrency and price label
    // authored as `priceFormat`), "declineReviveButton" and
    // "declineReviveButtonBasic". Uses reviveCost.
    sr::RevivePanel& BuildRevive(const std::string& priceFormat = "{0}") {
        sr::RevivePanel& panel = MakePanel<sr::RevivePanel>("RevivePanel");
        platform::GameObject& content = Content(panel).gameObject();
        platform::GameObject& buttons = MakeStretched("buttonGroup", content);
        panel.buttonGroup = &buttons.AddComponent<platform::CanvasGroup>();
        panel.reviveButton = &MakeControl<platform::Button>("reviveButton", buttons, {0, 0});
        panel.reviveButtonCurrency = &MakeControl<platform::Button>("reviveButtonCurrency", buttons, {0, -200});
        panel.declineReviveButton = &MakeControl<platform::Button>("declineReviveButton", buttons, {0, -400});
        panel.declineReviveButtonBasic = &MakeControl<platform::Button>("declineReviveButtonBasic", buttons, {0, -600});
        panel.reviveCost = reviveCost.get();

        platform::GameObject& currencyButton = panel.reviveButtonCurrency->gameObject();
        auto& price = MakeElement("ReviveCostLabel", currencyButton, {200, 100}).AddComponent<platform::Text>();
        price.SetText(priceFormat);
        auto& priceWriter = currencyButton.AddComponent<sr::ReviveButtonCurrency>();
        priceWriter.reviveCost = reviveCost.get();
        priceWriter.reviveCostLabel = &price;
        panel.gameObject().SetActive(true);
        return panel;
    }

    // The transition cover, drawn above everything else on the canvas.
    sr::LevelTransitionPanel& BuildTransition() {
        sr::LevelTransitionPanel& panel = MakePanel<sr::LevelTransitionPanel>("LevelTransitionPanel");
        panel.gameObject().SetActive(true);
        return panel;
    }

    // The upgrade shop, with every upgrade above level 1, so that a reset shows.
    sr::ShopController& BuildShop() {
        sr::SavableSet& state = sr::GameState::Default();
        state.Get<sr::EnergySavable>().SetValue(4);
        state.Get<sr::CapacitySavable>().SetValue(5);
        state.Get<sr::SpeedSavable>().SetValue(6);
        return scene().CreateObject("Shop").AddComponent<sr::ShopController>();
    }

    // Whether a person could tap the element named `name` now.
    bool Tappable(const std::string& name) { return ui().FindTappable(name).ok; }

    std::unique_ptr<sr::FloatVariable> currencyMultiplier;
    std::unique_ptr<sr::CurveVariable> rewardCurve;
    std::unique_ptr<sr::IntVariable> reviveCost;

private:
    platform::CanvasGroup* Group(const std::string& name, platform::GameObject& parent, glm::vec2 position) {
        return &MakeElement(name, parent, {200, 100}, position).AddComponent<platform::CanvasGroup>();
    }
    static platform::GameObject& GroupObject(const platform::Handle<platform::CanvasGroup>& group) {
        return group->gameObject();
    }
};

}  // namespace screentest
