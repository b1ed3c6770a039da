/*
 * Builds three screens as object trees in code: the level summary, the revive offer and the cover
 * shown while levels change. Each one starts with a holder from UiKit, gets its widgets, and only
 * then gets the panel component that runs it. The pointers to the widgets go into that component's
 * fields before the holder is switched on, so a new widget must be wired above that last step. The
 * summary and the revive offer share OfferWindow for their backdrop and are afterwards moved
 * beneath the currency display. Design values are loaded on the way, and a missing one leaves a
 * null pointer in the panel.
 */
#include "app/scene/ExitScreensBuilder.h"

#include <algorithm>
#include <string>

#include "app/scene/DesignData.h"
#include "app/scene/RewardScreenBuilder.h"
#include "app/scene/UiKit.h"
#include "foundation/core/CurveVariable.h"
#include "foundation/core/FloatVariable.h"
#include "foundation/core/IntVariable.h"
#include "meta/counters/Counter.h"
#include "meta/panels/LevelSummaryPanel.h"
#include "meta/panels/LevelTransitionPanel.h"
#include "meta/panels/ReviveButtonCurrency.h"
#include "meta/panels/RevivePanel.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/uianimation/UIParticleJumpAnimation.h"
#include "services/localization/LocalizationManager.h"

namespace sr::app {

namespace {

// A revive dearer than this is an authoring slip; a negative one would pay the player.
constexpr int MaxReviveCost = 1'000'000'000;

using platform::GameObject;
// Alpha 1 keeps the cover opaque; a lower value would let the reload show through.
const glm::vec4 Cover{0.98f, 0.76f, 0.2f, 1.0f};

// A button inside a group of its own, which the summary grows or fades in.
// The dimmed screen and the window in its middle that an offer is shown in.
platform::Transform& OfferWindow(platform::Scene& scene, GameObject& holder, const std::string& name,
                                 platform::CanvasGroup*& content) {
    // The group is handed back through `content` because the panel component needs it, while the
    // return value is the window that widgets are placed in. The window is a child of the group,
    // so fading the group fades both.
    content = &UiKit::PanelContent(scene, holder, name, &UiKit::PanelDim);
    GameObject& window = scene.CreateObject(name + "Window", &content->transform());
    // Of the 1080 units of reference width, 940 leaves 70 free on either side.
    UiKit::Place(window, {0.5f, 0.5f}, {0.0f, 60.0f}, {940.0f, 1200.0f});
    window.AddComponent<platform::Image>().SetSprite("Panels/Window");
    return window.transform();
}

// Coins that fly from the summary's amount to the currency display.
UIAnimation* CoinFlight(platform::Scene& scene, platform::Transform& parent, platform::RectTransform& from,
                        const ScenePieces& pieces) {
    GameObject& object = scene.CreateObject("CurrencyJump", &parent);
    // Off while the flight is added and wired, so it first becomes active with its coin, source
    // and destination set.
    object.SetActive(false);
    UiKit::Place(object, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    platform::Image& coin = UiKit::Picture(scene, "FlyingCoin", object.transform(), {0.5f, 0.5f}, {0.0f, 0.0f},
                                           {90.0f, 90.0f}, "Hud/Coin");
    // Scale zero keeps the template coin out of sight while it waits at the centre.
    coin.transform().SetLocalScale(glm::vec3(0.0f));
    auto& flight = object.AddComponent<UIParticleJumpAnimation>();
    flight.particleTemplate = coin.gameObject().GetComponent<platform::RectTransform>();
    flight.source = &from;
    flight.destination = pieces.currencyIcon;
    flight.vibrationsEnabled = true;
    object.SetActive(true);
    return &flight;
}

// Returns the holder's transform so that BuildOffers can reorder it among its siblings.
// pieces.canvas must be set by now, as the holder is created under it.
platform::Transform& BuildSummary(platform::Scene& scene, const ScenePieces& pieces) {
    GameObject& holder = UiKit::PanelHolder(scene, "LevelSummaryPanel", *pieces.canvas.Get());
    platform::CanvasGroup* content = nullptr;
    platform::Transform& window = OfferWindow(scene, holder, "Summary", content);

    UiKit::LocalizedLabel(scene, "SummaryTitle", window, {0.5f, 1.0f}, {0.0f, -140.0f}, {860.0f, 140.0f}, 96.0f,
                          "LevelCompleted");
    GameObject& amount = scene.CreateObject("SummaryCurrency", &window);
    UiKit::Place(amount, {0.5f, 0.5f}, {0.0f, 270.0f}, {600.0f, 160.0f});
    // Kept in a variable because its rectangle is also where the flying coins start.
    platform::Image& coin = UiKit::Picture(scene, "SummaryCoin", amount.transform(), {0.0f, 0.5f}, {70.0f, 0.0f},
                                           {120.0f, 120.0f}, "Hud/Coin");
    platform::Text& label =
        UiKit::Label(scene, "SummaryCurrencyText", amount.transform(), {0.5f, 0.5f}, {60.0f, 0.0f}, {440.0f, 150.0f},
                     110.0f);
    label.SetText(LocalizationManager::Localize("EarningsFormat"));
    // The counter gets no pointer to the label, so the label has to be under the same object, with
    // its format text already set.
    auto& counter = amount.AddComponent<Counter>();
    RewardScreenBuilder::BuildProgressBar(scene, window, 95.0f);

    // The three buttons are stacked with room between them: this one spans 45 to -125, the next
    // -155 to -325 and the last -385 to -495. Changing a height or an offset means checking its
    // neighbours.
    const UiKit::GroupedButton next = UiKit::GroupedTextButton(scene, "nextLevelButtonBasic", window, {0.0f, -40.0f}, {640.0f, 170.0f},
                                       "Panels/Green", "NextLevel");
    const UiKit::GroupedButton multiply = UiKit::GroupedTextButton(scene, "multiplyCurrencyButton", window, {0.0f, -240.0f},
                                           {640.0f, 170.0f}, "Panels/Ad", "MultiplyCurrency");
    const UiKit::GroupedButton decline = UiKit::GroupedTextButton(scene, "declineCurrencyButton", window, {0.0f, -440.0f}, {440.0f, 110.0f},
                                          "Panels/Plain", "NoThanks");

    auto& summary = holder.AddComponent<LevelSummaryPanel>();
    summary.content = content;
    summary.nextLevelButtonBasicGroup = next.group;
    summary.nextLevelButtonBasic = next.button;
    summary.multiplyCurrencyButtonGroup = multiply.group;
    summary.multiplyCurrencyButton = multiply.button;
    summary.declineCurrencyButtonGroup = decline.group;
    summary.declineCurrencyButton = decline.button;
    summary.currencyCounter = &counter;
    // Parented to the content and created after the window, so the coins are drawn over the window
    // yet still fade with the screen.
    summary.currencyAnimation =
        CoinFlight(scene, content->transform(), *coin.gameObject().GetComponent<platform::RectTransform>(), pieces);
    summary.scoreToCurrencyMultiplier = DesignData::Load<FloatVariable>(
        "DesignSetup/Variables/ScoreToCurrencyMultiplier", "the summary shows no earnings");
    summary.scoreToRewardProgressMultiplierCurve = DesignData::Load<CurveVariable>(
        "DesignSetup/Variables/ScoreToRewardMultiplierCurve", "the summary adds no reward progress");
    holder.SetActive(true);
    return holder.transform();
}

platform::Transform& BuildRevive(platform::Scene& scene, const ScenePieces& pieces) {
    GameObject& holder = UiKit::PanelHolder(scene, "RevivePanel", *pieces.canvas.Get());
    platform::CanvasGroup* content = nullptr;
    platform::Transform& window = OfferWindow(scene, holder, "Revive", content);
    IntVariable* cost = DesignData::Load<IntVariable>("LevelFlow/ReviveCost", "the currency revive is free");
    // Both ends of the range are allowed. A cost of -50 becomes 0 and 2,000,000,000 becomes
    // 1,000,000,000; a missing asset skips the check and stays null.
    if (cost != nullptr && (cost->Value < 0 || cost->Value > MaxReviveCost)) {
        const int admitted = std::clamp(cost->Value, 0, MaxReviveCost);
        DesignData::ReportOnce("LevelFlow/ReviveCost", "Value " + std::to_string(cost->Value) + " is outside 0.." +
                                                         std::to_string(MaxReviveCost) + "; " +
                                                         std::to_string(admitted) + " is used");
        // Written back into the loaded variable, not a local copy, because the price label and the
        // panel both hold a pointer to it and must agree. The report above is made first, while
        // the authored value is still there.
        cost->Value = admitted;
    }

    // Clear of the close button in the corner.
    UiKit::LocalizedLabel(scene, "ReviveTitle", window, {0.5f, 1.0f}, {0.0f, -140.0f}, {660.0f, 140.0f}, 96.0f,
                          "ReviveTitle");
    UiKit::LocalizedLabel(scene, "ReviveQuestion", window, {0.5f, 1.0f}, {0.0f, -300.0f}, {860.0f, 110.0f}, 64.0f,
                          "ReviveQuestion");

    GameObject& buttons = scene.CreateObject("ReviveButtons", &window);
    UiKit::Place(buttons, {0.5f, 0.5f}, {0.0f, -120.0f}, {900.0f, 800.0f});
    // One group over the watch, pay and decline buttons lets the panel treat them together.
    auto& group = buttons.AddComponent<platform::CanvasGroup>();
    platform::Transform& root = buttons.transform();
    platform::Button& watch = UiKit::TextButton(scene, "reviveButton", root, {0.5f, 0.5f}, {0.0f, 200.0f},
                                                {640.0f, 170.0f}, "Panels/Ad", "ReviveWatchAd");
    // No text key here: the price label created below is this button's caption.
    platform::Button& pay = UiKit::TextButton(scene, "reviveButtonCurrency", root, {0.5f, 0.5f}, {0.0f, 0.0f},
                                              {640.0f, 170.0f}, "Panels/Green", {});
    platform::Text& price = UiKit::Label(scene, "ReviveCostText", pay.transform(), {0.5f, 0.5f}, {0.0f, 0.0f},
                                         {600.0f, 150.0f}, 76.0f);
    price.SetText(LocalizationManager::Localize("ShopPriceFormat"));
    // Only this button is switched off and on again, so its price component wakes with the cost
    // and label in place.
    pay.gameObject().SetActive(false);
    auto& priceLabel = pay.gameObject().AddComponent<ReviveButtonCurrency>();
    priceLabel.reviveCost = cost;
    priceLabel.reviveCostLabel = &price;
    pay.gameObject().SetActive(true);
    platform::Button& decline = UiKit::TextButton(scene, "declineReviveButton", root, {0.5f, 0.5f},
                                                  {0.0f, -200.0f}, {440.0f, 110.0f}, "Panels/Plain", "NoThanks");
    // A child of the window, not of the button group, so changes to that group leave it alone. It
    // covers 815 to 925 of the window's 940 units, and the title ends at 800.
    platform::Button& close = UiKit::TextButton(scene, "declineReviveButtonBasic", window, {1.0f, 1.0f},
                                                {-70.0f, -70.0f}, {110.0f, 110.0f}, "Panels/Close", {});

    auto& revive = holder.AddComponent<RevivePanel>();
    revive.content = content;
    revive.buttonGroup = &group;
    revive.reviveButton = &watch;
    revive.reviveButtonCurrency = &pay;
    revive.declineReviveButton = &decline;
    revive.declineReviveButtonBasic = &close;
    revive.reviveCost = cost;
    holder.SetActive(true);
    return holder.transform();
}

}  // namespace

// Without a currency display both offers keep the places they were created in.
void ExitScreensBuilder::BuildOffers(platform::Scene& scene, const ScenePieces& pieces) {
    platform::Transform& summary = BuildSummary(scene, pieces);
    platform::Transform& revive = BuildRevive(scene, pieces);
    // Under the currency display: the balance stays visible above the dimmed screen.
    if (platform::Transform* currency = pieces.currencyPanel.Get()) {
        // Read once, before anything moves. With the display at 4, the summary takes 4 and pushes
        // it to 5, then the revive offer takes 5 and pushes it to 6. This counts on both offers
        // standing after the display beforehand.
        const std::size_t index = currency->GetSiblingIndex();
        summary.SetSiblingIndex(index);
        revive.SetSiblingIndex(index + 1);
    }
}

// Nothing here reorders the cover, so it lies above just those screens that were built before this
// call.
void ExitScreensBuilder::BuildTransition(platform::Scene& scene, const ScenePieces& pieces) {
    // Over the whole screen, safe area or not: nothing of the reload shows.
    GameObject& holder = UiKit::PanelHolder(scene, "LevelTransitionPanel", *pieces.canvasRoot.Get());
    platform::CanvasGroup& content = UiKit::PanelContent(scene, holder, "TransitionCover", &Cover);
    UiKit::Picture(scene, "TransitionLogo", content.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {800.0f, 300.0f},
                   "Home/Logo");
    holder.AddComponent<LevelTransitionPanel>().content = &content;
    holder.SetActive(true);
}

}  // namespace sr::app
