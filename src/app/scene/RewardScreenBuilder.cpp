/*
 * Builds two separate pieces: the reward panel, and a progress bar that a caller places in a
 * window of its own. Build makes the window, then two subpanels in the same spot, one for a
 * collectible and one for currency, then the three buttons, and finally hands them to a
 * RewardPanel on the holder. Components that need fields are set up on inactive objects that are
 * switched on afterwards, the subpanels before the holder. The canvas must exist before Build is
 * called.
 */
#include "app/scene/RewardScreenBuilder.h"

#include <string>

#include "app/scene/UiKit.h"
#include "meta/counters/Counter.h"
#include "meta/counters/RewardProgressBar.h"
#include "meta/panels/CollectibleRewardSubpanel.h"
#include "meta/panels/CurrencyRewardSubpanel.h"
#include "meta/panels/RewardPanel.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "presentation/uianimation/UIParticleJumpAnimation.h"
#include "presentation/uianimation/UIShakeAnimation.h"
#include "services/localization/LocalizationManager.h"

namespace sr::app {

namespace {

using platform::GameObject;

// A button inside a group of its own, which the panel grows or fades in.
// A subpanel's holder over the middle of the window, inactive until its
// fields are set, and its content (no backdrop: the buttons below stay reachable).
template <class TSubpanel>
TSubpanel& Subpanel(platform::Scene& scene, const std::string& name, platform::Transform& window,
                    platform::CanvasGroup*& content) {
    // Leaves the holder inactive on return and hands the content group back through the reference:
    // the caller fills the group, sets the subpanel's remaining fields and then has to switch the
    // holder on itself.
    GameObject& holder = scene.CreateObject(name, &window);
    holder.SetActive(false);
    // The box spans 130 - 220 = -90 to 350 about the window's middle, so it ends where the top
    // claim button begins (-170 + 80 = -90).
    UiKit::Place(holder, {0.5f, 0.5f}, {0.0f, 130.0f}, {860.0f, 440.0f});
    content = &UiKit::PanelContent(scene, holder, name + "Content", nullptr);
    TSubpanel& subpanel = holder.AddComponent<TSubpanel>();
    subpanel.content = content;
    return subpanel;
}

CollectibleRewardSubpanel& BuildCollectible(platform::Scene& scene, platform::Transform& window) {
    platform::CanvasGroup* content = nullptr;
    auto& subpanel = Subpanel<CollectibleRewardSubpanel>(scene, "CollectibleRewardSubpanel", window, content);
    platform::Transform& root = content->transform();
    UiKit::LocalizedLabel(scene, "CollectibleRewardTitle", root, {0.5f, 1.0f}, {0.0f, -30.0f}, {800.0f, 70.0f},
                          56.0f, "RewardTitle");
    // Created before the preview and at the same centre, so the preview is drawn over it; at 330
    // against 260 units it reaches 35 units past the picture on each side.
    UiKit::Picture(scene, "CollectibleRewardHalo", root, {0.5f, 0.5f}, {0.0f, -40.0f}, {330.0f, 330.0f},
                   "Reward/Halo");
    // The sprite is the offered item's preview, set when the subpanel opens.
    subpanel.previewImage = &UiKit::Picture(scene, "CollectibleRewardPreview", root, {0.5f, 0.5f}, {0.0f, -40.0f},
                                            {260.0f, 260.0f}, {});
    subpanel.gameObject().SetActive(true);
    return subpanel;
}

CurrencyRewardSubpanel& BuildCurrency(platform::Scene& scene, platform::Transform& window,
                                      const ScenePieces& pieces) {
    platform::CanvasGroup* content = nullptr;
    auto& subpanel = Subpanel<CurrencyRewardSubpanel>(scene, "CurrencyRewardSubpanel", window, content);
    platform::Transform& root = content->transform();
    UiKit::LocalizedLabel(scene, "CurrencyRewardTitle", root, {0.5f, 1.0f}, {0.0f, -30.0f}, {800.0f, 70.0f}, 56.0f,
                          "RewardCurrencyTitle");
    GameObject& amount = scene.CreateObject("CurrencyRewardAmount", &root);
    UiKit::Place(amount, {0.5f, 0.5f}, {0.0f, -40.0f}, {640.0f, 180.0f});
    // Hung from the row's left edge: 80 - 320 puts its centre at -240 and its right side at -165,
    // about where the text's box begins (70 - 240 = -170).
    platform::Image& coin = UiKit::Picture(scene, "CurrencyRewardCoin", amount.transform(), {0.0f, 0.5f},
                                           {80.0f, 0.0f}, {150.0f, 150.0f}, "Hud/Coin");
    platform::Text& label = UiKit::Label(scene, "CurrencyRewardText", amount.transform(), {0.5f, 0.5f},
                                         {70.0f, 0.0f}, {480.0f, 170.0f}, 120.0f);
    label.SetText(LocalizationManager::Localize("EarningsFormat"));
    subpanel.currencyCounter = &amount.AddComponent<Counter>();

    // Coins that fly from the amount to the currency display.
    GameObject& flightObject = scene.CreateObject("RewardCurrencyJump", &root);
    flightObject.SetActive(false);
    UiKit::Place(flightObject, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    platform::Image& flying = UiKit::Picture(scene, "RewardFlyingCoin", flightObject.transform(), {0.5f, 0.5f},
                                             {0.0f, 0.0f}, {90.0f, 90.0f}, "Hud/Coin");
    // Scaled to nothing so that the template itself is not seen at rest while its object stays
    // active.
    flying.transform().SetLocalScale(glm::vec3(0.0f));
    auto& flight = flightObject.AddComponent<UIParticleJumpAnimation>();
    flight.particleTemplate = flying.gameObject().GetComponent<platform::RectTransform>();
    flight.particleCount = 8;
    // The flight starts at the coin picture beside the amount and ends at the icon recorded in
    // pieces, so that icon has to be recorded before this runs.
    flight.source = coin.gameObject().GetComponent<platform::RectTransform>();
    flight.destination = pieces.currencyIcon;
    flight.vibrationsEnabled = true;
    flightObject.SetActive(true);
    subpanel.currencyAnimation = &flight;
    subpanel.gameObject().SetActive(true);
    return subpanel;
}

}  // namespace

void RewardScreenBuilder::Build(platform::Scene& scene, const ScenePieces& pieces) {
    GameObject& holder = UiKit::PanelHolder(scene, "RewardPanel", *pieces.canvas.Get());
    platform::CanvasGroup& content = UiKit::PanelContent(scene, holder, "Reward", &UiKit::PanelDim);
    GameObject& windowObject = scene.CreateObject("RewardWindow", &content.transform());
    UiKit::Place(windowObject, {0.5f, 0.5f}, {0.0f, 60.0f}, {940.0f, 1200.0f});
    windowObject.AddComponent<platform::Image>().SetSprite("Panels/Window");
    platform::Transform& window = windowObject.transform();

    UiKit::LocalizedLabel(scene, "RewardPanelTitle", window, {0.5f, 1.0f}, {0.0f, -110.0f}, {860.0f, 130.0f}, 96.0f,
                          "RewardPanelTitle");
    // The two subtitles share one place, so only one should show at a time: the locked one at
    // first, with the unlocked one's object switched off. The panel is given both.
    platform::Text& locked = UiKit::LocalizedLabel(scene, "subtitleLockedText", window, {0.5f, 1.0f},
                                                   {0.0f, -215.0f}, {860.0f, 80.0f}, 56.0f, "RewardReady");
    platform::Text& unlocked = UiKit::LocalizedLabel(scene, "subtitleUnlockedText", window, {0.5f, 1.0f},
                                                     {0.0f, -215.0f}, {860.0f, 80.0f}, 56.0f, "RewardUnlocked");
    unlocked.SetColor({0.45f, 1.0f, 0.5f, 1.0f});
    unlocked.gameObject().SetActive(false);

    CollectibleRewardSubpanel& collectible = BuildCollectible(scene, window);
    CurrencyRewardSubpanel& currency = BuildCurrency(scene, window, pieces);

    // Group and button are kept as a pair because the panel takes both. The heights leave 20 units
    // between the first two buttons (-250 to -270) and 15 before the last (-420 to -435).
    const UiKit::GroupedButton ad = UiKit::GroupedTextButton(scene, "claimRewardButton", window, {0.0f, -170.0f}, {640.0f, 160.0f}, "Panels/Ad",
                                     "ClaimRewardAd");
    const UiKit::GroupedButton basic = UiKit::GroupedTextButton(scene, "claimRewardBasicButton", window, {0.0f, -345.0f}, {640.0f, 150.0f},
                                        "Panels/Green", "ClaimReward");
    const UiKit::GroupedButton decline = UiKit::GroupedTextButton(scene, "declineRewardButton", window, {0.0f, -485.0f}, {440.0f, 100.0f},
                                          "Panels/Plain", "NoThanks");

    auto& panel = holder.AddComponent<RewardPanel>();
    panel.content = &content;
    // A collectible while one is left, else the currency, which is always there.
    panel.subpanels = {&collectible, &currency};
    panel.claimRewardButtonGroup = ad.group;
    panel.claimRewardButton = ad.button;
    panel.claimRewardButtonBasicGroup = basic.group;
    panel.claimRewardBasicButton = basic.button;
    panel.declineRewardButtonGroup = decline.group;
    panel.declineRewardButton = decline.button;
    panel.subtitleLockedText = &locked;
    panel.subtitleUnlockedText = &unlocked;
    holder.SetActive(true);

    // Under the currency display, like the summary.
    if (platform::Transform* currencyPanel = pieces.currencyPanel.Get()) {
        // Taking over the display's index moves the display one up, where it is drawn later and so
        // stays on top. With the display at 4 and this holder at 9, the holder goes to 4 and the
        // display to 5. Without a display the holder stays where it was created.
        holder.transform().SetSiblingIndex(currencyPanel->GetSiblingIndex());
    }
}

void RewardScreenBuilder::BuildProgressBar(platform::Scene& scene, platform::Transform& window, float y) {
    // Over the bar alone, clear of the gift at its end.
    UiKit::LocalizedLabel(scene, "RewardProgressCaption", window, {0.5f, 0.5f}, {-40.0f, y + 62.0f}, {640.0f, 60.0f},
                          42.0f, "RewardLocked");
    GameObject& bar = scene.CreateObject("RewardProgressBar", &window);
    bar.SetActive(false);
    // Spans -360 to 280 across, which leaves 20 units before the gift (345 - 45 = 300); the
    // caption's lower edge is at y + 32, 8 units above the bar's top at y + 24.
    UiKit::Place(bar, {0.5f, 0.5f}, {-40.0f, y}, {640.0f, 48.0f});
    auto& slider = bar.AddComponent<platform::Slider>();
    // The bar shows the progress; it is not a control a person drags.
    slider.SetInteractable(false);
    slider.SetMaxValue(100.0f);
    UiKit::Picture(scene, "Background", bar.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, 48.0f},
                   "Reward/BarBack");
    GameObject& fillArea = UiKit::Stretched(scene, "FillArea", bar.transform());
    GameObject& fill = UiKit::Stretched(scene, "Fill", fillArea.transform());
    fill.AddComponent<platform::Image>().SetSprite("Reward/BarFill");
    fill.GetComponent<platform::Image>()->SetRaycastTarget(false);
    slider.SetFillRect(fill.GetComponent<platform::RectTransform>());

    // The gift at the end of the bar wobbles while the bar is full.
    platform::Image& gift = UiKit::Picture(scene, "RewardGift", window, {0.5f, 0.5f}, {345.0f, y}, {90.0f, 90.0f},
                                           "Reward/Gift");
    // The gift hangs from the window, not the bar, so the inactive bar does not hold it back; it
    // needs its own off-and-on step around the shake's settings.
    gift.gameObject().SetActive(false);
    auto& shake = gift.gameObject().AddComponent<UIShakeAnimation>();
    shake.speed = 160.0f;
    shake.limit = 14.0f;
    gift.gameObject().SetActive(true);

    // Added while the bar is still inactive, on the same object as the slider, so it first becomes
    // active with the shake assigned.
    auto& progress = bar.AddComponent<RewardProgressBar>();
    progress.shakeAnimation = &shake;
    bar.SetActive(true);
}

}  // namespace sr::app
